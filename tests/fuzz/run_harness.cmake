# Runs one fuzz harness for SECONDS over a scratch copy of its seeds in
# SEEDS, so that the fuzzer's finds never land in the repository. An input
# that crashes, leaks or hangs (10 s) is kept in ARTIFACTS, and the test fails.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${ARTIFACTS})
file(GLOB seeds ${SEEDS}/*)
if(seeds)
  file(COPY ${seeds} DESTINATION ${SCRATCH})
endif()
execute_process(
  COMMAND ${HARNESS} ${SCRATCH} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HARNESS} failed (${result}); the input that did it is in ${ARTIFACTS}")
endif()
