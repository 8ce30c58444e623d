// A population of M shot-noise neurons against M single neurons, each fed
// the trains its channels read, laid one after another in channel order:
// the population must take its properties exactly when every single neuron
// takes its own, accept a frame exactly when it holds every train a
// channel reads and every single neuron accepts what it reads, and then
// give the singles' lists joined neuron by neuron, each neuron's state the
// bits of its single neuron's, for any number of threads.
//
// The input: a byte for the neuron count (1 to 24), one for the threads (1
// to 4), a word for the frame size (1 to 1000), a number for the sample
// rate; for each neuron a byte for its channels (1 to 5), then its
// magnitude and time constant per channel, its threshold and dead time; a
// byte whose low bit says whether Inputs is set, then a byte per channel
// for the train it reads (1 to 40); then frames, each a byte for its
// trains (0 to 40) and per train a byte for its spikes (0 to 5) and their
// times.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "models/model_table.h"
#include "models/population/population.h"
#include "models/population/population_state.h"
#include "models/spikesum/neurons.h"
#include "models/spikesum/state.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/descriptors.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using mdx::spikesum::ShotNoiseState;

constexpr int64_t MOST_NEURONS = 24;
constexpr int MOST_CHANNELS = 5;
constexpr int MOST_TRAINS = 40;
constexpr int MOST_SPIKES = 5;
constexpr int MOST_FRAMES = 6;

int32_t set(ModuleDescriptor& descriptor, const char* name, std::vector<double> value)
{
    value.push_back(0.0);
    return descriptor.property(descriptor.instance, name, value.data(), PROP_SET);
}

std::vector<double> joined(const std::vector<std::vector<double>>& trains)
{
    std::vector<double> list;
    for (const std::vector<double>& train : trains) {
        list.insert(list.end(), train.begin(), train.end());
        list.push_back(-1.0);
    }
    return list;
}

double sample_rate_from(double number)
{
    const double rate = std::fabs(number);
    return std::isfinite(rate) && rate >= 100.0 && rate <= 1e6 ? rate : 20000.0;
}

