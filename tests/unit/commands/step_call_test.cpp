// What the step call makes of what a model left in *out, for both fronts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commands/step_call.h"
#include "module/module_descriptor.h"

namespace {

constexpr FrontWords HOST{"module", "mdx_begin", "mdx_finish"};

// The block comes from malloc and is handed over through *out. The count of 2 includes the
// terminator, not just the spike at 0.25.
int32_t stores_a_block(void*, double**, double** out)
{
    *out = static_cast<double*>(std::malloc(2 * sizeof(double)));
    (*out)[0] = 0.25;
    (*out)[1] = END_OF_TRAIN;
    return 2;
}

// Leaving *out untouched is how a model says that it made no block, which is refused only where
// one was promised.
int32_t stores_nothing(void*, double**, double**)
{
    return 0;
}

// This writes through the pointer it finds in *out, so the step call must have pointed *out at the
// caller's buffer beforehand.
int32_t writes_into_the_buffer(void*, double**, double** out)
{
    (*out)[0] = 7;
    return 1;
}

// The count of 1 must not hide the null pointer, which is reported as memory running out.
int32_t stores_null(void*, double**, double** out)
{
    *out = nullptr;
    return 1;
}

// A real block is stored before the bad count is returned, so the refusal happens with a block
// already handed over, and the frame must still end up without one.
int32_t stores_a_block_with_a_negative_count(void* instance, double** in, double** out)
{
    stores_a_block(instance, in, out);
    return -3;
}

struct StepCase {
    const char* name;
    StepSlot step;
    bool returns_own_block;
    const char* identifier;  // "" when taken
    bool own_block;          // when taken: whether the result is the model's block
    int32_t count;
};

TEST(StepCall, WhatTheModelLeftInOutIsCheckedOnce)
{
    const StepCase cases[] = {
        {"a block, as promised", stores_a_block, true, "", true, 2},
        {"a block, unpromised", stores_a_block, false, "", true, 2},
        {"no block, though promised", stores_nothing, true, "mdx:step:badOutput", false, 0},
        {"no block, unpromised: the buffer is the output", writes_into_the_buffer, false, "", false, 1},
        {"a null block", stores_null, true, "mdx:step:outOfMemory", false, 0},
        {"a negative count", stores_a_block_with_a_negative_count, true, "mdx:step:badOutput", false, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the step slot is filled, and the step functions above ignore their instance.
        ModuleDescriptor module{};
        module.step = c.step;
        double input = END_OF_TRAIN;
        double buffer[4] = {};
        SteppedFrame frame;
        const Failure failure = call_step(HOST, module, c.returns_own_block, &input, buffer, &frame);
        EXPECT_EQ(std::string(failure ? failure.identifier : ""), c.identifier);
        if (!failure) {
            // A null block in a taken frame means that the output is in the caller's buffer.
            EXPECT_EQ(frame.block != nullptr, c.own_block);
            EXPECT_EQ(frame.count, c.count);
        } else {
            EXPECT_EQ(frame.block, nullptr);
        }
    }
}

}  // namespace
