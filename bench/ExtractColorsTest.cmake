# Runs extract-colors on a sample icon, a corrupt file and, with --maxima, a two-pixel fixture, and
# checks its lines and exit status.
set(icon ${SOURCE_DIR}/data/icons/com.example.cherry.png)
set(corrupt ${SOURCE_DIR}/tests/fixtures/png/corrupt.png)
set(palette ${SOURCE_DIR}/tests/fixtures/png/palette.png)

execute_process(COMMAND ${TOOL} --repeat 3 ${icon} ${corrupt} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1")
endif()
if(NOT output MATCHES "^${icon} #d7263d [0-9]+us\n${corrupt} unreadable\n$")
  message(FATAL_ERROR "unexpected output:\n${output}")
endif()

# The transparent pixel counts as black; equal hit counts keep the histogram's scan order.
execute_process(COMMAND ${TOOL} --maxima --flags 0 ${palette} OUTPUT_VARIABLE output RESULT_VARIABLE status)
set(expected "${palette}\n1 0 0.000000 0.000000 0.000000\n1 870 0.000000 1.000000 0.000000\n")
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "exit status ${status}, output:\n${output}")
endif()

execute_process(COMMAND ${TOOL} --count ${icon} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "a missing number gave exit status ${status}, expected 2")
endif()
