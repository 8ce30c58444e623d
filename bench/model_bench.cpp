// Speed of the three models per sample or per handled spike, and of the
// generators' populations per sample and fibre, each printed as a ratio to
// the limit kernels measured in the same run. Repetitions run interleaved,
// one round after another, and every ratio is the median of the ratios of
// the rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/circuit_rows.h"
#include "bench/floors.h"
#include "bench/limit_kernels.h"
#include "bench/slowest_thread.h"
#include "models/model_table.h"
#include "models/population/population_model.h"
#include "models/population/population.h"
#include "models/population/population_seam.h"
#include "module/build_descriptor.h"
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

// Wall-clock time for every benchmark, so that a step split across threads
// and one on a single thread are measured alike.
template <typename Body>
void register_timed(const std::string& name, Body body, double min_seconds = 0)
{
    benchmark::internal::Benchmark* timed = benchmark::RegisterBenchmark(name.c_str(), body)->UseRealTime();
    if (min_seconds > 0) {
        timed->MinTime(min_seconds);
    }
}

void per_sample(benchmark::State& state, int64_t samples_per_iteration)
{
    state.SetItemsProcessed(state.iterations() * samples_per_iteration);
}

void register_limits(int64_t samples)
{
    const std::string suffix = "/" + std::to_string(samples);
    register_timed("limit_chain" + suffix, [samples](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, "sine");
        for (auto _ : state) {
            benchmark::DoNotOptimize(limit_chain(rates.data(), samples, 1e5 * 3.0));
        }
        per_sample(state, samples);
    });
    register_timed("limit_sum" + suffix, [samples](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, "sine");
        for (auto _ : state) {
            benchmark::DoNotOptimize(limit_sum(rates.data(), samples));
        }
        per_sample(state, samples);
    });
}

// The rate 200 + 150 sin(2 pi 100 t) for every fibre, or, one column per
// fibre, the same with a phase of its own; or a rate of zero.
std::vector<double> population_rates(int64_t samples, int64_t fibres, bool shared, bool zero = false)
{
    const int64_t columns = shared ? 1 : fibres;
    std::vector<double> rates(static_cast<std::size_t>(samples * columns));
    for (int64_t k = 0; k < columns && !zero; ++k) {
        for (int64_t l = 0; l < samples; ++l) {
            const double t = static_cast<double>(l) / SAMPLE_RATE + 1e-4 * static_cast<double>(k);
            rates[static_cast<std::size_t>(k * samples + l)] = 200 + 150 * std::sin(2 * M_PI * 100 * t);
        }
    }
    return rates;
}

// The fibre counts of the rows of each lane path.
constexpr int64_t LANE_ROW_FIBRES[] = {16, 64, 1000};

// The lanes' floors over frames of `samples`, per sample and lane, for
// every width this processor runs, and the memory floor of K rate columns:
// reading them once.
constexpr LanePath PATHS[] = {LanePath::scalar, LanePath::avx2, LanePath::avx512};
constexpr int FLOOR_LANES[] = {16, 32, 64};

void register_floors(int64_t samples)
{
    const std::string frame = "/" + std::to_string(samples);
    for (const LanePath path : PATHS) {
        const LaneFloors floors = floors_of(path);
        if (!lane_path_runs(path) || floors.chains == nullptr) {
            continue;
        }
        for (const int lanes : FLOOR_LANES) {
            const std::string width = std::string(lane_path_name(path)) + "/K" + std::to_string(lanes);
            register_timed("floor/chains/" + width + frame, [=](benchmark::State& state) {
                const std::vector<double> rates = rate_frame(samples, "sine");
                for (auto _ : state) {
                    benchmark::DoNotOptimize(floors.chains(lanes, rates.data(), samples, 1e12));
                }
                per_sample(state, samples * lanes);
            });
            register_timed("floor/refractory/" + width + frame, [=](benchmark::State& state) {
                const std::vector<double> rates = rate_frame(samples, "sine");
                const double period = 1 / SAMPLE_RATE;
                for (auto _ : state) {
                    benchmark::DoNotOptimize(floors.refractory(lanes, rates.data(), samples, 1e12,
                                                               std::exp(-period / 0.001), std::exp(-period / 0.0125),
                                                               period));
                }
                per_sample(state, samples * lanes);
            });
        }
    }
    for (const int64_t columns : LANE_ROW_FIBRES) {
        register_timed("floor/columns/K" + std::to_string(columns) + frame, [=](benchmark::State& state) {
            const std::vector<double> rates = population_rates(samples, columns, false);
            for (auto _ : state) {
                benchmark::DoNotOptimize(limit_sum(rates.data(), samples * columns));
            }
            per_sample(state, samples * columns);
        });
    }
}

