#include "models/population/population.h"

#include <algorithm>
#include <atomic>

#include "models/population/population_state.h"
#include "module/allocator.h"
#include "module/interrupt_request.h"

namespace {

// One frame in two passes over the chunks of instances, each split across
// the population's threads: the first steps every chunk into its
// instances' lists and notes how many values they hold; the second copies
// the lists into the joined output, at offsets summed in between.
// Instances are independent, so which thread steps which changes no bit.
struct Frame {
    Population* population;
    InstanceInput input;
    int64_t chunks_per_poll;  // chunks stepped between two questions of the interrupt request
    std::atomic<bool> grown;
    double* joined;
};

// About INTERRUPT_POLL_STEP samples of fibres between two questions,
// however short the frames; a chunk of neurons asks itself after its own
// few thousand updates, and here once per chunk.
int64_t chunks_per_poll(const Population& population)
{
    if (population.model->input == ModelInput::spike_trains) {
        return 1;
    }
    const int64_t samples = CHUNK_FIBRES * population.model->frame_size(population.instances[0]);
    return std::max<int64_t>(1, INTERRUPT_POLL_STEP / std::max<int64_t>(samples, 1));
}

// The joined output is copied by the threads that stepped the lists when
// it is long, or when it is many lists: each list is values that another
// thread has just written, which the caller would fetch a cache miss or
// more at a time. Short and few, it is copied on the caller's thread,
// which takes less time than waking the workers for it: every round they
// take waits for the slowest of them.
constexpr int64_t SHARED_COPY_VALUES = int64_t{1} << 15;
constexpr int64_t SHARED_COPY_LISTS = 256;

bool copies_on_every_thread(const Population& population, int64_t values)
{
    return values >= SHARED_COPY_VALUES || population.count >= SHARED_COPY_LISTS;
}

// A thread about to step neurons reads the trains of the frame once, in
// order, a line at a time: the merges then find them in its own cache,
// where they would otherwise fetch each train from the cache of the thread
// that checked the frame or from memory, one miss after another (about 3 %
// of a frame's time on 8 and 15 threads). The caller's thread has just
// read them in the check.
void read_trains_ahead(void* context, int64_t part)
{
    constexpr int64_t DOUBLES_PER_LINE = 64 / sizeof(double);
    if (part == 0) {
        return;
    }
    const TrainWiring& wiring = static_cast<Frame*>(context)->population->wiring;
    const double* const end = wiring.train_starts[wiring.trains_read];
    for (const double* line = wiring.train_starts[0]; line < end; line += DOUBLES_PER_LINE) {
        static_cast<void>(*static_cast<const volatile double*>(line));
    }
}

struct InstanceRange {
    int64_t first;
    int64_t last;  // one past
};

InstanceRange instances_of_chunk(const Population& population, int64_t chunk)
{
    return {population.chunk_starts[chunk], population.chunk_starts[chunk + 1]};
}

// The input of the instances from `first` to `last` (one past).
InstanceInput input_of(Population& population, const InstanceInput& input, int64_t first, int64_t last)
{
    if (population.model->input == ModelInput::spike_trains) {
        const int64_t* starts = population.wiring.channel_starts;
        return InstanceInput{input.rates, channel_trains(population.wiring, starts[first], starts[last])};
    }
    return InstanceInput{FibreRates{input.rates.first + first * input.rates.stride, input.rates.stride}, nullptr};
}

// What the frame's input gives the population's instances.
InstanceInput frame_input(Population& population, const double* in)
{
    if (population.model->input == ModelInput::spike_trains) {
        find_trains(population.wiring, in);
        return InstanceInput{FibreRates{nullptr, 0}, nullptr};
    }
    return InstanceInput{FibreRates{in, population.rate_stride}, nullptr};
}

// Once a list could not grow, or an interrupt is requested, the frame is
// abandoned: later chunks are left as they were.
void step_chunk(void* context, int64_t chunk)
{
    auto& frame = *static_cast<Frame*>(context);
    if (!frame.grown || (chunk % frame.chunks_per_poll == 0 && interrupt_requested())) {
        frame.grown = false;
        return;
    }
    Population& population = *frame.population;
    const InstanceRange instances = instances_of_chunk(population, chunk);
    for (int64_t k = instances.first; k < instances.last; ++k) {
        population.lists[k].count = 0;
    }
    if (!population.model->step_instances(population.instances + instances.first,
                                          population.lists + instances.first, instances.last - instances.first,
                                          input_of(population, frame.input, instances.first, instances.last),
                                          population.path)) {
        frame.grown = false;
        return;
    }
    int64_t values = 0;
    for (int64_t k = instances.first; k < instances.last; ++k) {
        values += population.lists[k].count;
    }
    population.chunk_offsets[chunk] = values;
}

void copy_chunk(void* context, int64_t chunk)
{
    auto& frame = *static_cast<Frame*>(context);
    const Population& population = *frame.population;
    const InstanceRange instances = instances_of_chunk(population, chunk);
    double* next = frame.joined + population.chunk_offsets[chunk];
    for (int64_t k = instances.first; k < instances.last; ++k) {
        next = std::copy_n(population.lists[k].values, population.lists[k].count, next);
    }
}

// The chunks of one part's home range (see WorkerPool::for_each_chunk),
// the lists that part stepped: each thread then writes one stretch of the
// joined output, and no two threads write into one cache line of it but
// where their stretches meet.
void copy_home_range(void* context, int64_t part)
{
    auto& frame = *static_cast<Frame*>(context);
    const Population& population = *frame.population;
    const WorkerPool& pool = *population.workers;
    for (int64_t chunk = pool.home_start(population.chunk_count, part);
         chunk < pool.home_start(population.chunk_count, part + 1); ++chunk) {
        copy_chunk(context, chunk);
    }
}

// The first pass: every chunk stepped, across the pool's threads when
// there are any, each of which first reads a neuron frame's trains.
void step_every_chunk(Population& population, Frame& frame)
{
    if (population.workers == nullptr) {
        for (int64_t chunk = 0; chunk < population.chunk_count; ++chunk) {
            step_chunk(&frame, chunk);
        }
        return;
    }
    const bool trains = population.model->input == ModelInput::spike_trains;
    population.workers->for_each_chunk(population.chunk_count, step_chunk, &frame,
                                       trains ? read_trains_ahead : nullptr);
}

// The second pass: every chunk's lists copied into the joined output.
void copy_every_chunk(Population& population, Frame& frame, int64_t values)
{
    if (population.workers != nullptr && copies_on_every_thread(population, values)) {
        population.workers->for_each_chunk(population.workers->parts(), copy_home_range, &frame);
        return;
    }
    for (int64_t chunk = 0; chunk < population.chunk_count; ++chunk) {
        copy_chunk(&frame, chunk);
    }
}

// Turns each chunk's count of values into where its values start in the
// joined list, and returns the total.
int64_t offsets_from_counts(Population& population)
{
    int64_t total = 0;
    for (int64_t chunk = 0; chunk < population.chunk_count; ++chunk) {
        const int64_t values = population.chunk_offsets[chunk];
        population.chunk_offsets[chunk] = total;
        total += values;
    }
    return total;
}

}  // namespace

int32_t population_step(void* instance, double** in, double** out)
{
    Population& population = population_of(instance);
    if (is_single(population)) {
        return population.instance_slots.step(population.instances[0], in, out);
    }
    *out = nullptr;
    Frame frame{&population, frame_input(population, *in), chunks_per_poll(population), {true}, nullptr};
    step_every_chunk(population, frame);
    if (!frame.grown) {
        return 0;
    }
    const int64_t total = offsets_from_counts(population);
    if (total > INT32_MAX) {
        return 0;
    }
    frame.joined = static_cast<double*>(
        core_realloc(nullptr, static_cast<std::size_t>(std::max<int64_t>(total, 1)) * sizeof(double)));
    if (frame.joined == nullptr) {
        return 0;
    }
    copy_every_chunk(population, frame, total);
    *out = frame.joined;
    return static_cast<int32_t>(total);
}
