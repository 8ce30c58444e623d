# Fails when BINARY needs a GLIBCXX symbol version above CEILING, i.e. a
# newer libstdc++ than the host that loads it provides.
#   cmake -DOBJDUMP=objdump -DCEILING=3.4.28 -DBINARY=<file> -P check_glibcxx_ceiling.cmake
execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${BINARY}")
endif()
string(REGEX MATCHALL "GLIBCXX_[0-9.]+" needed "${headers}")
list(REMOVE_DUPLICATES needed)
foreach(version_name IN LISTS needed)
  string(REPLACE "GLIBCXX_" "" version "${version_name}")
  if(version VERSION_GREATER CEILING)
    message(FATAL_ERROR "${BINARY} needs ${version_name}, above the GLIBCXX_${CEILING} that the host's libstdc++ provides")
  endif()
endforeach()
