# The manual pages of the three programs, made from their own --help (and, for dpmr-cps-cli,
# every verb's --help) by packaging/man/make-man.sh, so that a page never says other than the
# program: BUILD/man/PROGRAM.1.gz. Included by Install.cmake, which sets DPMR_RELEASE_DATE.
#
# The programs run without a display and, in a sanitizer build, without the leak check (Qt's
# one-time allocations are not the project's leaks): the editor answers --help before it
# needs one.
set(DPMR_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(_dpmr_man_sources ${CMAKE_SOURCE_DIR}/packaging/man)
set(_dpmr_man_pages)
foreach(program dpmr-cps dpmr-cps-cli dpmr-radio-sim)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(page ${DPMR_MAN_DIR}/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DPMR_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ASAN_OPTIONS=detect_leaks=0
            sh ${_dpmr_man_sources}/make-man.sh ${_dpmr_man_sources}/${program}.1.in ${page}
               $<TARGET_FILE:${program}> ${PROJECT_VERSION} ${DPMR_RELEASE_DATE}
    DEPENDS ${program} ${_dpmr_man_sources}/${program}.1.in ${_dpmr_man_sources}/make-man.sh
            ${_dpmr_man_sources}/help2roff.awk
    COMMENT "Writing the manual page ${program}(1)"
    VERBATIM)
  list(APPEND _dpmr_man_pages ${page})
endforeach()
add_custom_target(dpmr-man-pages ALL DEPENDS ${_dpmr_man_pages})
install(FILES ${_dpmr_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
