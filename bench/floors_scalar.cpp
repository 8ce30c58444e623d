/*
 * Supplies the one-lane-path floors that need no build macro, and maps a lane path to its width's
 * pair of functions.
 */
#include "bench/floor_kernels.h"
#include "bench/floors.h"
#include "models/population/lanes/scalar_lanes.h"

LaneFloors scalar_floors()
{
    return {WidthFloors<ScalarLanes>::chains, WidthFloors<ScalarLanes>::refractory};
}

LaneFloors floors_of(LanePath path)
{
    switch (path) {
    case LanePath::scalar:
        return scalar_floors();
    case LanePath::avx2:
#if defined(MDX_AVX2_LANES)
        return avx2_floors();
#else
        break;
#endif
    case LanePath::avx512:
#if defined(MDX_AVX512_LANES)
        return avx512_floors();
#else
        break;
#endif
    }
    // Reached by the break of a width left out of the build.
    return {nullptr, nullptr};
}
