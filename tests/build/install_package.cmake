# The Octave package made from the repository, installed with pkg install
# into a scratch prefix of its own, and the test recorder built against the
# runtime library it installed.
include(${CMAKE_CURRENT_LIST_DIR}/octave_eval.cmake)
file(REMOVE_RECURSE ${SCRATCH_DIR})
execute_process(COMMAND ${SOURCE_DIR}/scripts/make_package.sh ${SCRATCH_DIR}
  OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/make_package.sh failed (status ${status})")
endif()
octave_eval(
  "pkg('prefix', '${SCRATCH_DIR}/install', '${SCRATCH_DIR}/install'); pkg('local_list', '${SCRATCH_DIR}/octave_packages'); pkg('install', '-local', '-nodeps', '${archive}'); pkg('load', 'spiking_elements'); addpath('${SOURCE_DIR}/tests/octave'); build_recorder(fileparts(which('mdx_step')), '${SCRATCH_DIR}/test_plugins');"
  "pkg install of ${archive} failed")