// What mdx_step adds per sample before each step: the input check that
// refuses frames too short or not finite.
void register_input_check(int64_t samples)
{
    register_timed("input_check/" + std::to_string(samples), [samples](benchmark::State& state) {
        const std::vector<double> rates = rate_frame(samples, "sine");
        DrivenModel model(mdx::poissgen::entry, "seed=1");
        model.begin(static_cast<int32_t>(samples), SAMPLE_RATE);
        for (auto _ : state) {
            benchmark::DoNotOptimize(mdx::poissgen::input_check(model.instance(), rates.data(), samples));
        }
        per_sample(state, samples);
    });
}

void register_generator(const ModelEntry& generator, int64_t samples, const std::string& shape, double repetition)
{
    const std::string label = std::string(generator.name) + "/" + shape + "/rep" + std::to_string(int(repetition)) + "/" +
                              std::to_string(samples);
    register_timed(label, [=](benchmark::State& state) {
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
    register_timed(label, [=](benchmark::State& state) {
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
        DrivenModel model(mdx::spikesum::entry, nullptr);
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

// One generator of `fibres` fibres, built as the loaders build it.
class PopulationRun {
public:
    PopulationRun(const ModelEntry& generator, int64_t fibres, int32_t threads)
    {
        const std::string words =
            "seed=1 fibres=" + std::to_string(fibres) + " threads=" + std::to_string(threads);
        descriptor_ = build_descriptor(generator.population->fill_population_slots, words.c_str());
    }
    ~PopulationRun() { release_descriptor(descriptor_); }
    PopulationRun(const PopulationRun&) = delete;
    PopulationRun& operator=(const PopulationRun&) = delete;

    void begin(int32_t frame_size, int64_t rate_columns)
    {
        descriptor_->begin(descriptor_->instance, frame_size, SAMPLE_RATE);
        population_input_shape(descriptor_->instance, frame_size, rate_columns);
    }
    void use_path(LanePath path) { population_use_path(descriptor_->instance, path); }
    // One frame; returns the step's count and frees its block.
    int32_t step(const double* rates)
    {
        double* in = const_cast<double*>(rates);
        double* out = nullptr;
        const int32_t count = descriptor_->step(descriptor_->instance, &in, &out);
        std::free(out);
        return count;
    }

private:
    ModuleDescriptor* descriptor_;
};

// The work that threads split: 1000 fibres, frames of 1e4 samples, shared
// rates. Its rows run longer than the others: a core of a shared machine
// held up for a few milliseconds shows in a short window, and is a smaller
// part of a longer one.
constexpr int64_t THREADED_FIBRES = 1000;
constexpr int64_t THREADED_SAMPLES = 10000;
constexpr double THREADED_SECONDS = 0.3;

// Steps the run over the same frame for as long as the benchmark asks, and
// counts the spikes a sample gives beside the time per sample.
void time_steps(benchmark::State& state, PopulationRun& run, const std::vector<double>& rates, int64_t samples,
                int64_t fibres)
{
    int64_t values = 0;
    for (auto _ : state) {
        values += run.step(rates.data());
    }
    per_sample(state, samples * fibres);
    const double spikes_per_step = static_cast<double>(values) / state.iterations() - static_cast<double>(fibres);
    state.counters["spikes_per_sample"] = spikes_per_step / static_cast<double>(samples * fibres);
}

// 2, 4, 8, ... and the machine's own core count, the last row.
std::vector<int32_t> thread_counts()
{
    const int32_t cores = static_cast<int32_t>(std::max(2u, std::thread::hardware_concurrency()));
    std::vector<int32_t> counts;
    for (int32_t threads = 2; threads < cores; threads *= 2) {
        counts.push_back(threads);
    }
    counts.push_back(cores);
    return counts;
}

void register_population(const ModelEntry& generator, int64_t fibres, bool shared, int64_t samples, int32_t threads)
{
    const std::string label = (threads == 1 ? std::string("population/") : std::string("threads/")) + generator.name +
                              (shared ? "/shared" : "/per_fibre") + "/K" + std::to_string(fibres) +
                              (threads == 1 ? "" : "/N" + std::to_string(threads)) + "/" + std::to_string(samples);
    const bool threaded_work = fibres == THREADED_FIBRES && shared && samples == THREADED_SAMPLES;
    register_timed(label, [=](benchmark::State& state) {
        const std::vector<double> rates = population_rates(samples, fibres, shared);
        PopulationRun run(generator, fibres, threads);
        run.begin(static_cast<int32_t>(samples), shared ? 1 : fibres);
        time_steps(state, run, rates, samples, fibres);
    }, threaded_work ? THREADED_SECONDS : 0);
}

// A population on one lane path, over frames of 1e4 samples of the shared
// rate, the shared rate of zero (no spike: the lanes' own path alone) or a
// column of rates per fibre.
constexpr int64_t LANE_ROW_SAMPLES = 10000;
const char* const LANE_ROW_RATES[] = {"zero", "shared", "per_fibre"};

void register_lanes(const ModelEntry& generator, LanePath path, int64_t fibres, const std::string& rates_kind)
{
    const std::string label = std::string("lanes/") + generator.name + "/" + rates_kind + "/K" +
                              std::to_string(fibres) + "/" + lane_path_name(path) + "/" +
                              std::to_string(LANE_ROW_SAMPLES);
    register_timed(label, [=, &generator](benchmark::State& state) {
        const bool shared = rates_kind != "per_fibre";
        const std::vector<double> rates = population_rates(LANE_ROW_SAMPLES, fibres, shared, rates_kind == "zero");
        PopulationRun run(generator, fibres, 1);
        run.use_path(path);
        run.begin(static_cast<int32_t>(LANE_ROW_SAMPLES), shared ? 1 : fibres);
        time_steps(state, run, rates, LANE_ROW_SAMPLES, fibres);
    });
}

// What the machine gives the threaded work with no pool at all: N threads,
// each with a one-thread population of its 1/N of the fibres, sharing
// nothing but the start and the end of a run, timed until the slowest ends.
void register_independent(const ModelEntry& generator, int32_t threads)
{
    const std::string label = std::string("independent/") + generator.name + "/shared/K" +
                              std::to_string(THREADED_FIBRES) + "/N" + std::to_string(threads) + "/" +
                              std::to_string(THREADED_SAMPLES);
    auto slowest = std::make_shared<SlowestThreadTime>();
    benchmark::RegisterBenchmark(label.c_str(),
                                 [&generator, threads, slowest](benchmark::State& state) {
                                     const int64_t part = state.thread_index();
                                     const int64_t fibres = THREADED_FIBRES * (part + 1) / threads -
                                                            THREADED_FIBRES * part / threads;
                                     const std::vector<double> rates = population_rates(THREADED_SAMPLES, 1, true);
                                     PopulationRun run(generator, fibres, 1);
                                     run.begin(static_cast<int32_t>(THREADED_SAMPLES), 1);
                                     FirstIterationClock clock;
                                     for (auto _ : state) {
                                         clock.tick();
                                         run.step(rates.data());
                                     }
                                     slowest->report(state, clock.seconds());
                                     per_sample(state, THREADED_SAMPLES * fibres);
                                 })
        ->UseManualTime()
        ->MinTime(THREADED_SECONDS)
        ->Threads(threads);
}

// What the ratio tables need of one benchmark: its time in every round.
struct Figures {
    std::vector<double> ns_per_item;  // by round
    double spikes_per_sample = 0;     // generators
    double channels = 0;              // neuron
};

// Keeps every round of every benchmark, so that ratios can be taken round by
// round at the end. A round is one pass over all benchmarks, so the figures
// of one round were measured minutes apart at most.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override
    {
        if (round_ == 0) {
            return ConsoleReporter::ReportContext(context);
        }
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto items = run.counters.find("items_per_second");
            if (run.run_type == Run::RT_Aggregate || items == run.counters.end()) {
                continue;
            }
            Figures& figures = by_name[name_of(run)];
            figures.ns_per_item.resize(round_ + 1, NAN);
            figures.ns_per_item[round_] = 1e9 / items->second.value;
            figures.spikes_per_sample = counter(run, "spikes_per_sample");
            figures.channels = counter(run, "channels");
        }
    }

    void end_round()
    {
        ++round_;
        std::fprintf(stderr, "round %zu done\n", round_);
    }

    std::map<std::string, Figures> by_name;

private:
    static double counter(const Run& run, const char* name)
    {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : found->second.value;
    }
    // The name as registered, without what the library appends to it
    // ("/min_time:0.300", "/real_time").
    static std::string name_of(const Run& run) { return run.run_name.function_name; }
    std::size_t round_ = 0;
};

double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

double median_time(const Figures& figures)
{
    return median(figures.ns_per_item);
}

// The median over the rounds of a's time over b's in the same round.
double median_ratio(const Figures& a, const Figures& b)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < a.ns_per_item.size() && round < b.ns_per_item.size(); ++round) {
        ratios.push_back(a.ns_per_item[round] / b.ns_per_item[round]);
    }
    return median(ratios);
}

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
        std::printf("%-30s %10.3f", name.c_str(), median_time(figures));
        if (chain != nullptr && sum != nullptr) {
            std::printf(" %14.2f %12.2f", median_ratio(figures, *chain), median_ratio(figures, *sum));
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
            std::printf("%-30s %10.2f %20.3f\n", name.c_str(), median_time(figures),
                        median_time(figures) / figures.channels);
        }
    }
}

