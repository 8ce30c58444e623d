#include "models/poissgen/poissgen.h"

#include <cmath>

#include "models/poissgen/poisson_gen_state.h"
#include "models/poissgen/poissgen_routines.h"

namespace poissgen {

void fill_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create;
    descriptor->destroy = destroy;
    descriptor->begin = begin;
    descriptor->step = step;
    descriptor->finish = finish;
}

InputVerdict input_check(const void* instance, const double* data, int64_t available)
{
    const int64_t frame_size = static_cast<const PoissonGenState*>(instance)->frame_size;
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

}  // namespace poissgen
