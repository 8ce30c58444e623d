// Compiled with -mavx512f alone; called only where the processor has it.
#include "models/population/lanes/avx512_lanes.h"
#include "tests/unit/population/lane_ops.h"

void avx512_lane_ops(const double* a, const double* b, int insert_lane, LaneOpResults& out)
{
    apply_lane_ops<Avx512Lanes>(a, b, insert_lane, out);
}