void print_limits(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-30s %10s\n", "limit kernels and checks", "ns/sample");
    for (const auto& [name, figures] : by_name) {
        if (starts_with(name, "limit_") || starts_with(name, "input_check/") || starts_with(name, "floor/")) {
            std::printf("%-30s %10.3f\n", name.c_str(), median_time(figures));
        }
    }
}

// Populations per sample and fibre, against the single-chain limit kernel
// of the same frame size: "limit_chain / this" is how many times faster.
void print_population_ratios(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-38s %16s %16s %14s\n", "population", "ns/sample/fibre", "limit_chain/this", "spikes/sample");
    for (const auto& [name, figures] : by_name) {
        if (!starts_with(name, "population/")) {
            continue;
        }
        const Figures* chain = find(by_name, "limit_chain/" + frame_of(name));
        std::printf("%-38s %16.3f %16.2f %14.5f\n", name.c_str(), median_time(figures),
                    chain == nullptr ? NAN : 1.0 / median_ratio(figures, *chain), figures.spikes_per_sample);
    }
}

// The floor each lane row is judged against: the fastest of the floors of
// the row's width with no more lanes than the row has fibres, K chains of
// the Poisson rule or K live refractory lanes over the shared rates; the
// memory floor of the K columns over rates per fibre.
std::string floor_of_lane_row(const std::map<std::string, Figures>& by_name, const std::string& name)
{
    // lanes/<model>/<rates>/K<k>/<path>/<frame>
    std::vector<std::string> parts;
    for (std::size_t from = 0, to = 0; to != std::string::npos; from = to + 1) {
        to = name.find('/', from);
        parts.push_back(name.substr(from, to == std::string::npos ? std::string::npos : to - from));
    }
    const int64_t fibres = std::atoll(parts[3].c_str() + 1);
    const std::string frame = "/" + parts[5];
    if (parts[2] == "per_fibre") {
        return "floor/columns/K" + std::to_string(fibres) + frame;
    }
    const std::string kind = parts[1] == "poissgen" ? "floor/chains/" : "floor/refractory/";
    std::string fastest;
    double fastest_time = HUGE_VAL;
    for (const int lanes : FLOOR_LANES) {
        const std::string floor = kind + parts[4] + "/K" + std::to_string(lanes) + frame;
        const Figures* figures = find(by_name, floor);
        if (lanes <= fibres && figures != nullptr && median_time(*figures) < fastest_time) {
            fastest = floor;
            fastest_time = median_time(*figures);
        }
    }
    return fastest;
}

