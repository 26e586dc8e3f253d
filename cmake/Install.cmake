# Installation and the Debian package.
#
#   cmake --install BUILD --strip [--prefix /usr/local]
#       bin/dpmr-cps, bin/dpmr-cps-cli, bin/dpmr-radio-sim,
#       lib/<arch>/dpmr-cps/dpmr-cps-print.so and dpmr-cps-serial.so (printing and the serial
#       ports, loaded by the editor when first used; installed by src/gui/print and
#       src/gui/serial),
#       share/applications/dpmr-cps.desktop, share/icons/hicolor/.../apps/dpmr-cps.{svg,png},
#   cd BUILD && cpack -G DEB
#
# The package holds stripped programs (CPACK_STRIP_FILES; a RelWithDebInfo editor is about
# 9 MB with its debug information and about 0.3 MB without); an install without --strip
# keeps the debug information for debugging. The package version is the project VERSION.
#
# An installed editor cannot write beside its executable, so it keeps Program.ini in the
# user's configuration folder and "DATA" in the user's documents (see app_config.h).
include(GNUInstallDirs)

set(_dpmr_programs)
foreach(target dpmr-cps dpmr-cps-cli dpmr-radio-sim)
  if(TARGET ${target})
    list(APPEND _dpmr_programs ${target})
  endif()
endforeach()
install(TARGETS ${_dpmr_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_dpmr_packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${_dpmr_packaging}/dpmr-cps.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_dpmr_packaging}/dpmr-cps.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_dpmr_packaging}/dpmr-cps.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

set(CPACK_PACKAGE_NAME "dpmr-cps")
set(CPACK_PACKAGE_VENDOR "dpmr-cps developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programming software for FM and dPMR handheld radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Edits the channels and settings of an analog FM and dPMR handheld radio, keeps them in .dat files and reads or writes them over the serial programming cable. Includes the command-line tool dpmr-cps-cli and the radio emulator dpmr-radio-sim.")
set(CPACK_PACKAGE_CONTACT "dpmr-cps developers <dpmr-cps@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/dpmr-cps")
# dpkg-shlibdeps finds the exact libraries (Qt 6 Widgets, SerialPort, PrintSupport, libc,
# libstdc++); the platform plugin is a separate package that Qt's library only recommends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
