#include "module/frame_check.h"

#include <cmath>

InputVerdict check_sample_frame(int64_t frame_size, const double* data, int64_t available)
{
    if (available < frame_size) {
        return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_VALUES, frame_size, available};
    }
    for (int64_t sample = 0; sample < frame_size; ++sample) {
        if (!std::isfinite(data[sample])) {
            return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, frame_size, sample};
        }
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, frame_size, available};
}
