# Installation and the Debian package.
#
#   cmake --install BUILD --strip [--prefix /usr/local]
#       bin/dpmr-cps, bin/dpmr-cps-cli, bin/dpmr-radio-sim,
#       LIBDIR/dpmr-cps/dpmr-cps-print.so and dpmr-cps-serial.so (printing and the serial
#       ports, loaded by the editor when first used; installed by src/gui/print and
#       src/gui/serial; LIBDIR is lib, or lib/<arch> when configured with the prefix /usr),
#       share/man/man1/{dpmr-cps,dpmr-cps-cli,dpmr-radio-sim}.1.gz (ManPages.cmake),
#       share/bash-completion/completions/dpmr-cps-cli,
#       share/applications/dpmr-cps.desktop, share/metainfo/ID.metainfo.xml (AppStream),
#       share/icons/hicolor/{scalable,16x16,...,256x256}/apps/dpmr-cps.{svg,png},
#       share/doc/dpmr-cps/{copyright,changelog.gz},
#   cd BUILD && cpack -G DEB
#
# The package holds stripped programs (CPACK_STRIP_FILES; a RelWithDebInfo editor is about
# 9 MB with its debug information and about 0.3 MB without); an install without --strip
# keeps the debug information for debugging. The package version is the project VERSION.
#
# An installed editor cannot write beside its executable, so it keeps Program.ini in the
# user's configuration folder and "DATA" in the user's documents (see app_config.h).
include(GNUInstallDirs)

# Where the project lives and who packages it. The homepage and the maintainer's address are
# placeholders until the project has a home; the AppStream id (a reversed domain name, which
# software centres know the program by) and the screenshots' address follow the homepage then.
set(DPMR_HOMEPAGE "https://localhost/dpmr-cps")
set(DPMR_MAINTAINER "dpmr-cps developers <dpmr-cps@localhost>")
set(DPMR_APPSTREAM_ID "org.dpmr_cps.dpmr_cps")

set(_dpmr_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(_dpmr_generated ${CMAKE_BINARY_DIR}/packaging)

# The release: project()'s version, dated by its entry at the top of packaging/changelog (the
# package's changelog). The date goes into the AppStream release and the manual pages.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_dpmr_packaging}/changelog)
file(STRINGS ${_dpmr_packaging}/changelog _dpmr_changelog REGEX "^[a-z]|^ -- ")
set(DPMR_RELEASE_DATE "")
list(LENGTH _dpmr_changelog _dpmr_lines)
if(_dpmr_lines GREATER_EQUAL 2)
  list(GET _dpmr_changelog 0 _dpmr_entry)
  list(GET _dpmr_changelog 1 _dpmr_trailer)
  if(_dpmr_entry MATCHES "^dpmr-cps \\(${PROJECT_VERSION}\\) "
     AND _dpmr_trailer MATCHES ", ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(_dpmr_day ${CMAKE_MATCH_1})
    set(_dpmr_year ${CMAKE_MATCH_3})
    set(_dpmr_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND _dpmr_months ${CMAKE_MATCH_2} _dpmr_month)
    math(EXPR _dpmr_month "${_dpmr_month} + 1")
    if(_dpmr_month GREATER 0)
      string(REGEX REPLACE "^([0-9])$" "0\\1" _dpmr_month ${_dpmr_month})
      string(REGEX REPLACE "^([0-9])$" "0\\1" _dpmr_day ${_dpmr_day})
      set(DPMR_RELEASE_DATE "${_dpmr_year}-${_dpmr_month}-${_dpmr_day}")
    endif()
  endif()
endif()
if(NOT DPMR_RELEASE_DATE)
  message(WARNING "packaging/changelog does not start with a dated entry for version ${PROJECT_VERSION}: "
                  "add one. The package's changelog, "
                  "its AppStream release and the manual pages take the release date from it.")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)

set(_dpmr_programs)
foreach(target dpmr-cps dpmr-cps-cli dpmr-radio-sim)
  if(TARGET ${target})
    list(APPEND _dpmr_programs ${target})
  endif()
endforeach()
install(TARGETS ${_dpmr_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${_dpmr_packaging}/completion/dpmr-cps-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

install(FILES ${_dpmr_packaging}/dpmr-cps.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(DPMR_METAINFO ${_dpmr_generated}/${DPMR_APPSTREAM_ID}.metainfo.xml)
configure_file(${_dpmr_packaging}/dpmr-cps.metainfo.xml.in ${DPMR_METAINFO} @ONLY)
install(FILES ${DPMR_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The PNGs are made from the SVG by scripts/make-icons.sh (which says why they are kept).
install(FILES ${_dpmr_packaging}/dpmr-cps.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${_dpmr_packaging}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The licence (GPL-3.0-or-later, in machine-readable form) and the changelog, compressed as
# Debian's documentation is.
set(_dpmr_changelog_gz ${_dpmr_generated}/changelog.gz)
add_custom_command(OUTPUT ${_dpmr_changelog_gz}
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${_dpmr_packaging}/changelog ${_dpmr_changelog_gz}
  DEPENDS ${_dpmr_packaging}/changelog
  COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(dpmr-changelog ALL DEPENDS ${_dpmr_changelog_gz})
install(FILES ${_dpmr_packaging}/copyright ${_dpmr_changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME "dpmr-cps")
set(CPACK_PACKAGE_VENDOR "dpmr-cps developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programming software for FM and dPMR handheld radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Edits the channels and settings of an analog FM and dPMR handheld radio,
keeps them in .dat files and reads or writes them over the serial programming
cable. Includes the command-line tool dpmr-cps-cli and the radio emulator
dpmr-radio-sim.")
set(CPACK_PACKAGE_CONTACT "${DPMR_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DPMR_HOMEPAGE}")
# dpkg-shlibdeps finds the exact libraries (Qt 6 Widgets, SerialPort, PrintSupport, libc,
# libstdc++); the platform plugin is a separate package that Qt's library only recommends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
