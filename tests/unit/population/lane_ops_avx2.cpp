// Compiled with -mavx2 alone; called only where the processor has AVX2.
#include "models/population/lanes/avx2_lanes.h"
#include "tests/unit/population/lane_ops.h"

void avx2_lane_ops(const double* a, const double* b, int insert_lane, LaneOpResults& out)
{
    apply_lane_ops<Avx2Lanes>(a, b, insert_lane, out);
}
