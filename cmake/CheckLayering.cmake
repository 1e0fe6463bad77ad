# The layering test: fails on every #include that goes up or sideways against the layers of
# cmake/Layers.cmake, naming the file, the line and the include:
#
#   tests/play/ExtraWordTest.cpp:5: play may not include app/HudBuilder.h
#
#   cmake -DROOT=<source folder> -P cmake/CheckLayering.cmake
#
# What it checks, with the includes written from the source root ("play/WordNormalMode.h") or from
# tests/ ("support/GameHarness.h"):
# - <layer>/: the layer itself and the layers it uses; never a test file.
# - tests/<layer>/: the same layers, their test helpers (tests/<those layers>/) and tests/support/.
# - tests/support/, tools/ with tests/tools/, bench/, fuzz/: as Layers.cmake says.
# A relative include that climbs out of its folder ("../app/X.h") is refused everywhere, since it would
# slip past the rule. Includes of anything else (<SDL.h>, <nlohmann/json.hpp>, "Utf8.h") are not ours
# to check. It needs nothing but CMake.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(ww_units ${WW_LAYERS} tools support bench fuzz)
set(ww_include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")

# The verdict on one included path, for a subject (the layer or folder whose file includes it) that may
# use `units` and, from a test folder, the helpers of `helpers`. Sets `verdict` in the caller: empty
# when allowed or not ours.
function(ww_judge path units helpers)
  set(verdict "" PARENT_SCOPE)
  if(path MATCHES "(^|/)\\.\\.(/|$)")
    set(verdict "refused" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  if(count LESS 2)
    return() # beside the including file, or a system header
  endif()
  list(GET parts 0 first)
  list(GET parts 1 second)
  if(first STREQUAL "tests")
    if(second STREQUAL "support")
      set(first support)
    elseif(second IN_LIST helpers)
      return()
    else()
      set(verdict "refused" PARENT_SCOPE)
      return()
    endif()
  endif()
  if(first IN_LIST ww_units AND NOT first IN_LIST units)
    set(verdict "refused" PARENT_SCOPE)
  endif()
endfunction()

set(ww_violations "")
set(ww_files 0)

# Checks every C++ file under ROOT/folder. Reports go to ww_violations in the caller.
function(ww_check folder subject units helpers)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    return()
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.hh" "${ROOT}/${folder}/*.inl"
       "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc" "${ROOT}/${folder}/*.cxx")
  list(LENGTH files n)
  math(EXPR total "${ww_files} + ${n}")
  set(ww_files ${total} PARENT_SCOPE)
  set(found "${ww_violations}")
  foreach(file IN LISTS files)
    file(READ "${file}" text)
    # A quick look first: most files include nothing they may not, and need no line numbers.
    string(REGEX MATCHALL "#[ \t]*include[ \t]*[<\"][^>\"\n]*[>\"]" includes "${text}")
    set(suspect FALSE)
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*[<\"]" "" path "${include}")
      string(REGEX REPLACE "[>\"]$" "" path "${path}")
      ww_judge("${path}" "${units}" "${helpers}")
      if(verdict)
        set(suspect TRUE)
        break()
      endif()
    endforeach()
    if(NOT suspect)
      continue()
    endif()
    # Line by line. Characters that mean something in a CMake list go first, so that every element is
    # exactly one line of the file.
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    file(RELATIVE_PATH name "${ROOT}" "${file}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "${ww_include_line}")
        set(path "${CMAKE_MATCH_1}")
        ww_judge("${path}" "${units}" "${helpers}")
        if(verdict)
          list(APPEND found "${name}:${number}: ${subject} may not include ${path}")
        endif()
      endif()
    endforeach()
  endforeach()
  set(ww_violations "${found}" PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS WW_LAYERS)
  set(units ${layer} ${WW_USES_${layer}})
  set(helpers ${units}) # tests/<layer> may use the helpers of the layers the layer may use
  ww_check("${layer}" "${layer}" "${units}" "")
  ww_check("tests/${layer}" "${layer}" "${units};support" "${helpers}")
endforeach()
ww_check("tests/support" support "support;${WW_USES_support}" "")
ww_check("tools" tools "tools;${WW_USES_tools}" "")
ww_check("tests/tools" tools "tools;${WW_USES_tools}" "tools")
ww_check("bench" bench "bench;${WW_USES_bench}" "")
ww_check("fuzz" fuzz "fuzz;${WW_USES_fuzz}" "")

list(LENGTH ww_violations count)
if(count GREATER 0)
  foreach(violation IN LISTS ww_violations)
    message(NOTICE "${violation}")
  endforeach()
  message(FATAL_ERROR "layering: ${count} include(s) in ${ww_files} files go up or sideways against "
                      "the layers (cmake/Layers.cmake)")
endif()
message(STATUS "layering: ${ww_files} files, every include stays in its layer or goes down")
