# Every source of the plug-ins preprocessed as MSVC sees it (no GCC macros,
# _MSC_VER and _WIN32 defined, includes left out) must hold no
# __attribute__, which MSVC cannot compile: each one belongs behind a test
# of the compiler.
set(found "")
foreach(folder IN ITEMS module models commands analyses runtime mex host loaders batch analysis_plugin)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(READ ${source} text)
    if(NOT text MATCHES "__attribute__")
      continue()
    endif()
    string(REGEX REPLACE "(^|\n)[ \t]*#[ \t]*include[^\n]*" "\\1" text "${text}")
    file(WRITE ${SCRATCH_FILE} "${text}")
    execute_process(COMMAND ${CXX_COMPILER} -E -P -undef -D_MSC_VER=1930 -D_WIN32 -D_WIN64 -x c++ ${SCRATCH_FILE}
      OUTPUT_VARIABLE seen ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot preprocess ${source}:\n${errors}")
    endif()
    if(seen MATCHES "__attribute__")
      list(APPEND found ${source})
    endif()
  endforeach()
endforeach()
file(REMOVE ${SCRATCH_FILE})
if(found)
  message(FATAL_ERROR "MSVC would meet __attribute__ in: ${found}")
endif()