// Populations on each lane path against their floors, round by round.
void print_lane_ratios(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-38s %16s %-30s %8s %14s\n", "lanes", "ns/sample/fibre", "floor", "x floor", "spikes/sample");
    for (const auto& [name, figures] : by_name) {
        if (!starts_with(name, "lanes/")) {
            continue;
        }
        const std::string floor_name = floor_of_lane_row(by_name, name);
        const Figures* floor = find(by_name, floor_name);
        std::printf("%-38s %16.3f %-30s %8.2f %14.5f\n", name.c_str(), median_time(figures), floor_name.c_str(),
                    floor == nullptr ? NAN : median_ratio(figures, *floor), figures.spikes_per_sample);
    }
    std::printf("floor/chains: K chains of the Poisson rule (compare, subtract) in the lanes' width;\n"
                "floor/refractory: K live refractory lanes (two decays, the drive, the subtraction, the time);\n"
                "each row against the fastest of K = 16, 32, 64 up to its fibres;\n"
                "floor/columns: reading the K rate columns once.\n");
}

// A step split across N threads against the same population on one.
void print_thread_speedups(const std::map<std::string, Figures>& by_name)
{
    // threads/<model>/<rates>/K<k>/N<n>/<frame>, by model and then by n.
    struct Row {
        std::string work;  // the name without /N<n>
        double threads;
        const std::string* name;
        const Figures* figures;
    };
    std::vector<Row> rows;
    for (const auto& [name, figures] : by_name) {
        if (starts_with(name, "threads/")) {
            const std::size_t threads_at = name.rfind("/N");
            const std::string work = name.substr(8, threads_at - 8) + name.substr(name.find('/', threads_at + 1));
            rows.push_back({work, std::atof(name.c_str() + threads_at + 2), &name, &figures});
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return std::tie(a.work, a.threads) < std::tie(b.work, b.threads); });
    std::printf("\n%-38s %16s %16s %14s %14s %14s\n", "threads", "ns/sample/fibre", "x one thread", "per thread",
                "independent", "x independent");
    for (const Row& row : rows) {
        const Figures* single = find(by_name, "population/" + row.work);
        const Figures* independent = find(by_name, "independent" + row.name->substr(7));
        const double speedup = single == nullptr ? NAN : 1.0 / median_ratio(*row.figures, *single);
        const double ceiling = single == nullptr || independent == nullptr ? NAN
                                                                           : 1.0 / median_ratio(*independent, *single);
        const double of_ceiling = independent == nullptr ? NAN : 1.0 / median_ratio(*row.figures, *independent);
        std::printf("%-38s %16.3f %16.2f %14.2f %14.2f %14.2f\n", row.name->c_str(), median_time(*row.figures),
                    speedup, speedup / row.threads, ceiling / row.threads, of_ceiling);
    }
    std::printf("independent: the same per thread for N threads that each step a one-thread population of\n"
                "their 1/N of the fibres and share nothing, timed until the slowest ends; x independent: the\n"
                "pool's speed over theirs.\n");
}

