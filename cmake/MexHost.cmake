# Finds the host the plug-ins are built for and defines
#   mdx_add_plugin(<command> SOURCES ... LIBS ...)
# which builds one plug-in named after its command into MDX_PLUGIN_DIR,
# beside the runtime library that it finds through RUNPATH $ORIGIN.
set(MDX_HOST_FOUND OFF)

if(MDX_EFFECTIVE_HOST STREQUAL "OCTAVE")
  find_program(MKOCTFILE mkoctfile)
  find_program(OCTAVE_CLI octave-cli)
  if(MKOCTFILE AND OCTAVE_CLI)
    execute_process(COMMAND ${MKOCTFILE} -p INCFLAGS OUTPUT_VARIABLE octave_incflags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(octave_incflags UNIX_COMMAND "${octave_incflags}")
    set(OCTAVE_INCLUDE_DIRS "")
    foreach(flag IN LISTS octave_incflags)
      string(REGEX REPLACE "^-I" "" dir "${flag}")
      list(APPEND OCTAVE_INCLUDE_DIRS "${dir}")
    endforeach()
    set(MDX_HOST_INCLUDE_DIRS ${OCTAVE_INCLUDE_DIRS})
    set(MDX_HOST_FOUND ON)
    message(STATUS "Octave plug-ins: ${MKOCTFILE}")
  else()
    message(WARNING "mkoctfile or octave-cli not found: the plug-ins and their tests are not built")
  endif()
elseif(MDX_EFFECTIVE_HOST STREQUAL "MATLAB")
  # Untested here: no MATLAB on these machines.
  find_package(Matlab REQUIRED COMPONENTS MX_LIBRARY)
  set(MDX_HOST_INCLUDE_DIRS ${Matlab_INCLUDE_DIRS})
  set(MDX_HOST_FOUND ON)
endif()

function(mdx_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(MDX_EFFECTIVE_HOST STREQUAL "MATLAB")
    matlab_add_mex(NAME ${name} SRC ${ARG_SOURCES} LINK_TO ${ARG_LIBS} OUTPUT_NAME ${name})
  else()
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mex")
    target_include_directories(${name} SYSTEM PRIVATE ${MDX_HOST_INCLUDE_DIRS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined-version
      -Wl,--version-script=${PROJECT_SOURCE_DIR}/mex/plugin.map)
  endif()
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${MDX_PLUGIN_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  if(WIN32)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/mex/plugin_mark.rc)
  endif()
endfunction()
