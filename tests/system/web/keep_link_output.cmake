# Runs the command given after "--" and keeps everything it printed in OUTPUT, for a link whose
# report a test reads (RULE_LAUNCH_LINK):
#   cmake -DOUTPUT=FILE -P keep_link_output.cmake -- COMMAND...
set(command "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()
execute_process(COMMAND ${command} OUTPUT_FILE ${OUTPUT} ERROR_FILE ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ ${OUTPUT} printed)
  message(FATAL_ERROR "${printed}")
endif()