// The run state two neurons must share bit for bit after every frame.
void require_same_state(const ShotNoiseState& a, const ShotNoiseState& b, int frame, int64_t neuron)
{
    bool same = std::memcmp(&a.last_event_time, &b.last_event_time, sizeof(double)) == 0
                && std::memcmp(&a.last_spike_time, &b.last_spike_time, sizeof(double)) == 0
                && std::memcmp(&a.total_conductance, &b.total_conductance, sizeof(double)) == 0;
    for (int32_t c = 0; same && c < a.num_channels; ++c) {
        same = std::memcmp(&a.channels[c].conductance, &b.channels[c].conductance, sizeof(double)) == 0;
    }
    require(same, "frame %d: neuron %lld's state differs from its single neuron's", frame,
            static_cast<long long>(neuron + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const int64_t neurons = 1 + input.byte() % MOST_NEURONS;
    const int threads = 1 + input.byte() % 4;
    const int32_t frame_size = 1 + input.word() % 1000;
    const double sample_rate = sample_rate_from(input.number());

    Descriptors made;
    ModuleDescriptor& population = *made.add(mdx::spikesum::NEURONS.fill_population_slots,
                                             "neurons=" + std::to_string(neurons) + " threads=" + std::to_string(threads));
    std::vector<ModuleDescriptor*> singles;
    std::vector<double> counts, strength, thresholds, dead_times;
    for (int64_t m = 0; m < neurons; ++m) {
        singles.push_back(made.add(mdx::spikesum::fill_slots, ""));
        counts.push_back(1 + input.byte() % MOST_CHANNELS);
        std::vector<double> own = input.numbers(2 * static_cast<std::size_t>(counts.back()));
        strength.insert(strength.end(), own.begin(), own.end());
        thresholds.push_back(input.number());
        dead_times.push_back(input.number());
    }
    require(set(population, "NumChannels", counts) == PROP_OK, "the population refused its channel counts");
    const int32_t took_strength = set(population, "SynapseStrength", strength);
    set(population, "Threshold", thresholds);
    set(population, "dead_time", dead_times);
    bool every_single_took = true;
    for (int64_t m = 0, first = 0; m < neurons; first += 2 * static_cast<int64_t>(counts[m]), ++m) {
        ModuleDescriptor& single = *singles[m];
        set(single, "NumChannels", {counts[m]});
        const std::vector<double> own(strength.begin() + first, strength.begin() + first + 2 * counts[m]);
        every_single_took = set(single, "SynapseStrength", own) == PROP_OK && every_single_took;
        set(single, "Threshold", {thresholds[m]});
        set(single, "dead_time", {dead_times[m]});
    }
    require((took_strength == PROP_OK) == every_single_took,
            "the population %s SynapseStrength where a single neuron %s", took_strength == PROP_OK ? "took" : "refused",
            every_single_took ? "took its own" : "refused its own");
    if (took_strength != PROP_OK) {
        return 0;
    }

    const int64_t channels = static_cast<int64_t>(std::accumulate(counts.begin(), counts.end(), 0.0));
    std::vector<int64_t> reads(static_cast<std::size_t>(channels));
    const bool wired = input.byte() % 2 == 1;
    for (int64_t c = 0; c < channels; ++c) {
        reads[c] = wired ? input.byte() % MOST_TRAINS : c;
    }
    if (wired) {
        std::vector<double> inputs;
        for (const int64_t train : reads) {
            inputs.push_back(static_cast<double>(train + 1));
        }
        require(set(population, "Inputs", inputs) == PROP_OK, "the population refused whole train numbers");
    }
    population.begin(population.instance, frame_size, sample_rate);
    for (ModuleDescriptor* single : singles) {
        single->begin(single->instance, frame_size, sample_rate);
    }
    const int64_t needed = *std::max_element(reads.begin(), reads.end()) + 1;

    for (int frame = 0; frame < MOST_FRAMES && !input.exhausted(); ++frame) {
        std::vector<std::vector<double>> trains(input.byte() % (MOST_TRAINS + 1));
        for (std::vector<double>& train : trains) {
            train = input.numbers(input.byte() % (MOST_SPIKES + 1));
            std::replace_if(train.begin(), train.end(), [](double t) { return t < 0; }, 0.0);
        }
        const std::vector<double> list = joined(trains);
        const InputVerdict verdict =
            population_input_check(population.instance, list.data(), static_cast<int64_t>(list.size()));
        bool singles_accept = static_cast<int64_t>(trains.size()) >= needed;
        std::vector<std::vector<double>> own_inputs;
        for (int64_t m = 0, first = 0; m < neurons && singles_accept; first += static_cast<int64_t>(counts[m]), ++m) {
            std::vector<std::vector<double>> read;
            for (int64_t c = first; c < first + static_cast<int64_t>(counts[m]); ++c) {
                read.push_back(trains[static_cast<std::size_t>(reads[c])]);
            }
            own_inputs.push_back(joined(read));
            const std::vector<double>& own = own_inputs.back();
            singles_accept = mdx::spikesum::input_check(singles[m]->instance, own.data(), static_cast<int64_t>(own.size()))
                                 .status == INPUT_OK;
        }
        require((verdict.status == INPUT_OK) == singles_accept, "frame %d: the population %s a frame the singles %s",
                frame, verdict.status == INPUT_OK ? "took" : "refused", singles_accept ? "take" : "refuse");
        if (!singles_accept) {
            continue;
        }
        std::vector<double> expected;
        for (int64_t m = 0; m < neurons; ++m) {
            const std::vector<double> own = stepped(*singles[m], own_inputs[m].data());
            expected.insert(expected.end(), own.begin(), own.end());
        }
        const std::vector<double> together = stepped(population, list.data());
        require(together.size() == expected.size() &&
                    std::memcmp(together.data(), expected.data(), expected.size() * sizeof(double)) == 0,
                "frame %d: the neurons' lists differ from the single neurons'", frame);
        const auto& record = *static_cast<const Population*>(population.instance);
        for (int64_t m = 0; m < neurons; ++m) {
            require_same_state(*static_cast<const ShotNoiseState*>(record.instances[m]),
                               *static_cast<const ShotNoiseState*>(singles[m]->instance), frame, m);
        }
    }
    return 0;
}
