# The lane fixture (lane_rule/) built by both builds: CMake through
# cmake/VectorLanes.cmake, and mdx_compile with Octave's mex from a copy of
# the fixture beside which it stands as it stands in the repository.
#   SOURCE_DIR  the repository
#   SCRATCH_DIR a folder of the test's own
#   GENERATOR, CXX_COMPILER  as the build under test has them
include(${CMAKE_CURRENT_LIST_DIR}/octave_eval.cmake)
file(REMOVE_RECURSE ${SCRATCH_DIR})
set(fixture ${SOURCE_DIR}/tests/build/lane_rule)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${fixture} -B ${SCRATCH_DIR}/cmake -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DMDX_SOURCE_DIR=${SOURCE_DIR}
  RESULT_VARIABLE status)
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH_DIR}/cmake RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "CMake did not build the lane fixture by the lane rule")
endif()

file(COPY ${fixture}/ DESTINATION ${SCRATCH_DIR}/tree)
file(COPY ${SOURCE_DIR}/mdx_compile.m ${SOURCE_DIR}/VERSION DESTINATION ${SCRATCH_DIR}/tree)
octave_eval("addpath('${SOURCE_DIR}/tests/build'); check_lane_rule('${SCRATCH_DIR}/tree');"
  "mdx_compile did not build the lane fixture by the lane rule")
