// Compiled with -mavx512f and without FMA alone, like the models' AVX-512 lanes.
#include "bench/floor_kernels.h"
#include "bench/floors.h"
#include "models/population/lanes/avx512_lanes.h"

LaneFloors avx512_floors()
{
    return {WidthFloors<Avx512Lanes>::chains, WidthFloors<Avx512Lanes>::refractory};
}
