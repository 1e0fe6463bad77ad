# The layering check's own test: it must pass the tree in clean/ and, on the tree in broken/, report
# exactly the includes marked there with "// expect: <the report without file and line>", with the right
# file and line and a failing status. A check that passes everything, or refuses what it should allow,
# fails here.
#
#   cmake -DCHECKER=cmake/CheckLayering.cmake -P tests/layering/CheckLayeringTest.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT CHECKER)
  message(FATAL_ERROR "usage: cmake -DCHECKER=<CheckLayering.cmake> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
set(here ${CMAKE_CURRENT_LIST_DIR})
set(report_line "^[^ ]+:[0-9]+: [a-z]+ may not include .+$")

# Runs the check on a tree; sets `status` and `reports` (the report lines, sorted) in the caller.
function(run_check root)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECKER}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" "," text "${out}${err}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${report_line}")
      list(APPEND found "${line}")
    endif()
  endforeach()
  list(SORT found)
  set(status "${rc}" PARENT_SCOPE)
  set(reports "${found}" PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

run_check(${here}/clean)
if(NOT status EQUAL 0 OR reports)
  list(APPEND failures "clean/ should pass, but the check ended with ${status}:\n${output}")
endif()

# What broken/ must give: one report per marked line.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${here}/broken ${here}/broken/*)
set(expected "")
foreach(name IN LISTS files)
  file(READ ${here}/broken/${name} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "// expect: (.+)$")
      list(APPEND expected "${name}:${number}: ${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(SORT expected)
list(LENGTH expected expected_count)
if(expected_count LESS 10)
  list(APPEND failures "broken/ has only ${expected_count} marked includes: the fixture went missing?")
endif()

run_check(${here}/broken)
if(status EQUAL 0)
  list(APPEND failures "broken/ should fail, but the check passed")
endif()
set(missing ${expected})
if(reports)
  list(REMOVE_ITEM missing ${reports})
endif()
set(unexpected ${reports})
if(expected)
  list(REMOVE_ITEM unexpected ${expected})
endif()
foreach(line IN LISTS missing)
  list(APPEND failures "not reported: ${line}")
endforeach()
foreach(line IN LISTS unexpected)
  list(APPEND failures "reported but allowed: ${line}")
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "layering check: clean/ passes; broken/ fails with its ${expected_count} marked includes")