// The circuit per simulated second, the neurons per input spike and
// channel, and the neuron population's threads against the independent
// ceiling of the same thread count.
void print_circuit_rows(const std::map<std::string, Figures>& by_name)
{
    std::printf("\n%-44s %14s\n", "circuit (1000 fibres, 100 cells of 20)", "s per sim. s");
    for (const auto& [name, figures] : by_name) {
        if (starts_with(name, "circuit/")) {
            std::printf("%-44s %14.4f\n", name.c_str(), median_time(figures) * 1e5 * 1e-9);
        }
    }
    std::printf("\n%-44s %20s\n", "neurons", "ns/(spike x channel)");
    for (const auto& [name, figures] : by_name) {
        if (starts_with(name, "neurons/")) {
            std::printf("%-44s %20.3f\n", name.c_str(), median_time(figures));
        }
    }
    const Figures* one = find(by_name, "neuron_threads/shared/M1000/C20/N1");
    std::printf("\n%-44s %14s %14s %14s %14s %14s\n", "neuron threads", "x one thread", "independent", "x independent",
                "lockstep", "x lockstep");
    for (const auto& [name, figures] : by_name) {
        if (!starts_with(name, "neuron_threads/") || one == nullptr) {
            continue;
        }
        // A ceiling's speed over one thread, and the pool's over the ceiling.
        const auto against = [&](const char* ceiling_kind) {
            const Figures* ceiling = find(by_name, ceiling_kind + name.substr(std::string("neuron_threads").size()));
            return ceiling == nullptr ? std::pair<double, double>{NAN, NAN}
                                      : std::pair<double, double>{1.0 / median_ratio(*ceiling, *one),
                                                                  1.0 / median_ratio(figures, *ceiling)};
        };
        const auto [independent, of_independent] = against("neuron_independent");
        const auto [lockstep, of_lockstep] = against("neuron_lockstep");
        std::printf("%-44s %14.2f %14.2f %14.2f %14.2f %14.2f\n", name.c_str(), 1.0 / median_ratio(figures, *one),
                    independent, of_independent, lockstep, of_lockstep);
    }
    std::printf("independent: N threads that each step a one-thread population of their 1/N of the neurons\n"
                "and share nothing, timed until the slowest ends; lockstep: the same, meeting at the end of\n"
                "every frame.\n");
}

