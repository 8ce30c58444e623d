// Where a sample's drive grows beyond what the threshold draws can resolve.
#pragma once

#include "models/common/threshold_draw.h"

// Whether not even the largest threshold can use up any of `drive`, so that
// the spikes of its sample would never end. f = 1 - threshold / drive rounds
// to 1.0 exactly when threshold / drive rounds to 2^-54 or less, which for the
// largest threshold T happens exactly from drive = T * 2^54 up: T / that drive
// is 2^-54 itself, and one unit in the last place below it the quotient
// rounds to 2^-54 + 2^-106, which leaves f below 1. Every smaller drive
// shrinks whenever r = 0 is drawn. The product is exact, or infinite when no
// finite drive reaches it.
inline bool outlasts_every_threshold(double drive, double sample_period)
{
    return drive >= largest_threshold(sample_period) * 0x1p54;
}
