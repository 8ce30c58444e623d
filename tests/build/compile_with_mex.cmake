# The plug-ins built by mdx_compile with Octave's own mex into a scratch
# folder, and the test recorder beside them, for the Octave suite to run on.
include(${CMAKE_CURRENT_LIST_DIR}/octave_eval.cmake)
file(REMOVE_RECURSE ${SCRATCH_DIR})
octave_eval(
  "addpath('${SOURCE_DIR}'); addpath('${SOURCE_DIR}/tests/octave'); mdx_compile('${SCRATCH_DIR}/plugins'); build_recorder('${SCRATCH_DIR}/plugins', '${SCRATCH_DIR}/test_plugins');"
  "mdx_compile failed")
