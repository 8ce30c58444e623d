# Runs Octave code as the Octave suite runs it (no user settings, no
# window system) and stops the calling script with `failure` when it fails.
function(octave_eval code failure)
  execute_process(COMMAND ${OCTAVE_CLI} --norc --no-history --quiet --no-window-system --eval "${code}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${failure} (status ${status})")
  endif()
endfunction()
