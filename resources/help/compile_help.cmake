# Compiles the help project with chmcmd and fails on any warning or error:
# chmcmd reports a link to a missing file or anchor and still writes the
# file, and a broken link in the help is a fault we want to see at build time.
# Arguments: CHMCMD, PROJECT_FILE, OUTPUT (in the working directory).

cmake_minimum_required(VERSION 3.20)

file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND "${CHMCMD}" --verbosity 1 "${PROJECT_FILE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(log "${out}${err}")

# chmcmd's anchor check does not decode "%20" in a link such as
# "Units%20and%20Conversions.htm#default", so it calls every such anchor
# undefined. Decode the link and accept it when chmcmd saw that anchor
# defined in that file.
function(anchor_is_defined link result)
  string(REPLACE "%20" " " link "${link}")
  string(REGEX MATCH "^(.*)#(.*)$" _ "${link}")
  set(file "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" file_pattern "${file}")
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" name_pattern "${name}")
  if(log MATCHES "Anchor with NAME ${name_pattern} (found|defined) while scanning ${file_pattern}\n")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
# Semicolons would split the lines into several list elements.
string(REPLACE ";" "," lines "${log}")
string(REGEX MATCHALL "[^\n]*(Warning|Error)[^\n]*" reported "${lines}")
foreach(line IN LISTS reported)
  if(line MATCHES "^Error: Anchor ([^ ]+%20[^ ]*) undefined,")
    anchor_is_defined("${CMAKE_MATCH_1}" defined)
    if(defined)
      continue()
    endif()
  endif()
  string(APPEND problems "${line}\n")
endforeach()

if(NOT status EQUAL 0 OR problems OR NOT EXISTS "${OUTPUT}")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "chmcmd failed (exit ${status}):\n${problems}\n${log}")
endif()
