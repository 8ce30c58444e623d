# The plug-ins built by mdx_compile with Octave's own mex into a scratch
# folder, and the test recorder beside them, for the Octave suite to run on.
file(REMOVE_RECURSE ${SCRATCH_DIR})
execute_process(
  COMMAND ${OCTAVE_CLI} --norc --no-history --quiet --no-window-system --eval
    "addpath('${SOURCE_DIR}'); addpath('${SOURCE_DIR}/tests/octave'); mdx_compile('${SCRATCH_DIR}/plugins'); build_recorder('${SCRATCH_DIR}/plugins', '${SCRATCH_DIR}/test_plugins');"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mdx_compile failed (status ${status})")
endif()
