// Compiled with -mavx2 alone, like the models' AVX2 lanes.
#include "bench/floor_kernels.h"
#include "bench/floors.h"
#include "models/population/lanes/avx2_lanes.h"

LaneFloors avx2_floors()
{
    return {WidthFloors<Avx2Lanes>::chains, WidthFloors<Avx2Lanes>::refractory};
}
