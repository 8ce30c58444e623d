# Two archives of the same tree are the same bytes, the second made from a
# read-only copy of the tree (by another user when run as root, since root
# writes anywhere), at another second, with another umask, its staging on
# another file system with another order of directory entries; and the
# archive unpacks into spiking_elements-<version>.
if(EXISTS ${SCRATCH_DIR})
  execute_process(COMMAND chmod -R u+w ${SCRATCH_DIR})
  file(REMOVE_RECURSE ${SCRATCH_DIR})
endif()
file(MAKE_DIRECTORY ${SCRATCH_DIR}/staging_first ${SCRATCH_DIR}/tree ${SCRATCH_DIR}/second)
execute_process(
  COMMAND bash -c "set -o pipefail; git -C '${SOURCE_DIR}' ls-files -z -co --exclude-standard | (cd '${SOURCE_DIR}' && tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C '${SCRATCH_DIR}/tree' -xf - && chmod -R a-w '${SCRATCH_DIR}/tree' && chmod a+rwx '${SCRATCH_DIR}/second'"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no read-only copy of the tree could be made")
endif()
set(second_staging /dev/shm)
if(NOT IS_DIRECTORY ${second_staging})
  set(second_staging /tmp)
endif()
set(other_user "")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(other_user "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=${SCRATCH_DIR}/second")
endif()
set(runs
  "umask 022; TMPDIR=${SCRATCH_DIR}/staging_first '${SOURCE_DIR}/scripts/make_package.sh' '${SCRATCH_DIR}/first'"
  "sleep 1.1; umask 077; TMPDIR=${second_staging} ${other_user} '${SCRATCH_DIR}/tree/scripts/make_package.sh' '${SCRATCH_DIR}/second'")
set(archives "")
foreach(run IN LISTS runs)
  execute_process(COMMAND bash -c "${run}" OUTPUT_VARIABLE archive OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "scripts/make_package.sh failed (status ${status}): ${run}")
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
