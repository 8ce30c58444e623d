# The GLIBCXX ceiling check must fail on a binary that needs more than the
# ceiling: BINARY (built against the system's libstdc++) is checked with a
# ceiling just below the newest GLIBCXX version it needs, then at it.
execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE headers)
string(REGEX MATCHALL "GLIBCXX_[0-9.]+" needed "${headers}")
if(NOT needed)
  message(FATAL_ERROR "${BINARY} needs no GLIBCXX version: nothing to prove the check on")
endif()
list(TRANSFORM needed REPLACE "GLIBCXX_" "")
list(SORT needed COMPARE NATURAL)
list(GET needed -1 newest)
string(REGEX MATCH "^(.*)\\.([0-9]+)$" parts "${newest}")
math(EXPR below "${CMAKE_MATCH_2} - 1")
foreach(ceiling IN ITEMS "${CMAKE_MATCH_1}.${below}" "${newest}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DCEILING=${ceiling} -DBINARY=${BINARY}
    -P ${CHECK} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  set(status_${ceiling} ${status})
endforeach()
if(status_${CMAKE_MATCH_1}.${below} EQUAL 0)
  message(FATAL_ERROR "the check let ${BINARY}, which needs GLIBCXX_${newest}, under a ceiling of ${CMAKE_MATCH_1}.${below}")
endif()
if(NOT status_${newest} EQUAL 0)
  message(FATAL_ERROR "the check refused ${BINARY} at a ceiling of GLIBCXX_${newest}, the version it needs")
endif()
