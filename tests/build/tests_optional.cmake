# With MDX_TESTS off, the toolkit configures without GoogleTest and
# declares no test and no test plug-in.
file(REMOVE_RECURSE ${SCRATCH_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G ${GENERATOR} -DMDX_TESTS=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configure with MDX_TESTS=OFF and without GoogleTest failed:\n${output}\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${SCRATCH_DIR} -N OUTPUT_VARIABLE listed)
if(NOT listed MATCHES "Total Tests: 0")
  message(FATAL_ERROR "MDX_TESTS=OFF still declares tests:\n${listed}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH_DIR} --target help OUTPUT_VARIABLE targets)
if(targets MATCHES "open_recorder|_tests")
  message(FATAL_ERROR "MDX_TESTS=OFF still declares test programs or plug-ins")
endif()
file(REMOVE_RECURSE ${SCRATCH_DIR})
