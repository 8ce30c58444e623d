# A folder configured once with the sanitizers, then again without them,
# must build the plug-ins the second time: MDX_SANITIZE may not rewrite
# MDX_HOST in the folder's cache.
file(REMOVE_RECURSE ${SCRATCH_DIR})

function(configure_scratch sanitize output_variable)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G ${GENERATOR} -DMDX_SANITIZE=${sanitize}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configure with MDX_SANITIZE=${sanitize} failed:\n${output}\n${errors}")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

configure_scratch(ON sanitized)
if(sanitized MATCHES "Octave plug-ins:")
  message(FATAL_ERROR "a sanitized build configured plug-ins")
endif()
configure_scratch(OFF plain)
if(NOT plain MATCHES "Octave plug-ins:")
  message(FATAL_ERROR "after a sanitized configure, a plain one configured no plug-ins:\n${plain}")
endif()
file(STRINGS ${SCRATCH_DIR}/CMakeCache.txt host REGEX "^MDX_HOST:")
if(NOT host STREQUAL "MDX_HOST:STRING=OCTAVE")
  message(FATAL_ERROR "the cache holds ${host}, not the default host")
endif()
file(REMOVE_RECURSE ${SCRATCH_DIR})
