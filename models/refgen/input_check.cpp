#include <algorithm>

#include "models/common/frame_check.h"
#include "models/refgen/state.h"

namespace mdx::refgen {

// At most one spike per sample in each of Repetition trains.
RateFrameOutput frame_output(const void* fibre)
{
    const auto& state = *static_cast<const RefGenState*>(fibre);
    return RateFrameOutput{state.sample_period, std::max(state.Repetition, 0), state.frame_size};
}

// INPUT_NOT_STARTED, before anything is read, when no begin started a run.
InputVerdict input_check(const void* instance, const double* data, int64_t available)
{
    const auto& state = *static_cast<const RefGenState*>(instance);
    if (!has_run(state.sample_period)) {
        return InputVerdict{INPUT_NOT_STARTED, INPUT_UNIT_VALUES, 0, 0};
    }
    return check_rate_frame(state.frame_size, data, available, frame_output(instance));
}

}  // namespace mdx::refgen
