# Two archives of the same tree are the same bytes, the second made from a
# read-only copy of the tree (by another user when run as root, since root
# writes anywhere), at another second, with another umask, its staging on
# another file system with another order of directory entries; and the
# archive unpacks into spiking_elements-<version>.
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR}/staging_first)
# The copy and the second archive live under /tmp, which another user can
# reach whatever the modes of the build folder's parents.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(
  COMMAND bash -c "set -o pipefail; chmod 755 '${work}' && mkdir '${work}/tree' '${work}/second' && git -C '${SOURCE_DIR}' ls-files -z -co --exclude-standard | (cd '${SOURCE_DIR}' && tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C '${work}/tree' -xf - && chmod -R a-w '${work}/tree' && chmod a+rwx '${work}/second'"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no read-only copy of the tree could be made in ${work}")
endif()
set(second_staging /dev/shm)
if(NOT IS_DIRECTORY ${second_staging})
  set(second_staging /tmp)
endif()
set(other_user "")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(other_user "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=${work}/second")
endif()
set(runs
  "umask 022; TMPDIR=${SCRATCH_DIR}/staging_first '${SOURCE_DIR}/scripts/make_package.sh' '${SCRATCH_DIR}/first'"
  "sleep 1.1; umask 077; TMPDIR=${second_staging} ${other_user} '${work}/tree/scripts/make_package.sh' '${work}/second'")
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
execute_process(COMMAND chmod -R u+w ${work})
file(REMOVE_RECURSE ${work})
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