// The median of every benchmark in the layout of Google Benchmark's JSON
// output, for bench/octave_bench.m.
void write_medians(const std::map<std::string, Figures>& by_name, const char* path)
{
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return;
    }
    std::fprintf(file, "{\"benchmarks\": [");
    const char* separator = "";
    for (const auto& [name, figures] : by_name) {
        std::fprintf(file, "%s\n  {\"name\": \"%s\", \"run_type\": \"iteration\", \"items_per_second\": %.6e}",
                     separator, name.c_str(), 1e9 / median_time(figures));
        separator = ",";
    }
    std::fprintf(file, "\n]}\n");
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv)
{
    register_limits(1000);
    for (int64_t samples : {int64_t{10000}, int64_t{1000000}}) {
        register_limits(samples);
        register_input_check(samples);
        for (const char* shape : {"sine", "zero", "1000"}) {
            register_generator(mdx::poissgen::entry, samples, shape, 1);
            for (double repetition : {1.0, 20.0}) {
                register_generator(mdx::refgen::entry, samples, shape, repetition);
            }
        }
    }
    register_floors(LANE_ROW_SAMPLES);
    for (const ModelEntry* generator : {&mdx::poissgen::entry, &mdx::refgen::entry}) {
        for (const LanePath path : PATHS) {
            if (!lane_path_runs(path)) {
                continue;
            }
            for (const int64_t fibres : LANE_ROW_FIBRES) {
                for (const char* rates_kind : LANE_ROW_RATES) {
                    register_lanes(*generator, path, fibres, rates_kind);
                }
            }
        }
    }
    for (int32_t channels : {1, 10, 100, 1000}) {
        register_spikesum(channels, true);
        register_spikesum(channels, false);
    }
    for (const ModelEntry* generator : {&mdx::poissgen::entry, &mdx::refgen::entry}) {
        for (int64_t fibres : {1, 4, 16, 64, 1000}) {
            for (const bool shared : {true, false}) {
                for (int64_t samples : {int64_t{1000}, int64_t{10000}}) {
                    register_population(*generator, fibres, shared, samples, 1);
                }
            }
        }
        for (int32_t threads : thread_counts()) {
            register_population(*generator, THREADED_FIBRES, true, THREADED_SAMPLES, threads);
            register_independent(*generator, threads);
        }
    }
    register_circuit_rows(static_cast<int32_t>(std::max(2u, std::thread::hardware_concurrency())));
    // Our own flags, then Google Benchmark's, with defaults first so that
    // the caller's flags override them.
    int rounds = 7;
    const char* medians_out = nullptr;
    std::vector<char*> arguments{argv[0], const_cast<char*>("--benchmark_min_time=0.05")};
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument.rfind("--rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(argv[k] + 9));
        } else if (argument.rfind("--medians_out=", 0) == 0) {
            medians_out = argv[k] + 14;
        } else {
            arguments.push_back(argv[k]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    for (int round = 0; round < rounds; ++round) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.end_round();
    }
    print_generator_ratios(reporter.by_name);
    print_neuron_costs(reporter.by_name);
    print_population_ratios(reporter.by_name);
    print_lane_ratios(reporter.by_name);
    print_thread_speedups(reporter.by_name);
    print_circuit_rows(reporter.by_name);
    print_limits(reporter.by_name);
    std::printf("\nLane paths this processor runs:");
    for (const LanePath path : PATHS) {
        if (lane_path_runs(path)) {
            std::printf(" %s", lane_path_name(path));
        }
    }
    std::printf("; populations take %s.\n", lane_path_name(best_lane_path()));
    std::printf("Times are medians of the %d rounds of this run; ratios are medians of the ratios round by round.\n",
                rounds);
    if (medians_out != nullptr) {
        write_medians(reporter.by_name, medians_out);
    }
    benchmark::Shutdown();
    return 0;
}
