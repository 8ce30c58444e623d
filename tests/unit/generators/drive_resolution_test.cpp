#include "models/poissgen/drive_resolution.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/unit/generators/integer_sources.h"

namespace {

// f as the Poisson step computes it for a threshold that is not 0.
double shrink_factor(double threshold, double drive)
{
    return 1 - threshold / drive;
}

double from_bits(uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t bits_of(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The smallest drive at which the largest threshold leaves f at 1.0, found
// by bisection over the bit patterns of positive doubles, which are ordered
// as the doubles are.
double first_unshrinkable_drive(double sample_period)
{
    const double largest = threshold_for(0, sample_period);
    uint64_t below = bits_of(largest);
    uint64_t above = bits_of(HUGE_VAL);
    while (above - below > 1) {
        const uint64_t middle = below + (above - below) / 2;
        if (shrink_factor(largest, from_bits(middle)) == 1.0) {
            above = middle;
        } else {
            below = middle;
        }
    }
    return from_bits(above);
}

TEST(DriveResolution, DropsExactlyTheDrivesThatNoDrawCanShrink)
{
    for (const double sample_rate : {1e-300, 1e-3, 1.0, 1000.0, 44100.0, 1e5, 1e9, 1e200}) {
        SCOPED_TRACE(sample_rate);
        const double sample_period = 1.0 / sample_rate;
        const double first = first_unshrinkable_drive(sample_period);
        ASSERT_TRUE(std::isfinite(first));
        EXPECT_NEAR(first / (24.2 * sample_rate * 0x1p54), 1.0, 0.01);

        EXPECT_TRUE(outlasts_every_threshold(first, sample_period));
        EXPECT_TRUE(outlasts_every_threshold(2.0 * first, sample_period));
        EXPECT_TRUE(outlasts_every_threshold(DBL_MAX, sample_period));
        for (int32_t r = 0; r <= 32767; ++r) {
            ASSERT_EQ(shrink_factor(threshold_for(r, sample_period), first), 1.0) << "r = " << r;
        }

        const double last_shrinkable = std::nextafter(first, 0.0);
        EXPECT_FALSE(outlasts_every_threshold(last_shrinkable, sample_period));
        EXPECT_FALSE(outlasts_every_threshold(0.5 * first, sample_period));
        EXPECT_LT(shrink_factor(threshold_for(0, sample_period), last_shrinkable), 1.0);
    }
}

TEST(DriveResolution, NoFiniteDriveOutlastsTheThresholdsOfAHighSampleRate)
{
    // 24.2 times the rate times 2^54 is beyond the largest double.
    for (const double sample_rate : {1e292, 1e306}) {
        SCOPED_TRACE(sample_rate);
        EXPECT_FALSE(outlasts_every_threshold(DBL_MAX, 1.0 / sample_rate));
    }
}

}  // namespace
