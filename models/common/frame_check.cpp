#include "models/common/frame_check.h"

#include <algorithm>
#include <cmath>

namespace {

// The part of a rate that can give spikes: the rate when positive, a zero
// when negative. rate * 0.0 is a zero for a finite rate and NaN for any
// other, so the result is NaN or infinite exactly when the rate is not
// finite. A select, not a branch.
double spiking_part(double rate)
{
    return std::max(rate, rate * 0.0);
}

// The sum of the rates' positive parts, each scaled by the sample period
// first, so that rates near the largest double at sample rates near the
// limit add up to the spikes they give instead of overflowing. In four
// accumulators and without a branch per sample, so that the check, which
// runs before every step, costs a fraction of the step itself. NaN or
// infinite when a rate is, or when the spikes overflow.
double summed_spikes(const double* data, int64_t count, double sample_period)
{
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    int64_t sample = 0;
    for (; count - sample >= 4; sample += 4) {
        sums[0] += spiking_part(data[sample]) * sample_period;
        sums[1] += spiking_part(data[sample + 1]) * sample_period;
        sums[2] += spiking_part(data[sample + 2]) * sample_period;
        sums[3] += spiking_part(data[sample + 3]) * sample_period;
    }
    for (; sample < count; ++sample) {
        sums[0] += spiking_part(data[sample]) * sample_period;
    }
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// A negative rate raises what is left of the threshold for later samples;
// it takes back no spike that an earlier one gave.
double expected_from_spikes(double spikes, RateFrameOutput output)
{
    const double per_train = std::min(spikes, static_cast<double>(output.most_spikes_per_train));
    return static_cast<double>(output.trains) * (per_train + 1.0);
}

}  // namespace

double expected_output(const double* data, int64_t frame_size, RateFrameOutput output)
{
    const double spikes = summed_spikes(data, frame_size, output.sample_period);
    return std::isfinite(spikes) ? expected_from_spikes(spikes, output) : spikes;
}

InputVerdict first_not_finite(const double* data, int64_t frame_size, int64_t index_offset)
{
    const double* first = std::find_if(data, data + frame_size, [](double rate) { return !std::isfinite(rate); });
    if (first == data + frame_size) {
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
    }
    return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, frame_size, index_offset + (first - data)};
}

InputVerdict output_guard(double expected, int32_t remedies)
{
    if (!(expected <= static_cast<double>(MAX_EXPECTED_OUTPUT))) {
        const double shown = expected < 9.2e18 ? expected : 9.2e18;  // NaN included
        return InputVerdict{INPUT_TOO_LARGE, remedies, MAX_EXPECTED_OUTPUT, static_cast<int64_t>(shown)};
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
}

int32_t output_remedies(RateFrameOutput output, bool population)
{
    return (output.trains > 1 ? INPUT_LESS_TRAINS : 0) | (population ? INPUT_LESS_INSTANCES : 0);
}

InputVerdict check_rate_frame(int64_t frame_size, const double* data, int64_t available, RateFrameOutput output)
{
    if (available < frame_size) {
        return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_VALUES, frame_size, available};
    }
    const double spikes = summed_spikes(data, frame_size, output.sample_period);
    if (!std::isfinite(spikes)) {
        const InputVerdict odd = first_not_finite(data, frame_size, 0);
        if (odd.status != INPUT_OK) {
            return odd;
        }
    }
    const InputVerdict guarded = output_guard(expected_from_spikes(spikes, output), output_remedies(output, false));
    if (guarded.status != INPUT_OK) {
        return guarded;
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, frame_size, available};
}
