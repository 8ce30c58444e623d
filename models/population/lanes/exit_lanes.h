// The lanes of a block that leave the vectors for a sample: a generator's
// lanes run the model's own scalar step in each, lowest lane first, and
// put what it leaves back into the vectors. Included, like lane_blocks.h,
// by one file per lane width.
#pragma once

#include "models/population/lanes/lane_blocks.h"

namespace {

// exact(j) for each lane j in `lanes` (at least one) below `count`, lowest
// first, and idle(j) for those from `count` on, which have no fibre. False
// as soon as an exact(j) is: a block could not grow.
template <class Idle, class Exact>
inline bool each_exit_lane(LaneBits lanes, int count, Idle&& idle, Exact&& exact)
{
    do {
        const int j = lowest_lane(lanes);
        lanes &= lanes - 1;
        if (j >= count) {
            idle(j);
            continue;
        }
        if (!exact(j)) {
            return false;
        }
    } while (lanes != 0);
    return true;
}

// body(lane) for each lane of group g (lanes g * WIDTH on) set in `lanes`.
template <int WIDTH, class Body>
inline void each_lane_of_group(LaneBits lanes, int g, Body&& body)
{
    for (LaneBits in_group = (lanes >> (g * WIDTH)) & ((LaneBits{1} << WIDTH) - 1); in_group != 0;
         in_group &= in_group - 1) {
        body(lowest_lane(in_group));
    }
}

}  // namespace
