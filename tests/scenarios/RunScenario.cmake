# Runs one scenario through the simulator and compares what it prints with the files beside it.
#   cmake -DSIMULATOR=path -DSCENARIO=NAME.scenario -P RunScenario.cmake   (in the scenario's folder)
# NAME.expected holds the standard output. With NAME.stderr beside it the run must stop with exit
# status 2 and print that message; without, it must succeed and print nothing on standard error.
# A first line "# options: ..." gives the simulator's options; "@ROOT@" in them stands for a fresh
# phone root of this scenario's own under ROOTS. With NAME.restart beside it, that script runs next
# with the same options, as a home-screen restart, and its output follows the first run's.
get_filename_component(name ${SCENARIO} NAME_WE)
file(STRINGS ${SCENARIO} header LIMIT_COUNT 1)
set(options "")
if(header MATCHES "^# options: (.*)$")
  set(root ${ROOTS}/${name})
  file(REMOVE_RECURSE ${root})
  string(REPLACE "@ROOT@" "${root}" line "${CMAKE_MATCH_1}")
  separate_arguments(options UNIX_COMMAND "${line}")
endif()

execute_process(COMMAND ${SIMULATOR} ${options} ${SCENARIO}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.restart AND status EQUAL 0)
  execute_process(COMMAND ${SIMULATOR} ${options} ${name}.restart
    RESULT_VARIABLE status OUTPUT_VARIABLE restartOutput ERROR_VARIABLE restartErrors)
  string(APPEND output "${restartOutput}")
  string(APPEND errors "${restartErrors}")
endif()

set(failures "")
file(READ ${name}.expected expected)
if(NOT output STREQUAL expected)
  string(APPEND failures "standard output differs\n--- expected\n${expected}--- printed\n${output}")
endif()
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.stderr)
  file(READ ${name}.stderr expectedErrors)
  if(NOT status EQUAL 2)
    string(APPEND failures "exit status ${status}, expected 2\n")
  endif()
  if(NOT errors STREQUAL expectedErrors)
    string(APPEND failures "standard error differs\n--- expected\n${expectedErrors}--- printed\n${errors}")
  endif()
else()
  if(NOT status EQUAL 0)
    string(APPEND failures "exit status ${status}, expected 0\n")
  endif()
  if(NOT errors STREQUAL "")
    string(APPEND failures "unexpected standard error:\n${errors}")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "${SCENARIO}: ${failures}")
endif()
