# Two archives of the same tree made under different conditions (another
# second, another umask, staging on another file system with another order
# of directory entries) are the same bytes, and unpack into
# spiking_elements-<version>.
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR}/staging_first)
set(second_staging /dev/shm)
if(NOT IS_DIRECTORY ${second_staging})
  set(second_staging ${SCRATCH_DIR})
endif()
set(runs
  "umask 022; TMPDIR=${SCRATCH_DIR}/staging_first '${SOURCE_DIR}/scripts/make_package.sh' '${SCRATCH_DIR}/first'"
  "sleep 1.1; umask 077; TMPDIR=${second_staging} '${SOURCE_DIR}/scripts/make_package.sh' '${SCRATCH_DIR}/second'")
set(archives "")
foreach(run IN LISTS runs)
  execute_process(COMMAND bash -c "${run}" OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/make_package.sh failed (status ${status})")
  endif()
  list(APPEND archives ${archive})
endforeach()
list(GET archives 0 first)
list(GET archives 1 second)
file(SHA256 ${first} first_sum)
file(SHA256 ${second} second_sum)
message(STATUS "SHA-256 ${first_sum} ${first}")
message(STATUS "SHA-256 ${second_sum} ${second}")
if(NOT first_sum STREQUAL second_sum)
  message(FATAL_ERROR "two archives of the same tree differ")
endif()

file(STRINGS ${SOURCE_DIR}/VERSION version LIMIT_COUNT 1)
execute_process(COMMAND tar -tzf ${first} OUTPUT_VARIABLE entries RESULT_VARIABLE status)
string(REGEX MATCHALL "(^|\n)[^/\n]+" tops "${entries}")
list(TRANSFORM tops STRIP)
list(REMOVE_DUPLICATES tops)
if(NOT tops STREQUAL "spiking_elements-${version}")
  message(FATAL_ERROR "the archive's top folders are '${tops}', not spiking_elements-${version}")
endif()
