# Vector lanes by file name. A source named *_<kind>.cpp holds a model's
# lanes for one instruction set (avx2, avx512): it is the only file compiled
# with that kind's flags, and the target of its folder gets
# MDX_<KIND>_LANES so that its other files may call those lanes, which they
# do only where the processor has that set. The population engine, which
# chooses the lanes, gets the defines of every kind some model has. Lanes
# are built by GCC or Clang for x86 only, and not by MinGW, whose 64-bit
# stack is not aligned for AVX spills; elsewhere their files are left out
# and the scalar lanes run. mdx_compile.m follows the same rule.
#   MDX_VECTOR_LANES            whether this build builds lane files
#   mdx_plain_sources(<var> <folder>)
#                               the .cpp files of <folder> that hold no lanes
#   mdx_add_lanes(<target> <folder>)
#                               the lane files of <folder>, each with its
#                               kind's flags, added to <target>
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
  foreach(kind IN LISTS MDX_LANE_KINDS)
    list(FILTER sources EXCLUDE REGEX "_${kind}\\.cpp$")
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

function(mdx_add_lanes target folder)
  if(NOT MDX_VECTOR_LANES)
    return()
  endif()
  foreach(kind IN LISTS MDX_LANE_KINDS)
    file(GLOB lanes CONFIGURE_DEPENDS ${folder}/*_${kind}.cpp)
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
      file(GLOB found CONFIGURE_DEPENDS ${folder}/*_${kind}.cpp)
      list(APPEND lanes ${found})
    endforeach()
    if(lanes)
      string(TOUPPER ${kind} upper)
      target_compile_definitions(${target} PRIVATE MDX_${upper}_LANES=1)
    endif()
  endforeach()
endfunction()
