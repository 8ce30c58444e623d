/*
 * Presents the neuron to the population code as one table of routines, NEURONS. Its step runs the
 * neurons one after another over a shared list of train pointers, each appending to its own block.
 */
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
        // A block that could not grow ends the whole step: the neurons after this one are not run
        // for the frame.
        if (!step_wired(neuron, trains, blocks[k])) {
            return false;
        }
        // The next neuron's trains start where this one's end: with 2 and 3 channels, the first
        // reads trains 0 to 1, the second 2 to 4.
        trains += neuron.num_channels;
    }
    return true;
}

}  // namespace

const PopulationModel NEURONS{fill_slots,
                              input_check,
                              fill_population_slots<NEURONS, population_property>,
                              ModelInput::spike_trains,
                              nullptr,
                              nullptr,
                              channels,
                              step_neurons,
                              PER_NEURON_PROPERTIES,
                              "NumChannels",
                              0,
                              nullptr};

}  // namespace mdx::spikesum
