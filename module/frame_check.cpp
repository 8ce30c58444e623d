#include "module/frame_check.h"

#include <algorithm>
#include <cmath>

namespace {

// A value times zero is zero when the value is finite and NaN when it is NaN
// or infinite, so the sums below stay zero exactly when every value is
// finite. Four sums and no branch per sample keep the check, which runs
// before every step, at a fraction of the step's own cost.
bool all_finite(const double* data, int64_t count)
{
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    int64_t sample = 0;
    for (; count - sample >= 4; sample += 4) {
        sums[0] += data[sample] * 0.0;
        sums[1] += data[sample + 1] * 0.0;
        sums[2] += data[sample + 2] * 0.0;
        sums[3] += data[sample + 3] * 0.0;
    }
    for (; sample < count; ++sample) {
        sums[0] += data[sample] * 0.0;
    }
    return (sums[0] + sums[1]) + (sums[2] + sums[3]) == 0.0;
}

}  // namespace

InputVerdict check_sample_frame(int64_t frame_size, const double* data, int64_t available)
{
    if (available < frame_size) {
        return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_VALUES, frame_size, available};
    }
    constexpr int64_t BLOCK = 1024;
    for (int64_t start = 0; start < frame_size; start += BLOCK) {
        const int64_t count = std::min(BLOCK, frame_size - start);
        if (all_finite(data + start, count)) {
            continue;
        }
        const double* first = std::find_if(data + start, data + start + count,
                                           [](double value) { return !std::isfinite(value); });
        return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, frame_size, first - data};
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, frame_size, available};
}
