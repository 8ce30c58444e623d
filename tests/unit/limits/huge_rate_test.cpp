#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "models/model_table.h"
#include "module/build_descriptor.h"
#include "tests/support/instrumented.h"

namespace {

// A drive so large that 1 - threshold / drive rounds to 1 cannot be used up
// spike by spike; called directly, past the commands' check, the step must
// still end, with spike times inside the sample.
TEST(PoissonGenerator, AStepOverARateBeyondResolutionEnds)
{
    ModuleDescriptor* descriptor = build_descriptor(mdx::poissgen::fill_slots, "seed=1");
    ASSERT_NE(descriptor, nullptr);
    descriptor->begin(descriptor->instance, 2, 1e5);
    double rates[] = {1e300, 100.0};
    double* in = rates;
    double* out = nullptr;
    const int32_t count = descriptor->step(descriptor->instance, &in, &out);
    ASSERT_NE(out, nullptr);
    ASSERT_GE(count, 1);
    EXPECT_EQ(out[count - 1], -1.0);
    for (int32_t k = 0; k + 1 < count; ++k) {
        EXPECT_GE(out[k], 0.0);
        EXPECT_LT(out[k], 2e-5);
    }
    std::free(out);
    release_descriptor(descriptor);
}

// At 3e11 spikes/s a threshold of r = 32767 is so small beside the drive
// that 1 - threshold / drive is 1.0, about once in 32768 spikes. Such a
// spike shares the time of the one before, and the sample goes on.
TEST(PoissonGenerator, RatesOfThreeHundredGigahertzSpikeInEverySample)
{
    if (realloc_copies_every_growth()) {
        GTEST_SKIP() << "3e7 spikes: run in the plain build";
    }
    constexpr int32_t SAMPLES = 10;
    constexpr double SAMPLE_RATE = 1e5;
    constexpr double RATE = 3e11;
    ModuleDescriptor* descriptor = build_descriptor(mdx::poissgen::fill_slots, "seed=1");
    ASSERT_NE(descriptor, nullptr);
    descriptor->begin(descriptor->instance, SAMPLES, SAMPLE_RATE);
    std::vector<double> rates(SAMPLES, RATE);
    double* in = rates.data();
    double* out = nullptr;
    const int32_t count = descriptor->step(descriptor->instance, &in, &out);
    ASSERT_NE(out, nullptr);
    std::vector<int64_t> spikes_per_sample(SAMPLES, 0);
    for (int32_t k = 0; k + 1 < count; ++k) {
        const auto sample = static_cast<std::size_t>(std::min(out[k] * SAMPLE_RATE, SAMPLES - 1.0));
        ++spikes_per_sample[sample];
    }
    std::free(out);
    release_descriptor(descriptor);

    // 3e6 expected in each sample, with a standard deviation of 1732.
    for (int32_t sample = 0; sample < SAMPLES; ++sample) {
        EXPECT_NEAR(static_cast<double>(spikes_per_sample[sample]), RATE / SAMPLE_RATE, 2e4) << "sample " << sample;
    }
}

}  // namespace
