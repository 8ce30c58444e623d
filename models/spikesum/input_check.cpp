// What the next step reads: the N trains, each up to its terminator, with
// times that do not go back.
#include <cmath>

#include "models/spikesum/state.h"

namespace mdx::spikesum {

InputVerdict input_check(const void* instance, const double* data, int64_t available)
{
    const auto& state = *static_cast<const ShotNoiseState*>(instance);
    if (!is_started(state)) {
        return InputVerdict{INPUT_NOT_STARTED, INPUT_UNIT_TRAINS, 0, 0};
    }
    if (!run_fits_channels(state)) {
        return InputVerdict{INPUT_RESTART_NEEDED, INPUT_UNIT_TRAINS, state.run_channels, state.num_channels};
    }
    if (!state.synapses_set) {
        return InputVerdict{INPUT_NOT_CONFIGURED, INPUT_UNIT_TRAINS, 0, 0};
    }
    // The merge takes each train in the order it is written, so a time
    // below the one before it would be handled as if it came later.
    int64_t trains = 0;
    double previous = 0.0;
    for (int64_t index = 0; index < available; ++index) {
        const double value = data[index];
        if (value < 0) {
            if (++trains == state.num_channels) {
                return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, index + 1, available};
            }
            previous = 0.0;
        } else if (!std::isfinite(value)) {
            return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, 0, index};
        } else if (value < previous) {
            return InputVerdict{INPUT_NOT_ORDERED, INPUT_UNIT_VALUES, trains, index};
        } else {
            previous = value;
        }
    }
    return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, state.num_channels, trains};
}

}  // namespace mdx::spikesum
