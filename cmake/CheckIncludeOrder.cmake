# cmake -DCORE_DIR=<src/core> -P CheckIncludeOrder.cmake
#
# The core's folders stand in a line, each on the ones before it:
#
#   codeplug <- values <- settings <- channels, dpmr <- operations
#
# A file may include its own folder and the folders below it, never one above it, and channels
# and dpmr never include each other. The core includes no Qt header and nothing outside its own
# folders. Every offending line is printed as FILE:LINE: why, and the script fails.

if(NOT CORE_DIR OR NOT IS_DIRECTORY "${CORE_DIR}")
  message(FATAL_ERROR "CheckIncludeOrder: CORE_DIR is not a folder: '${CORE_DIR}'")
endif()
get_filename_component(CORE_DIR "${CORE_DIR}" ABSOLUTE)

set(rank_codeplug 0)
set(rank_values 1)
set(rank_settings 2)
set(rank_channels 3)
set(rank_dpmr 3)
set(rank_operations 4)
set(line_text "codeplug <- values <- settings <- channels, dpmr <- operations")

set(faults 0)
file(GLOB_RECURSE sources RELATIVE "${CORE_DIR}" "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
list(SORT sources)
foreach(source IN LISTS sources)
  string(REGEX REPLACE "/.*" "" folder "${source}")
  if(source STREQUAL folder OR NOT DEFINED rank_${folder})
    message("${source}: the folder '${folder}' has no place in the line ${line_text}")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS "${CORE_DIR}/${source}" lines)
  set(number 0)
  foreach(text IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(text MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
      message("${source}:${number}: includes the Qt header <${CMAKE_MATCH_1}>; the core is plain C++")
      math(EXPR faults "${faults} + 1")
    elseif(text MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      if(target STREQUAL folder)
        continue()
      elseif(NOT DEFINED rank_${target})
        message("${source}:${number}: includes ${header}, which is not in the core")
        math(EXPR faults "${faults} + 1")
      elseif(rank_${target} EQUAL rank_${folder})
        message("${source}:${number}: includes ${header} sideways; ${folder} and ${target} stand side by side on the folders below them")
        math(EXPR faults "${faults} + 1")
      elseif(rank_${target} GREATER rank_${folder})
        message("${source}:${number}: includes ${header}, which runs upward (${line_text})")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) out of order in ${CORE_DIR}")
endif()
message("The includes of ${count} files keep the line ${line_text}")
