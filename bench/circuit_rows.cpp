#include "bench/circuit_rows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/frame_barrier.h"
#include "bench/slowest_thread.h"
#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "models/population/population.h"
#include "models/spikesum/neurons.h"
#include "module/build_descriptor.h"

namespace {

constexpr double SAMPLE_RATE = 1e5;
constexpr int64_t FIBRE_COUNT = 1000;
constexpr int64_t CHANNELS = 20;
constexpr double THREAD_ROW_SECONDS = 0.3;

// One model built as the loaders build it, driven through its slots.
class Run {
public:
    Run(FillSlots fill_slots, const std::string& words) : descriptor_(build_descriptor(fill_slots, words.c_str())) {}
    ~Run() { release_descriptor(descriptor_); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void set(const char* name, std::vector<double> value)
    {
        descriptor_->property(descriptor_->instance, name, value.data(), PROP_SET);
    }
    void begin() { descriptor_->begin(descriptor_->instance, CIRCUIT_FRAME, SAMPLE_RATE); }
    // One frame; the caller frees what `out` holds.
    int32_t step(const double* input, double** out)
    {
        double* in = const_cast<double*>(input);
        return descriptor_->step(descriptor_->instance, &in, out);
    }
    int32_t step_and_free(const double* input)
    {
        double* out = nullptr;
        const int32_t count = step(input, &out);
        std::free(out);
        return count;
    }
    // The population's input check, then the step, as a front calls them;
    // -1 when the check refuses the frame.
    int32_t check_and_step(const std::vector<double>& frame)
    {
        const InputVerdict verdict =
            population_input_check(descriptor_->instance, frame.data(), static_cast<int64_t>(frame.size()));
        return verdict.status == INPUT_OK ? step_and_free(frame.data()) : -1;
    }

private:
    ModuleDescriptor* descriptor_;
};

std::vector<double> sine_rates()
{
    std::vector<double> rates(static_cast<std::size_t>(CIRCUIT_FRAME));
    for (int64_t l = 0; l < CIRCUIT_FRAME; ++l) {
        rates[static_cast<std::size_t>(l)] = 200 + 150 * std::sin(2 * M_PI * 100 * static_cast<double>(l) / SAMPLE_RATE);
    }
    return rates;
}

struct Wiring {
    std::vector<double> inputs;    // by channel, neuron 1's first, counted from 1
    std::vector<double> strength;  // every neuron's table, neuron 1's first
};

// `neurons` neurons of CHANNELS distinct fibres each, drawn at random; one
// time constant for all of a neuron's channels, or one per channel.
Wiring draw_wiring(int64_t neurons, bool distinct_time_constants)
{
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int64_t> fibre(1, FIBRE_COUNT);
    Wiring wiring;
    for (int64_t m = 0; m < neurons; ++m) {
        std::vector<int64_t> chosen;
        while (static_cast<int64_t>(chosen.size()) < CHANNELS) {
            const int64_t f = fibre(random);
            if (std::find(chosen.begin(), chosen.end(), f) == chosen.end()) {
                chosen.push_back(f);
            }
        }
        for (int64_t c = 0; c < CHANNELS; ++c) {
            wiring.inputs.push_back(static_cast<double>(chosen[static_cast<std::size_t>(c)]));
            wiring.strength.push_back(10e-9);
            wiring.strength.push_back(distinct_time_constants ? 0.3e-3 + 0.02e-3 * static_cast<double>(c) : 0.5e-3);
        }
    }
    return wiring;
}

std::string neuron_words(int64_t neurons, int32_t threads)
{
    return "neurons=" + std::to_string(neurons) + " threads=" + std::to_string(threads);
}

std::string fibre_words(int32_t threads)
{
    return "seed=1 fibres=" + std::to_string(FIBRE_COUNT) + " threads=" + std::to_string(threads);
}

void configure_cells(Run& cells, int64_t neurons, const Wiring& wiring)
{
    cells.set("NumChannels", std::vector<double>(static_cast<std::size_t>(neurons), double(CHANNELS)));
    cells.set("SynapseStrength", wiring.strength);
    cells.set("Threshold", std::vector<double>(static_cast<std::size_t>(neurons), 30e-9));
    cells.set("Inputs", wiring.inputs);
    cells.begin();
}

// The fibres' output of CIRCUIT_FRAMES frames, recorded once.
std::vector<std::vector<double>> fibre_frames()
{
    Run fibres(mdx::poissgen::FIBRES.fill_population_slots, fibre_words(1));
    fibres.begin();
    const std::vector<double> rates = sine_rates();
    std::vector<std::vector<double>> frames;
    for (int64_t frame = 0; frame < CIRCUIT_FRAMES; ++frame) {
        double* out = nullptr;
        const int32_t count = fibres.step(rates.data(), &out);
        frames.emplace_back(out, out + count);
        std::free(out);
    }
    return frames;
}

// The recorded frames every thread row reads, recorded once: threads that
// each held a copy of their own would fetch from memory what the
// population's threads share in the cache.
const std::vector<std::vector<double>>& shared_fibre_frames()
{
    static const std::vector<std::vector<double>> frames = fibre_frames();
    return frames;
}

// Neurons `first` to `last` (one past) of a wiring, counted from 0.
Wiring neurons_of(const Wiring& wiring, int64_t first, int64_t last)
{
    const auto channels = [](int64_t neuron) { return static_cast<std::ptrdiff_t>(neuron * CHANNELS); };
    return Wiring{{wiring.inputs.begin() + channels(first), wiring.inputs.begin() + channels(last)},
                  {wiring.strength.begin() + 2 * channels(first), wiring.strength.begin() + 2 * channels(last)}};
}

// Input spikes each frame hands the neurons, summed over their channels.
double spikes_read(const std::vector<std::vector<double>>& frames, const Wiring& wiring)
{
    double spikes = 0;
    for (const std::vector<double>& frame : frames) {
        std::vector<double> per_train;
        double in_train = 0;
        for (const double value : frame) {
            if (value < 0) {
                per_train.push_back(in_train);
                in_train = 0;
            } else {
                ++in_train;
            }
        }
        for (const double train : wiring.inputs) {
            spikes += per_train[static_cast<std::size_t>(train) - 1];
        }
    }
    return spikes / static_cast<double>(frames.size());
}

// The whole circuit, frame after frame: the fibres' output as it comes is
// the neurons' input. Per sample of simulated time.
void register_circuit(int32_t threads, bool distinct_time_constants)
{
    const std::string label = std::string("circuit/") + (distinct_time_constants ? "distinct" : "shared") +
                              "/K1000/M100/C20/T" + std::to_string(threads);
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const Wiring wiring = draw_wiring(100, distinct_time_constants);
        Run fibres(mdx::poissgen::FIBRES.fill_population_slots, fibre_words(threads));
        Run cells(mdx::spikesum::NEURONS.fill_population_slots, neuron_words(100, threads));
        fibres.begin();
        configure_cells(cells, 100, wiring);
        const std::vector<double> rates = sine_rates();
        int64_t output = 0;
        for (auto _ : state) {
            double* trains = nullptr;
            fibres.step(rates.data(), &trains);
            output += cells.step_and_free(trains);
            std::free(trains);
        }
        state.SetItemsProcessed(state.iterations() * CIRCUIT_FRAME);
        state.counters["cell_spikes_per_frame"] = static_cast<double>(output) / state.iterations() - 100.0;
    })->UseRealTime();
}

