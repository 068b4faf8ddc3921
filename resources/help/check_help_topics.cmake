# Checks that the compiled help file holds every topic that the program opens
# by name from its menus and F1 handlers.
# Arguments: CHMLS, CHM.

cmake_minimum_required(VERSION 3.20)

set(topics
  "Introduction.htm"
  "What's New.htm"
  "Main Window - Simple Mode.htm"
  "Main Window - Compound Mode.htm"
  "Contact Information.htm"
  "Add_Modify_Delete Unit.htm"
  "Search Window.htm"
  "Show All Results Window.htm")

if(NOT EXISTS "${CHM}")
  message(FATAL_ERROR "help file not built: ${CHM}")
endif()
execute_process(
  COMMAND "${CHMLS}" --no-page --name-only list "${CHM}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "chmls could not list ${CHM} (exit ${status}): ${err}")
endif()

# One archive entry per line, each with a leading "/".
string(REPLACE "\n" ";" entries "${listing}")
set(missing "")
foreach(topic IN LISTS topics)
  if(NOT "/${topic}" IN_LIST entries)
    list(APPEND missing "${topic}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "help topics missing from ${CHM}: ${missing}")
endif()
list(LENGTH topics count)
message(STATUS "all ${count} program topics are in ${CHM}")
