/*
 * Puts the routines of a single generator in a descriptor and checks a frame of rates against the
 * run that begin last set up in the instance.
 */
#include "models/poissgen/poissgen.h"

#include "models/poissgen/poisson_gen_state.h"
#include "models/poissgen/poissgen_routines.h"
#include "module/frame_check.h"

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
    const auto& state = *static_cast<const PoissonGenState*>(instance);
    // The test comes first because frame_size and sample_period describe a frame only once a run
    // has started.
    if (!has_run(state.sample_period)) {
        return InputVerdict{INPUT_NOT_STARTED, INPUT_UNIT_VALUES, 0, 0};
    }
    const RateFrameOutput output{state.sample_period, 1, INT64_MAX};
    return check_rate_frame(state.frame_size, data, available, output);
}

}  // namespace poissgen
