#include "models/spikesum/neurons.h"

#include "models/population/population.h"
#include "models/spikesum/state.h"

namespace mdx::spikesum {

namespace {

const char* const PER_NEURON_PROPERTIES[] = {"NumChannels", "SynapseStrength", "Threshold", "dead_time", nullptr};

int64_t channels(const void* neuron)
{
    return static_cast<const ShotNoiseState*>(neuron)->num_channels;
}

// Each neuron reads its own channels' trains, which follow those of the
// neuron before it.
bool step_neurons(void* const* neurons, SpikeBlock* blocks, int64_t count, InstanceInput input, LanePath)
{
    const double* const* trains = input.trains;
    for (int64_t k = 0; k < count; ++k) {
        auto& neuron = *static_cast<ShotNoiseState*>(neurons[k]);
        if (!step_wired(neuron, trains, blocks[k])) {
            return false;
        }
        trains += neuron.num_channels;
    }
    return true;
}

void* create_population(const char* argument)
{
    return population_create(NEURONS, argument);
}

void fill_population_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create_population;
    descriptor->destroy = population_destroy;
    descriptor->begin = population_begin;
    descriptor->step = population_step;
    descriptor->finish = population_finish;
    descriptor->property = population_property;
}

}  // namespace

const PopulationModel NEURONS{fill_slots,     input_check, fill_population_slots, ModelInput::spike_trains,
                              nullptr,        nullptr,     channels,              step_neurons,
                              PER_NEURON_PROPERTIES, "NumChannels", 0,                     nullptr};

}  // namespace mdx::spikesum
