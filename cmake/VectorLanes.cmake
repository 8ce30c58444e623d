# Vector lanes by file name. A model's lanes.cpp holds its lanes for every
# width: it is compiled once per width, scalar and each kind (avx2,
# avx512), alone with that kind's flags and MDX_LANE_WIDTH_<WIDTH>. A
# source named *_<kind>.cpp holds lanes for one kind only, and is compiled
# once with that kind's flags. Those are the only files compiled with a
# kind's flags, and the target of their folder gets MDX_<KIND>_LANES so
# that its other files may call those lanes, which they do only where the
# processor has that set. The population engine, which
# chooses the lanes, gets the defines of every kind some model has. Lanes
# are built by GCC or Clang for x86 only, and not by MinGW, whose 64-bit
# stack is not aligned for AVX spills; elsewhere their files are left out
# and the scalar lanes run. mdx_compile.m follows the same rule.
#   MDX_VECTOR_LANES            whether this build builds lane files
#   mdx_plain_sources(<var> <folder>)
#                               the .cpp files of <folder> that hold no lanes
#   mdx_add_lanes(<target> <folder>)
#                               the lane files of <folder>, each with its
#                               kind's flags, added to <target>; its
#                               lanes.cpp once per width, through a file
#                               of the build that includes it
#   mdx_lane_chooser(<target> <folders>...)
#                               the defines of every kind found in <folders>
set(MDX_LANE_KINDS avx2 avx512)
set(MDX_LANE_FLAGS_avx2 -mavx2)
# No FMA: results must not depend on whether a multiply and an add fuse.
# Clang's AVX-512 cannot be had without its FMA, which -ffp-contract=off
# then keeps from fusing anything.
set(MDX_LANE_FLAGS_avx512 -mavx512f $<$<CXX_COMPILER_ID:GNU>:-mno-fma>)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MINGW AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64|i.86")
  set(MDX_VECTOR_LANES ON)
else()
  set(MDX_VECTOR_LANES OFF)
endif()

function(mdx_plain_sources variable folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/lanes\\.cpp$")
  foreach(kind IN LISTS MDX_LANE_KINDS)
    list(FILTER sources EXCLUDE REGEX "_${kind}\\.cpp$")
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The lanes of `folder` of every kind, by either name.
function(mdx_lanes_of variable folder kind)
  file(GLOB lanes CONFIGURE_DEPENDS ${folder}/*_${kind}.cpp ${folder}/lanes.cpp)
  set(${variable} ${lanes} PARENT_SCOPE)
endfunction()

# A file of the build, named for `width`, that compiles `source` of `target`
# for that width: each width's object is then of a file of its own.
function(mdx_width_source variable target source width)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_lanes/lanes_${width}.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "#include \"${source}\"\n")
  string(TOUPPER ${width} upper)
  set_source_files_properties(${file} PROPERTIES COMPILE_DEFINITIONS MDX_LANE_WIDTH_${upper}=1)
  target_sources(${target} PRIVATE ${file})
  set(${variable} ${file} PARENT_SCOPE)
endfunction()

function(mdx_add_lanes target folder)
  set(source ${folder}/lanes.cpp)
  if(EXISTS ${source})
    mdx_width_source(scalar ${target} ${source} scalar)
  endif()
  if(NOT MDX_VECTOR_LANES)
    return()
  endif()
  foreach(kind IN LISTS MDX_LANE_KINDS)
    file(GLOB lanes CONFIGURE_DEPENDS ${folder}/*_${kind}.cpp)
    if(EXISTS ${source})
      mdx_width_source(width_file ${target} ${source} ${kind})
      list(APPEND lanes ${width_file})
    endif()
    if(lanes)
      target_sources(${target} PRIVATE ${lanes})
      set_source_files_properties(${lanes} PROPERTIES COMPILE_OPTIONS "${MDX_LANE_FLAGS_${kind}}")
      string(TOUPPER ${kind} upper)
      target_compile_definitions(${target} PRIVATE MDX_${upper}_LANES=1)
    endif()
  endforeach()
endfunction()

function(mdx_lane_chooser target)
  if(NOT MDX_VECTOR_LANES)
    return()
  endif()
  foreach(kind IN LISTS MDX_LANE_KINDS)
    set(lanes)
    foreach(folder IN LISTS ARGN)
      mdx_lanes_of(found ${folder} ${kind})
      list(APPEND lanes ${found})
    endforeach()
    if(lanes)
      string(TOUPPER ${kind} upper)
      target_compile_definitions(${target} PRIVATE MDX_${upper}_LANES=1)
    endif()
  endforeach()
endfunction()
