#include <gtest/gtest.h>

#include <cstdlib>

#include "loaders/build_descriptor.h"
#include "models/poissgen/poissgen.h"

namespace {

// A drive so large that 1 - threshold / drive rounds to 1 cannot be used up
// spike by spike; called directly, past the commands' check, the step must
// still end, with spike times inside the sample.
TEST(PoissonGenerator, AStepOverARateBeyondResolutionEnds)
{
    ModuleDescriptor* descriptor = build_descriptor(poissgen::fill_slots, "seed=1");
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

}  // namespace
