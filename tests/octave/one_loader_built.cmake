# The loader suite run against a folder holding the plug-ins of a build with
# one loader only: the suite must fail and name a missing loader.
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(COPY ${PLUGIN_DIR}/ DESTINATION ${SCRATCH_DIR} PATTERN "open_refgen.*" EXCLUDE PATTERN "open_poissgen.*" EXCLUDE)
execute_process(
  COMMAND ${OCTAVE_CLI} --norc --no-history --quiet --no-window-system
    --eval "addpath('${SCRATCH_DIR}'); addpath('${TABLE_DIR}'); addpath('${TEST_DIR}'); test_loaders"
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
file(REMOVE_RECURSE ${SCRATCH_DIR})
if(status EQUAL 0)
  message(FATAL_ERROR "test_loaders passed with only open_spikesum built:\n${output}${errors}")
endif()
if(NOT errors MATCHES "open_(refgen|poissgen) is not built")
  message(FATAL_ERROR "test_loaders failed, but not for the missing loaders:\n${output}${errors}")
endif()
