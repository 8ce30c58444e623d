# Fails when an object compiled for a kind of vector lanes (-mavx2,
# -mavx512f) defines any symbol that another file could bind to besides its
# own entry points: a weak (inline or template) symbol there could be the
# copy the linker keeps for every file, and a processor without that set
# would then run its code outside the lanes.
#   OBJECTS  the models' object files, separated by '|'
#   NM       the nm of the toolchain
string(REPLACE "|" ";" objects "${OBJECTS}")
set(checked 0)
foreach(object IN LISTS objects)
  if(NOT object MATCHES "_avx(2|512)\\.cpp\\.o(bj)?$")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  execute_process(COMMAND ${NM} --defined-only -C ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm could not read ${object}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-f]* [WwVvu] ")
      message(FATAL_ERROR "${object} defines a weak symbol, which other files may bind to: ${line}")
    endif()
    if(line MATCHES "^[0-9a-f]* [TDBRG] " AND NOT line MATCHES " [a-z_:]+::step_fibres_avx(2|512)\\(")
      message(FATAL_ERROR "${object} exports more than its lanes' entry point: ${line}")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no vector lane object among the models' objects")
endif()
