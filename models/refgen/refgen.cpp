#include "models/refgen/refgen.h"

#include <cmath>

#include "models/refgen/ref_gen_state.h"
#include "models/refgen/refgen_routines.h"

namespace refgen {

void fill_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create;
    descriptor->destroy = destroy;
    descriptor->begin = begin;
    descriptor->step = step;
    descriptor->finish = finish;
    descriptor->property = property;
}

InputVerdict input_check(const void* instance, const double* data, int64_t available)
{
    const int64_t frame_size = static_cast<const RefGenState*>(instance)->frame_size;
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

}  // namespace refgen
