// The lanes of the width a model's lanes.cpp is being built for. The build
// compiles that one source once per width, each time with that width's
// flags and one of MDX_LANE_WIDTH_SCALAR, MDX_LANE_WIDTH_AVX2 or
// MDX_LANE_WIDTH_AVX512: `WidthLanes` are that width's operations, and
// MDX_WIDTH_NAME(name) gives name_scalar, name_avx2 or name_avx512, the
// entry point that width defines. Included without a width (by a test that
// runs the kernel on lanes of its own), it gives neither.
#pragma once

#if defined(MDX_LANE_WIDTH_SCALAR) + defined(MDX_LANE_WIDTH_AVX2) + defined(MDX_LANE_WIDTH_AVX512) > 1
#error "a lane source is built for one width at a time"
#endif

#if defined(MDX_LANE_WIDTH_AVX512)
#include "models/population/lanes/avx512_lanes.h"
using WidthLanes = Avx512Lanes;
#define MDX_WIDTH_NAME(name) name##_avx512
#elif defined(MDX_LANE_WIDTH_AVX2)
#include "models/population/lanes/avx2_lanes.h"
using WidthLanes = Avx2Lanes;
#define MDX_WIDTH_NAME(name) name##_avx2
#elif defined(MDX_LANE_WIDTH_SCALAR)
#include "models/population/lanes/scalar_lanes.h"
using WidthLanes = ScalarLanes;
#define MDX_WIDTH_NAME(name) name##_scalar
#endif
