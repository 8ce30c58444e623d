/*
 * Binds the two generators to the shared population routines. Each gets a FibreModel, which tells
 * those routines how to run and check one fibre, and a slot filler whose create passes that model
 * on. From then on destroy, begin, step and finish are the same functions for both.
 */
#include "models/population/generator_populations.h"

#include <algorithm>

#include "models/poissgen/poissgen.h"
#include "models/poissgen/poisson_gen_state.h"
#include "models/population/population.h"
#include "models/refgen/ref_gen_state.h"
#include "models/refgen/refgen.h"

namespace {

int32_t refgen_frame_size(const void* fibre)
{
    return static_cast<const RefGenState*>(fibre)->frame_size;
}

// One spike per sample at most, in each of Repetition trains.
RateFrameOutput refgen_frame_output(const void* fibre)
{
    const auto& state = *static_cast<const RefGenState*>(fibre);
    // A negative Repetition counts as no trains, so the train count handed on is never below 0.
    return RateFrameOutput{state.sample_period, std::max(state.Repetition, 0), state.frame_size};
}

int32_t poissgen_frame_size(const void* fibre)
{
    return static_cast<const PoissonGenState*>(fibre)->frame_size;
}

// One train with any number of spikes per sample.
RateFrameOutput poissgen_frame_output(const void* fibre)
{
    return RateFrameOutput{static_cast<const PoissonGenState*>(fibre)->sample_period, 1, INT64_MAX};
}

// The null ends the list, since no length is stored with it.
const char* const REFGEN_PER_FIBRE[] = {"spont", nullptr};
const char* const POISSGEN_PER_FIBRE[] = {nullptr};

// A create slot receives only the argument text, so each generator needs its own function to name
// its model.
void* create_refgen_population(const char* argument)
{
    return population_create(REFGEN_FIBRES, argument);
}

void* create_poissgen_population(const char* argument)
{
    return population_create(POISSGEN_FIBRES, argument);
}

void fill_common_slots(ModuleDescriptor* descriptor)
{
    descriptor->destroy = population_destroy;
    descriptor->begin = population_begin;
    descriptor->step = population_step;
    descriptor->finish = population_finish;
}

}  // namespace

const FibreModel REFGEN_FIBRES{refgen::fill_slots, refgen::input_check, refgen_frame_size, refgen_frame_output,
                               step_refractory_fibres, REFGEN_PER_FIBRE};
const FibreModel POISSGEN_FIBRES{poissgen::fill_slots, poissgen::input_check, poissgen_frame_size,
                                 poissgen_frame_output, step_poisson_fibres, POISSGEN_PER_FIBRE};

void fill_refgen_population_slots(ModuleDescriptor* descriptor)
{
    fill_common_slots(descriptor);
    descriptor->create = create_refgen_population;
    descriptor->property = population_property;
}

// The property slot is not written here and keeps what the descriptor already held, because this
// generator has no properties.
void fill_poissgen_population_slots(ModuleDescriptor* descriptor)
{
    fill_common_slots(descriptor);
    descriptor->create = create_poissgen_population;
}