// The neurons alone over recorded frames of the fibres, per input spike
// and channel: one population, or single neurons each fed its own trains.
void register_neurons(bool population, bool distinct_time_constants)
{
    const std::string label = std::string("neurons/") + (population ? "population" : "single") + "/" +
                              (distinct_time_constants ? "distinct" : "shared") + "/M100/C20";
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const Wiring wiring = draw_wiring(100, distinct_time_constants);
        const std::vector<std::vector<double>> frames = fibre_frames();
        const double items = spikes_read(frames, wiring) * CHANNELS;
        std::size_t frame = 0;
        if (population) {
            Run cells(mdx::spikesum::NEURONS.fill_population_slots, neuron_words(100, 1));
            configure_cells(cells, 100, wiring);
            for (auto _ : state) {
                benchmark::DoNotOptimize(cells.step_and_free(frames[frame].data()));
                frame = (frame + 1) % frames.size();
            }
        } else {
            // Each neuron's trains gathered beforehand: the single neuron's own cost.
            std::vector<std::vector<std::vector<double>>> inputs(frames.size());
            for (std::size_t f = 0; f < frames.size(); ++f) {
                std::vector<std::size_t> starts{0};
                for (std::size_t k = 0; k < frames[f].size(); ++k) {
                    if (frames[f][k] < 0) {
                        starts.push_back(k + 1);
                    }
                }
                for (int64_t m = 0; m < 100; ++m) {
                    std::vector<double> input;
                    for (int64_t c = 0; c < CHANNELS; ++c) {
                        const auto train = static_cast<std::size_t>(wiring.inputs[m * CHANNELS + c]) - 1;
                        input.insert(input.end(), frames[f].begin() + starts[train],
                                     frames[f].begin() + starts[train + 1]);
                    }
                    inputs[f].push_back(input);
                }
            }
            std::vector<std::unique_ptr<Run>> cells;
            for (int64_t m = 0; m < 100; ++m) {
                cells.push_back(std::make_unique<Run>(mdx::spikesum::fill_slots, ""));
                cells.back()->set("NumChannels", {double(CHANNELS)});
                cells.back()->set("SynapseStrength", std::vector<double>(wiring.strength.begin() + m * 2 * CHANNELS,
                                                                         wiring.strength.begin() + (m + 1) * 2 * CHANNELS));
                cells.back()->begin();
            }
            for (auto _ : state) {
                for (int64_t m = 0; m < 100; ++m) {
                    benchmark::DoNotOptimize(cells[m]->step_and_free(inputs[frame][m].data()));
                }
                frame = (frame + 1) % frames.size();
            }
        }
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items));
    })->UseRealTime();
}

