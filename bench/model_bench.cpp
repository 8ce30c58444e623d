// Speed of the three models per sample or per handled spike, each printed as
// a ratio to the limit kernels measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/driven_model.h"
#include "bench/limit_kernels.h"
#include "models/poissgen/poissgen.h"
#include "models/refgen/refgen.h"
#include "models/spikesum/spikesum.h"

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

void register_generator(const char* name, FillSlots fill_slots, int64_t samples, const std::string& shape,
                        double repetition)
{
    const std::string label = std::string(name) + "/" + shape + "/rep" + std::to_string(int(repetition)) + "/" +
                              std::to_string(samples);
    benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, shape);
        DrivenModel model(fill_slots, "seed=1");
        double repetitions = repetition;
        if (fill_slots == refgen::fill_slots) {
            model.set("Repetition", &repetitions);
        }
        model.begin(static_cast<int32_t>(samples), SAMPLE_RATE);
        int64_t spikes = 0;
        for (auto _ : state) {
            spikes += model.step(rates.data());
        }
        per_sample(state, samples * static_cast<int64_t>(repetition));
        state.counters["values_per_step"] = static_cast<double>(spikes) / state.iterations();
    });
}

// N channels of Poisson input at 2 kHz in all, one frame of 0.1 s; the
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
        DrivenModel model(spikesum::fill_slots, nullptr);
        double count = channels;
        model.set("NumChannels", &count);
        std::vector<double> strength;
        for (int32_t c = 0; c < channels; ++c) {
            strength.push_back(1e-9);
            strength.push_back(shared_time_constant ? 1e-4 : 1e-4 * (1 + c % 7 + 0.001 * c));
        }
        model.set("SynapseStrength", strength.data());
        double dead_time = 0.0;
        model.set("dead_time", &dead_time);
        model.begin(static_cast<int32_t>(duration * SAMPLE_RATE), SAMPLE_RATE);
        for (auto _ : state) {
            benchmark::DoNotOptimize(model.step(input.data()));
        }
        state.SetItemsProcessed(state.iterations() * spikes);
    });
}

// Keeps every run's throughput so that ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("items_per_second");
            if (found != run.counters.end() && run.run_type == Run::RT_Iteration) {
                ns_per_item[run.benchmark_name()] = 1e9 / found->second.value;
            }
        }
    }
    std::map<std::string, double> ns_per_item;
};

std::string frame_of(const std::string& name)
{
    return name.substr(name.rfind('/') + 1);
}

void print_ratios(const std::map<std::string, double>& ns_per_item)
{
    std::printf("\n%-34s %12s %14s %14s\n", "benchmark", "ns/item", "x limit_chain", "x limit_sum");
    for (const auto& [name, ns] : ns_per_item) {
        if (name.rfind("limit_", 0) == 0) {
            continue;
        }
        const std::string frame = frame_of(name);
        const auto chain = ns_per_item.find("limit_chain/" + frame);
        const auto sum = ns_per_item.find("limit_sum/" + frame);
        if (chain != ns_per_item.end() && sum != ns_per_item.end()) {
            std::printf("%-34s %12.3f %14.2f %14.2f\n", name.c_str(), ns, ns / chain->second, ns / sum->second);
        } else {
            std::printf("%-34s %12.3f %14s %14s\n", name.c_str(), ns, "-", "-");
        }
    }
    for (const auto& [name, ns] : ns_per_item) {
        if (name.rfind("limit_", 0) == 0) {
            std::printf("%-34s %12.3f\n", name.c_str(), ns);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (int64_t samples : {int64_t{10000}, int64_t{1000000}}) {
        register_limits(samples);
        for (const char* shape : {"sine", "zero", "1000"}) {
            register_generator("poissgen", poissgen::fill_slots, samples, shape, 1);
            for (double repetition : {1.0, 20.0}) {
                register_generator("refgen", refgen::fill_slots, samples, shape, repetition);
            }
        }
    }
    for (int32_t channels : {1, 10, 100, 1000}) {
        register_spikesum(channels, true);
        register_spikesum(channels, false);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratios(reporter.ns_per_item);
    benchmark::Shutdown();
    return 0;
}
