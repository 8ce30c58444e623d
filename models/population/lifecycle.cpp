#include "models/population/population.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "models/common/loader_words.h"
#include "models/population/population_state.h"
#include "module/allocator.h"

namespace {

LoaderOptions options_of(const char* argument)
{
    const LoaderWords words = read_loader_argument(argument);
    // The loader refuses unreadable words before it creates anything; a
    // direct caller gets one instance, a generator's seeded from the clock.
    return words.verdict == WordsVerdict::read ? words.options : LoaderOptions{{SeedVerdict::absent, 0}, 1, 1, 1};
}

int64_t instances_asked(const PopulationModel& model, const LoaderOptions& options)
{
    return model.input == ModelInput::spike_trains ? options.neurons : options.fibres;
}

// Records of threads that write them must not share a cache line, or each
// write takes the line from another core. Blocks from the heap are packed
// and, once the heap has been used a while, in no particular order.
constexpr std::size_t CACHE_LINE = 64;

std::size_t on_whole_lines(std::size_t bytes)
{
    return (bytes + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE;
}

// A zero-filled block of `bytes` that starts on a cache line, or null; the
// block to free is stored in `made`.
void* line_aligned_calloc(std::size_t bytes, void*& made)
{
    made = core_calloc(bytes + CACHE_LINE - 1, 1);
    if (made == nullptr) {
        return nullptr;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(made);
    return reinterpret_cast<void*>((address + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE);
}

// Instance k of a model that draws a stream is made with the seed word of
// instance 1's seed plus k, or none; any other with no argument. With K > 1
// and records that own nothing, each record is moved into one block where
// the instances follow each other on whole cache lines, so that no two
// instances share a line.
bool create_instances(Population& population, const SeedWord& seed)
{
    const std::size_t record_bytes = population.model->record_bytes;
    const std::size_t stride = on_whole_lines(record_bytes);
    char* records = nullptr;
    if (!is_single(population) && record_bytes > 0) {
        records = static_cast<char*>(
            line_aligned_calloc(static_cast<std::size_t>(population.count) * stride, population.records));
        if (records == nullptr) {
            return false;
        }
    }
    const auto create_seeded = population.model->create_seeded;
    for (int64_t k = 0; k < population.count; ++k) {
        const SeedWord own{seed.verdict, seed.word + static_cast<uint64_t>(k)};
        void* const made = create_seeded != nullptr ? create_seeded(own) : population.instance_slots.create(nullptr);
        if (made == nullptr) {
            return false;
        }
        if (records == nullptr) {
            population.instances[k] = made;
        } else {
            population.instances[k] = std::memcpy(records + static_cast<std::size_t>(k) * stride, made, record_bytes);
            std::free(made);
        }
    }
    return true;
}

// A neuron's list starts on a line of its own, since lists of two threads
// on one line pass it between their cores at every spike; the kilobyte of
// a neuron's records dwarfs the line. A fibre's list is most of its memory.
bool start_lists(Population& population)
{
    const auto start = population.model->input == ModelInput::spike_trains ? list_start_on_line : list_start;
    for (int64_t k = 0; k < population.count; ++k) {
        if (!start(population.lists[k])) {
            return false;
        }
    }
    return true;
}

// At most one thread per FIBRES_PER_THREAD fibres, so that each has work of its own.
int64_t threaded_parts(int64_t instances, int32_t threads)
{
    return std::max<int64_t>(1, std::min<int64_t>(threads, instances / FIBRES_PER_THREAD));
}

bool plan_population_chunks(Population& population, int64_t parts)
{
    const int64_t size = population.model->input == ModelInput::spike_trains ? CHUNK_NEURONS : CHUNK_FIBRES;
    population.chunk_count = plan_chunks(population.count, parts, size, nullptr);
    const auto chunks = static_cast<std::size_t>(population.chunk_count);
    population.chunk_starts = static_cast<int64_t*>(core_calloc(chunks + 1, sizeof(int64_t)));
    population.chunk_offsets = static_cast<int64_t*>(core_calloc(chunks, sizeof(int64_t)));
    if (population.chunk_starts == nullptr || population.chunk_offsets == nullptr) {
        return false;
    }
    plan_chunks(population.count, parts, size, population.chunk_starts);
    return true;
}

}  // namespace

void* population_create(const PopulationModel& model, const char* argument)
{
    const LoaderOptions options = options_of(argument);
    const int64_t count = instances_asked(model, options);
    auto* population = static_cast<Population*>(core_calloc(1, sizeof(Population)));
    if (population == nullptr) {
        return nullptr;
    }
    population->model = &model;
    model.fill_slots(&population->instance_slots);
    population->count = count;
    population->path = best_lane_path();
    population->instances = static_cast<void**>(core_calloc(static_cast<std::size_t>(count), sizeof(void*)));
    // Chunks begin on multiples of four instances: with the lists starting
    // on a line, no line holds lists of two chunks.
    static_assert(4 * sizeof(SpikeBlock) % CACHE_LINE == 0, "four lists fill whole cache lines");
    population->lists = static_cast<SpikeBlock*>(
        line_aligned_calloc(static_cast<std::size_t>(count) * sizeof(SpikeBlock), population->lists_block));
    const int64_t parts = threaded_parts(count, options.threads);
    bool made = population->instances != nullptr && population->lists != nullptr
                && plan_population_chunks(*population, parts) && create_instances(*population, options.seed)
                && (is_single(*population) || start_lists(*population))
                && (model.input == ModelInput::rate_samples || wire_channels(*population));
    if (made && parts > 1) {
        population->workers = WorkerPool::start(static_cast<int>(parts)).release();
        made = population->workers != nullptr;
    }
    if (!made) {
        population_destroy(population);
        return nullptr;
    }
    note_readiness(*population);
    return population;
}

int32_t population_destroy(void* instance)
{
    if (instance == nullptr) {
        return 0;
    }
    Population& population = population_of(instance);
    delete population.workers;
    // Records moved into one block are freed with it, below.
    if (population.records == nullptr && population.instances != nullptr) {
        for (int64_t k = 0; k < population.count; ++k) {
            population.instance_slots.destroy(population.instances[k]);
        }
    }
    for (int64_t k = 0; population.lists != nullptr && k < population.count; ++k) {
        std::free(population.lists[k].values);
    }
    release_wiring(population.wiring);
    std::free(population.instances);
    std::free(population.records);
    std::free(population.lists_block);
    std::free(population.chunk_starts);
    std::free(population.chunk_offsets);
    std::free(instance);
    return 0;
}

namespace {

// A lane block reads the frame size, the sample period and the number of
// trains of its first fibre for all of its fibres: a fibre runs in a block
// only where these are its own.
bool shares_the_frame(const PopulationModel& model, const void* fibre, const void* first)
{
    const RateFrameOutput own = model.frame_output(fibre);
    const RateFrameOutput shared = model.frame_output(first);
    return model.frame_size(fibre) == model.frame_size(first) && own.sample_period == shared.sample_period
           && own.trains == shared.trains;
}

bool can_run(const PopulationModel& model, const void* instance, const void* first)
{
    return model.input_check(instance, nullptr, 0).status != INPUT_NOT_STARTED
           && (model.input != ModelInput::rate_samples || shares_the_frame(model, instance, first));
}

}  // namespace

int32_t population_begin(void* instance, int32_t frame_size, double sample_rate)
{
    Population& population = population_of(instance);
    int32_t first_result = 0;
    for (int64_t k = 0; k < population.count; ++k) {
        const int32_t result = population.instance_slots.begin(population.instances[k], frame_size, sample_rate);
        first_result = k == 0 ? result : first_result;
    }
    population.unstarted = 0;
    for (int64_t k = 0; k < population.count && population.unstarted == 0; ++k) {
        if (!can_run(*population.model, population.instances[k], population.instances[0])) {
            population.unstarted = k + 1;
        }
    }
    note_readiness(population);
    return population.unstarted == 0 ? first_result : 0;
}

int32_t population_finish(void* instance)
{
    Population& population = population_of(instance);
    for (int64_t k = 0; k < population.count; ++k) {
        population.instance_slots.finish(population.instances[k]);
    }
    note_readiness(population);
    return 0;
}
