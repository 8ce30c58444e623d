// Speed of the three models per sample or per handled spike, each printed as
// a ratio to the limit kernels measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/limit_kernels.h"
#include "models/model_table.h"
#include "tests/support/driven_model.h"

namespace {

constexpr double SAMPLE_RATE = 1e5;

std::vector<double> rate_frame(int64_t samples, const std::string& shape)
{
    std::vector<double> rates(static_cast<std::size_t>(samples));
    for (int64_t l = 0; l < samples; ++l) {
        const double t = static_cast<double>(l) / SAMPLE_RATE;
        rates[static_cast<std::size_t>(l)] = shape == "sine" ? 200 + 150 * std::sin(2 * M_PI * 100 * t)
                                           : shape == "zero" ? 0.0
                                                             : 1000.0;
    }
    return rates;
}

void per_sample(benchmark::State& state, int64_t samples_per_iteration)
{
    state.SetItemsProcessed(state.iterations() * samples_per_iteration);
}

void register_limits(int64_t samples)
{
    const std::string suffix = "/" + std::to_string(samples);
    benchmark::RegisterBenchmark(("limit_chain" + suffix).c_str(), [samples](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, "sine");
        for (auto _ : state) {
            benchmark::DoNotOptimize(limit_chain(rates.data(), samples, 1e5 * 3.0));
        }
        per_sample(state, samples);
    });
    benchmark::RegisterBenchmark(("limit_sum" + suffix).c_str(), [samples](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, "sine");
        for (auto _ : state) {
            benchmark::DoNotOptimize(limit_sum(rates.data(), samples));
        }
        per_sample(state, samples);
    });
}

// What mdx_step adds per sample before each step: the input check that
// refuses frames too short or not finite.
void register_input_check(int64_t samples)
{
    benchmark::RegisterBenchmark(("input_check/" + std::to_string(samples)).c_str(), [samples](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, "sine");
        DrivenModel model(poissgen::entry, "seed=1");
        model.begin(static_cast<int32_t>(samples), SAMPLE_RATE);
        for (auto _ : state) {
            benchmark::DoNotOptimize(poissgen::input_check(model.instance(), rates.data(), samples));
        }
        per_sample(state, samples);
    });
}

void register_generator(const ModelEntry& generator, int64_t samples, const std::string& shape, double repetition)
{
    const std::string label = std::string(generator.name) + "/" + shape + "/rep" + std::to_string(int(repetition)) + "/" +
                              std::to_string(samples);
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, shape);
        DrivenModel model(generator, "seed=1");
        if (repetition != 1) {
            model.set("Repetition", {repetition});
        }
        model.begin(static_cast<int32_t>(samples), SAMPLE_RATE);
        int64_t spikes = 0;
        for (auto _ : state) {
            spikes += model.step_unchecked(rates.data());
        }
        per_sample(state, samples * static_cast<int64_t>(repetition));
        // Each train's terminator is not a spike.
        const double spikes_per_step = static_cast<double>(spikes) / state.iterations() - repetition;
        state.counters["spikes_per_sample"] = spikes_per_step / (static_cast<double>(samples) * repetition);
    });
}

// N channels of Poisson input at 20 kHz in all, one frame of 0.1 s; the
// threshold is out of reach so that every input spike is handled.
void register_spikesum(int32_t channels, bool shared_time_constant)
{
    const std::string label = std::string("spikesum/") + (shared_time_constant ? "shared" : "distinct") + "/N" +
                              std::to_string(channels);
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        constexpr double duration = 0.1;
        constexpr double total_rate = 20000.0;
        std::mt19937_64 random(5);
        std::exponential_distribution<double> interval(total_rate / channels);
        std::vector<double> input;
        int64_t spikes = 0;
        for (int32_t c = 0; c < channels; ++c) {
            for (double t = interval(random); t < duration; t += interval(random)) {
                input.push_back(t);
                ++spikes;
            }
            input.push_back(-1.0);
        }
        DrivenModel model(spikesum::entry, nullptr);
        model.set("NumChannels", {static_cast<double>(channels)});
        std::vector<double> strength;
        for (int32_t c = 0; c < channels; ++c) {
            strength.push_back(1e-9);
            strength.push_back(shared_time_constant ? 1e-4 : 1e-4 * (1 + c % 7 + 0.001 * c));
        }
        model.set("SynapseStrength", strength);
        model.set("dead_time", {0.0});
        model.begin(static_cast<int32_t>(duration * SAMPLE_RATE), SAMPLE_RATE);
        for (auto _ : state) {
            benchmark::DoNotOptimize(model.step_unchecked(input.data()));
        }
        state.SetItemsProcessed(state.iterations() * spikes);
        state.counters["channels"] = channels;
    });
}