// 1000 neurons on N threads, and N threads each with a one-thread
// population of 1/N of the same neurons, wired as they are, reading the
// same frames, timed until the slowest ends: the ceiling of N populations
// that share no pool (independent), and the same N populations meeting at
// the end of every frame (lockstep), as the pool's threads must before its
// step returns, which is what frames cost the machine. Each frame is
// checked, then stepped, as a front does: the population checks it once
// while its workers wait, each of the N populations checks it on its own
// thread at the same time. Per input spike and channel.
constexpr int64_t THREADED_NEURONS = 1000;

// Steps the recorded frames in turn, each ended at `barrier` when there is
// one; returns the seconds from the first frame on, after the row's
// threads have all set up.
double step_frames(benchmark::State& state, Run& cells, const std::vector<std::vector<double>>& frames,
                   FrameBarrier* barrier = nullptr)
{
    FirstIterationClock clock;
    std::size_t frame = 0;
    for (auto _ : state) {
        clock.tick();
        if (cells.check_and_step(frames[frame]) < 0) {
            if (barrier != nullptr) {
                barrier->abandon();
            }
            state.SkipWithError("the population refused a frame");
            break;
        }
        if (barrier != nullptr) {
            barrier->wait();
        }
        frame = (frame + 1) % frames.size();
    }
    return clock.seconds();
}

void register_neuron_threads(int32_t threads)
{
    const std::string label = "neuron_threads/shared/M1000/C20/N" + std::to_string(threads);
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const Wiring wiring = draw_wiring(THREADED_NEURONS, false);
        const std::vector<std::vector<double>>& frames = shared_fibre_frames();
        Run cells(mdx::spikesum::NEURONS.fill_population_slots, neuron_words(THREADED_NEURONS, threads));
        configure_cells(cells, THREADED_NEURONS, wiring);
        step_frames(state, cells, frames);
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * spikes_read(frames, wiring) * CHANNELS));
    })->UseRealTime()->MinTime(THREAD_ROW_SECONDS);
}

// The N one-thread populations, `kind` "independent" or "lockstep".
void register_neuron_parts(int32_t threads, const std::string& kind)
{
    const std::string label = "neuron_" + kind + "/shared/M1000/C20/N" + std::to_string(threads);
    auto slowest = std::make_shared<SlowestThreadTime>();
    auto barrier = kind == "lockstep" ? std::make_shared<FrameBarrier>(threads) : nullptr;
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const auto share = [&](int64_t part) { return THREADED_NEURONS * part / threads; };
        const int64_t first = share(state.thread_index());
        const int64_t last = share(state.thread_index() + 1);
        const Wiring wiring = neurons_of(draw_wiring(THREADED_NEURONS, false), first, last);
        const std::vector<std::vector<double>>& frames = shared_fibre_frames();
        Run cells(mdx::spikesum::NEURONS.fill_population_slots, neuron_words(last - first, 1));
        configure_cells(cells, last - first, wiring);
        slowest->report(state, step_frames(state, cells, frames, barrier.get()));
        state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * spikes_read(frames, wiring) * CHANNELS));
    })->UseManualTime()->MinTime(THREAD_ROW_SECONDS)->Threads(threads);
}

}  // namespace

void register_circuit_rows(int32_t cores)
{
    for (const bool distinct : {false, true}) {
        register_circuit(1, distinct);
        register_neurons(true, distinct);
        register_neurons(false, distinct);
    }
    register_circuit(4, false);
    register_neuron_threads(1);
    for (int32_t threads = 2; threads <= cores; threads = threads * 2 > cores && threads < cores ? cores : threads * 2) {
        register_neuron_threads(threads);
        register_neuron_parts(threads, "independent");
        register_neuron_parts(threads, "lockstep");
    }
}
