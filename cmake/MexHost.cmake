# Finds the host the plug-ins are built for and defines
#   mdx_host_api               what every object that includes mex.h is
#                              compiled with: the host's headers and one
#                              API release, the same for all of them
#   mdx_add_plugin(<command> SOURCES ... LIBS ...)
#                              one plug-in named after its command, built
#                              into MDX_PLUGIN_DIR beside the runtime library
#   mdx_beside_plugins(<target>)
#                              puts a target's binary into MDX_PLUGIN_DIR
#   mdx_copy_beside_plugins(<target>)
#                              the target <target>, built by every build,
#                              that copies each .m file of the calling
#                              folder and its subfolders into MDX_PLUGIN_DIR
#   mdx_add_plugins_target()   once every plug-in is declared: the target
#                              mdx_plugins, which builds them, the runtime
#                              library, the help files and the toolbox, and the list of
#                              their binaries, plugin_files_<config>.txt
set(MDX_HOST_FOUND OFF)
option(MDX_INTERLEAVED_COMPLEX "Build the plug-ins against the interleaved complex MEX API (always on for MATLAB)" OFF)
option(MDX_STRICT_HOST "Test build: Octave's mex.h made as strict as MATLAB may be (null data for empty arrays, outputs checked against nlhs), under UndefinedBehaviorSanitizer" OFF)

# A plug-in finds the runtime library in its own folder.
if(APPLE)
  set(MDX_OWN_FOLDER "@loader_path")
else()
  set(MDX_OWN_FOLDER "$ORIGIN")
endif()

add_library(mdx_host_api INTERFACE)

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
    find_file(OCTAVE_MEX_H mex.h PATHS ${OCTAVE_INCLUDE_DIRS} NO_DEFAULT_PATH)
    if(MDX_STRICT_HOST)
      # Ahead of Octave's own mex.h, which it includes.
      list(PREPEND MDX_HOST_INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/tests/strict_host)
      set(MDX_INTERLEAVED_COMPLEX ON)
      add_compile_options(-fsanitize=undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
      add_link_options(-fsanitize=undefined)
    endif()
    if(MDX_INTERLEAVED_COMPLEX)
      target_compile_definitions(mdx_host_api INTERFACE MX_HAS_INTERLEAVED_COMPLEX=1)
    endif()
    set(MDX_HOST_FOUND ON)
    message(STATUS "Octave plug-ins: ${MKOCTFILE}")
  else()
    message(WARNING "mkoctfile or octave-cli not found: the plug-ins and their tests are not built")
  endif()
elseif(MDX_EFFECTIVE_HOST STREQUAL "MATLAB")
  # Untested here: no MATLAB on these machines.
  find_package(Matlab REQUIRED COMPONENTS MX_LIBRARY)
  set(MDX_HOST_INCLUDE_DIRS ${Matlab_INCLUDE_DIRS})
  # matlab_add_mex defines the release on the gateway's own sources only;
  # every other object that includes mex.h must get the same one, or one
  # plug-in would mix two MEX APIs, which MATLAB refuses to load.
  target_compile_definitions(mdx_host_api INTERFACE MATLAB_DEFAULT_RELEASE=R2018a MATLAB_MEX_FILE)
  set(MDX_HOST_FOUND ON)
  message(STATUS "MATLAB plug-ins: ${Matlab_ROOT_DIR} (version ${Matlab_VERSION_STRING})")
endif()
target_include_directories(mdx_host_api SYSTEM INTERFACE ${MDX_HOST_INCLUDE_DIRS})

# MATLAB on Linux loads its own libstdc++, older than the compilers' here
# (releases up to R2024a ship GLIBCXX_3.4.28 at most): its binaries carry
# the C++ runtime inside, hidden, and the build fails on one that needs a
# newer GLIBCXX all the same.
set(MDX_GLIBCXX_CEILING 3.4.28)
set(MDX_STATIC_CXX_RUNTIME OFF)
if(MDX_EFFECTIVE_HOST STREQUAL "MATLAB" AND UNIX AND NOT APPLE)
  set(MDX_STATIC_CXX_RUNTIME ON)
endif()

function(mdx_beside_plugins target)
  # The generator expression keeps multi-configuration generators from
  # adding a folder per configuration: the DLL on Windows (a runtime
  # output) and the plug-ins must share one folder with the help files.
  # The run path is the plug-ins' own folder and nothing of the build tree,
  # since the built folder is what users put on their path.
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY $<1:${MDX_PLUGIN_DIR}>
    RUNTIME_OUTPUT_DIRECTORY $<1:${MDX_PLUGIN_DIR}>
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${MDX_OWN_FOLDER}")
  if(MDX_STATIC_CXX_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DCEILING=${MDX_GLIBCXX_CEILING}
        -DBINARY=$<TARGET_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/check_glibcxx_ceiling.cmake
      VERBATIM)
  endif()
endfunction()

function(mdx_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(MDX_EFFECTIVE_HOST STREQUAL "MATLAB")
    matlab_add_mex(NAME ${name} MODULE R2018a SRC ${ARG_SOURCES} LINK_TO ${ARG_LIBS} mdx_host_api OUTPUT_NAME ${name})
  else()
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mex")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} mdx_host_api)
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined-version
      -Wl,--version-script=${PROJECT_SOURCE_DIR}/mex/plugin.map)
  endif()
  mdx_beside_plugins(${name})
  if(MDX_EFFECTIVE_HOST STREQUAL "OCTAVE" AND MDX_INTERLEAVED_COMPLEX)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/mex/interleaved_mark.c)
  endif()
  if(WIN32)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/mex/plugin_mark.rc)
  endif()
  set_property(GLOBAL APPEND PROPERTY MDX_PLUGINS ${name})
endfunction()

function(mdx_copy_beside_plugins target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.m)
  set(copies "")
  foreach(name IN LISTS sources)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    set(copy ${MDX_PLUGIN_DIR}/${name})
    get_filename_component(copy_dir ${copy} DIRECTORY)
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${copy_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      DEPENDS ${source}
      COMMENT "Copying ${name} beside the plug-ins"
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()

function(mdx_add_plugins_target)
  get_property(plugins GLOBAL PROPERTY MDX_PLUGINS)
  add_custom_target(mdx_plugins)
  add_dependencies(mdx_plugins ${plugins} mdxrt)
  foreach(copies IN ITEMS mdx_help mdx_toolbox)
    if(TARGET ${copies})
      add_dependencies(mdx_plugins ${copies})
    endif()
  endforeach()
  # Where each binary of a configuration went, for the checks of the build.
  set(plugin_files "$<TARGET_FILE:mdxrt>")
  foreach(plugin IN LISTS plugins)
    string(APPEND plugin_files "\n$<TARGET_FILE:${plugin}>")
  endforeach()
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/plugin_files_$<CONFIG>.txt CONTENT "${plugin_files}\n")
endfunction()