// What the ratio table needs of one run.
struct Figures {
    double ns_per_item = 0;
    double spikes_per_sample = 0;  // generators
    double channels = 0;           // neuron
};

// Keeps the best repetition of every benchmark, the machines being shared
// and noisy, so that ratios can be printed at the end; the console shows the
// median of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    shown.push_back(run);
                }
                continue;
            }
            if (run.repetitions <= 1) {
                shown.push_back(run);
            }
            const auto items = run.counters.find("items_per_second");
            if (items == run.counters.end()) {
                continue;
            }
            const double ns_per_item = 1e9 / items->second.value;
            const auto known = by_name.find(run.benchmark_name());
            if (known != by_name.end() && known->second.ns_per_item <= ns_per_item) {
                continue;
            }
            Figures& figures = by_name[run.benchmark_name()];
            figures.ns_per_item = ns_per_item;
            figures.spikes_per_sample = counter(run, "spikes_per_sample");
            figures.channels = counter(run, "channels");
        }
        ConsoleReporter::ReportRuns(shown);
    }
    std::map<std::string, Figures> by_name;

private:
    static double counter(const Run& run, const char* name)
    {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : found->second.value;
    }
};

bool starts_with(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}

std::string frame_of(const std::string& name)
{
    return name.substr(name.rfind('/') + 1);
}

const Figures* find(const std::map<std::string, Figures>& by_name, const std::string& name)
{
    const auto found = by_name.find(name);
    return found == by_name.end() ? nullptr : &found->second;
}

// Generators per sample against the limit kernels of the same frame size.
void print_generator_ratios(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-30s %10s %14s %12s %14s\n", "generator", "ns/sample", "x limit_chain", "x limit_sum",
                "spikes/sample");
    for (const auto& [name, figures] : by_name) {
        if (!starts_with(name, "poissgen/") && !starts_with(name, "refgen/")) {
            continue;
        }
        const Figures* chain = find(by_name, "limit_chain/" + frame_of(name));
        const Figures* sum = find(by_name, "limit_sum/" + frame_of(name));
        std::printf("%-30s %10.3f", name.c_str(), figures.ns_per_item);
        if (chain != nullptr && sum != nullptr) {
            std::printf(" %14.2f %12.2f", figures.ns_per_item / chain->ns_per_item,
                        figures.ns_per_item / sum->ns_per_item);
        } else {
            std::printf(" %14s %12s", "-", "-");
        }
        std::printf(" %14.5f\n", figures.spikes_per_sample);
    }
}

// The neuron per handled input spike, and per spike and channel: with one
// exponential per distinct time constant, shared time constants cost less
// per channel than distinct ones.
void print_neuron_costs(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-30s %10s %20s\n", "shot-noise neuron", "ns/spike", "ns/(spike x channel)");
    for (const auto& [name, figures] : by_name) {
        if (starts_with(name, "spikesum/")) {
            std::printf("%-30s %10.2f %20.3f\n", name.c_str(), figures.ns_per_item,
                        figures.ns_per_item / figures.channels);
        }
    }
}

void print_limits(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-30s %10s\n", "limit kernels and checks", "ns/sample");
    for (const auto& [name, figures] : by_name) {
        if (starts_with(name, "limit_") || starts_with(name, "input_check/")) {
            std::printf("%-30s %10.3f\n", name.c_str(), figures.ns_per_item);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (int64_t samples : {int64_t{10000}, int64_t{1000000}}) {
        register_limits(samples);
        register_input_check(samples);
        for (const char* shape : {"sine", "zero", "1000"}) {
            register_generator(poissgen::entry, samples, shape, 1);
            for (double repetition : {1.0, 20.0}) {
                register_generator(refgen::entry, samples, shape, repetition);
            }
        }
    }
    for (int32_t channels : {1, 10, 100, 1000}) {
        register_spikesum(channels, true);
        register_spikesum(channels, false);
    }
    // Defaults first, so that the caller's own flags override them.
    std::vector<char*> arguments{argv[0], const_cast<char*>("--benchmark_repetitions=5"),
                                 const_cast<char*>("--benchmark_min_time=0.1")};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_generator_ratios(reporter.by_name);
    print_neuron_costs(reporter.by_name);
    print_limits(reporter.by_name);
    std::printf("\nEach figure is the best of the repetitions of this run.\n");
    benchmark::Shutdown();
    return 0;
}
