/*
 * Binds the generator's routines to a module descriptor and judges, from the run settings held in
 * the instance, whether a buffer can feed the next step.
 */
#include "models/refgen/refgen.h"

#include <algorithm>

#include "models/refgen/ref_gen_state.h"
#include "models/refgen/refgen_routines.h"
#include "module/frame_check.h"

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
    const auto& state = *static_cast<const RefGenState*>(instance);
    if (!has_run(state.sample_period)) {
        return InputVerdict{INPUT_NOT_STARTED, INPUT_UNIT_VALUES, 0, 0};
    }
    // A negative Repetition counts as 0 trains, just as the loop in step then runs no train: -3
    // gives 0, 2 stays 2.
    const RateFrameOutput output{state.sample_period, std::max(state.Repetition, 0), state.frame_size};
    return check_rate_frame(state.frame_size, data, available, output);
}

}  // namespace refgen
