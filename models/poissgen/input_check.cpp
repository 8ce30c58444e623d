#include <cstdint>

#include "models/common/frame_check.h"
#include "models/poissgen/state.h"

namespace mdx::poissgen {

// One train, with any number of spikes per sample.
RateFrameOutput frame_output(const void* fibre)
{
    return RateFrameOutput{static_cast<const PoissonGenState*>(fibre)->sample_period, 1, INT64_MAX};
}

// INPUT_NOT_STARTED, before anything is read, when no begin started a run.
InputVerdict input_check(const void* instance, const double* data, int64_t available)
{
    const auto& state = *static_cast<const PoissonGenState*>(instance);
    if (!has_run(state.sample_period)) {
        return InputVerdict{INPUT_NOT_STARTED, INPUT_UNIT_VALUES, 0, 0};
    }
    return check_rate_frame(state.frame_size, data, available, frame_output(instance));
}

}  // namespace mdx::poissgen
