/*
 * Runs K fibres of one model behind the slot interface of a single generator. Creation makes the
 * fibres, their spike lists and, when more than one part has work, a pool of threads. A step
 * empties the lists, lets the parts take chunks of fibres from a shared counter, and joins the
 * lists in fibre order, so the output does not depend on which thread stepped what. The input
 * shape sets rate_stride, which both the input check and the step read, so it must be fixed before
 * either. With one fibre, stepping goes straight to the model's own slot.
 */
#include "models/population/population.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "models/common/loader_words.h"
#include "models/population/population_state.h"
#include "module/allocator.h"

namespace {

// Fibres a thread takes at a time: whole lane blocks of every path, and
// enough of them to make taking a chunk cheap against stepping it.
constexpr int64_t CHUNK_FIBRES = 64;

Population& population_of(void* instance)
{
    return *static_cast<Population*>(instance);
}

const Population& population_of(const void* instance)
{
    return *static_cast<const Population*>(instance);
}

bool is_single(const Population& population)
{
    return population.count == 1;
}

LoaderOptions options_of(const char* argument)
{
    const LoaderWords words = read_loader_argument(argument);
    // The loader refuses unreadable words before it creates anything; a
    // direct caller gets one fibre seeded from the clock.
    return words.verdict == WordsVerdict::read ? words.options : LoaderOptions{{SeedVerdict::absent, 0}, 1, 1};
}

// Fibre k's argument: the seed word of fibre 1's seed plus k, or none.
bool create_fibres(Population& population, const SeedWord& seed)
{
    for (int64_t k = 0; k < population.count; ++k) {
        // Room for the longest seed: "seed=" takes 5 characters, a 64-bit number at most 20, and
        // the terminator 1, so 26 of the 32. The sum is unsigned and wraps: after a seed of 2^64 -
        // 1, the next fibre gets "seed=0".
        char argument[32];
        if (seed.verdict == SeedVerdict::given) {
            std::snprintf(argument, sizeof argument, "seed=%llu",
                          static_cast<unsigned long long>(seed.word + static_cast<uint64_t>(k)));
        }
        population.fibres[k] = population.fibre_slots.create(seed.verdict == SeedVerdict::given ? argument : nullptr);
        if (population.fibres[k] == nullptr) {
            return false;
        }
    }
    return true;
}

bool start_lists(Population& population)
{
    for (int64_t k = 0; k < population.count; ++k) {
        if (!block_start(population.lists[k])) {
            return false;
        }
    }
    return true;
}

// Whole chunks of fibres, so that no thread waits long for a slow one.
int64_t chunks_of(int64_t fibres)
{
    // Rounds up, so a last, partly filled chunk counts too: 200 fibres give (200 + 63) / 64 = 4
    // chunks, the last with 8 fibres.
    return (fibres + CHUNK_FIBRES - 1) / CHUNK_FIBRES;
}

// More parts than chunks would leave some with nothing to take: 200 fibres and 8 threads give 4
// parts, and up to 64 fibres give one part, for which no pool is started.
int64_t threaded_parts(int64_t fibres, int32_t threads)
{
    return std::min<int64_t>(threads, chunks_of(fibres));
}

// One step: every part takes the next chunk of fibres that no part has
// taken, until none is left, and steps it into the chunk's lists. Fibres
// are independent, so which thread steps which changes no bit.
struct SteppedChunks {
    Population* population;
    FibreRates rates;
    // The next chunk nobody has taken. It may run past the number of chunks, since each part that
    // finds none left has still raised it once.
    std::atomic<int64_t> next_chunk;
    // Turns false when a list could not grow, and stays false for the rest of the step.
    std::atomic<bool> grown;
};

// Run by each part at the same time on the same context. The part's number is not needed, because
// the shared counter hands out the work.
void step_chunks(void* context, int)
{
    auto& stepped = *static_cast<SteppedChunks*>(context);
    Population& population = *stepped.population;
    const int64_t chunks = chunks_of(population.count);
    // The atomic increment gives each index to one part only, so no two parts touch the same fibre
    // or list. Once grown is false no further chunk is stepped, but chunks already under way in
    // other parts run to their end.
    for (int64_t chunk = stepped.next_chunk++; chunk < chunks && stepped.grown; chunk = stepped.next_chunk++) {
        const int64_t first = chunk * CHUNK_FIBRES;
        const int64_t last = std::min(population.count, first + CHUNK_FIBRES);
        // The kernels count fibres from 0 within a call, so the rates must start at the chunk's
        // own first column. With a stride of 100, chunk 2 begins at fibre index 128 and reads from
        // offset 12800; with a stride of 0 every chunk reads the shared column.
        const FibreRates rates{stepped.rates.first + first * stepped.rates.stride, stepped.rates.stride};
        if (!population.model->step_fibres(population.fibres + first, population.lists + first, last - first, rates,
                                           population.path)) {
            stepped.grown = false;
        }
    }
}

bool step_every_fibre(Population& population, FibreRates rates)
{
    // Lives on this stack frame, so the run must be over in every part before this function
    // returns.
    SteppedChunks stepped{&population, rates, {0}, {true}};
    if (population.workers == nullptr) {
        step_chunks(&stepped, 0);
    } else {
        population.workers->run(step_chunks, &stepped);
    }
    return stepped.grown;
}

// The fibres' lists one after another in a new module-made block, or null
// when it cannot be made or would hold more than a count can say.
double* joined_lists(const Population& population, int32_t& count)
{
    // Summed in 64 bits, so that many long lists cannot overflow before the limit is tested.
    int64_t total = 0;
    for (int64_t k = 0; k < population.count; ++k) {
        total += population.lists[k].count;
    }
    if (total > INT32_MAX) {
        return nullptr;
    }
    // At least one double is asked for, so that a frame without any values still gets a block and
    // null keeps meaning failure.
    auto* joined = static_cast<double*>(core_realloc(nullptr, static_cast<std::size_t>(std::max<int64_t>(total, 1))
                                                                  * sizeof(double)));
    if (joined == nullptr) {
        return nullptr;
    }
    double* next = joined;
    for (int64_t k = 0; k < population.count; ++k) {
        next = std::copy_n(population.lists[k].values, population.lists[k].count, next);
    }
    count = static_cast<int32_t>(total);
    return joined;
}

bool has_one_value_per_fibre(const Population& population, const char* name)
{
    // The model's list of names ends with a null pointer.
    for (const char* const* fibre_property = population.model->per_fibre_properties; *fibre_property != nullptr;
         ++fibre_property) {
        if (std::strcmp(*fibre_property, name) == 0) {
            return true;
        }
    }
    return false;
}

// A value for each fibre, `per_fibre` doubles apart. A refusal by any fibre
// gives the fibres already set their values back.
int32_t set_each_fibre(Population& population, const char* name, double* values, int64_t per_fibre)
{
    const PropertySlot property = population.fibre_slots.property;
    const int64_t count = population.count;
    auto* previous = static_cast<double*>(core_calloc(static_cast<std::size_t>(count * per_fibre), sizeof(double)));
    if (previous == nullptr) {
        return PROP_NO_MEMORY;
    }
    int32_t status = PROP_OK;
    int64_t set = 0;
    // The old value is read just before the new one is set, so `previous` holds what is needed to
    // undo every fibre reached so far.
    for (; set < count && status == PROP_OK; ++set) {
        property(population.fibres[set], name, previous + set * per_fibre, PROP_GET);
        status = property(population.fibres[set], name, values + set * per_fibre, PROP_SET);
    }
    // The loop above has already counted the fibre that refused, hence back + 1. If index 2
    // refuses, set ends at 3 and indices 0 and 1 get their old values back; index 2 itself is not
    // written again.
    for (int64_t back = 0; status != PROP_OK && back + 1 < set; ++back) {
        property(population.fibres[back], name, previous + back * per_fibre, PROP_SET);
    }
    std::free(previous);
    return status;
}

// The first rate of a column that is not finite, by its index in the whole
// input, where the column starts at `column_start`; INPUT_OK when none is.
InputVerdict not_finite_in(const double* column, int64_t frame_size, int64_t column_start)
{
    const double* first = std::find_if(column, column + frame_size, [](double rate) { return !std::isfinite(rate); });
    if (first == column + frame_size) {
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
    }
    // The index counts from 0 over the whole input: a bad rate at row 5 of a column starting at
    // 200 is reported as 205.
    return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, frame_size, column_start + (first - column)};
}

}  // namespace

void* population_create(const FibreModel& model, const char* argument)
{
    const LoaderOptions options = options_of(argument);
    auto* population = static_cast<Population*>(core_calloc(1, sizeof(Population)));
    if (population == nullptr) {
        return nullptr;
    }
    population->model = &model;
    model.fill_slots(&population->fibre_slots);
    population->count = options.fibres;
    population->path = best_lane_path();
    population->fibres = static_cast<void**>(core_calloc(static_cast<std::size_t>(options.fibres), sizeof(void*)));
    population->lists =
        static_cast<SpikeBlock*>(core_calloc(static_cast<std::size_t>(options.fibres), sizeof(SpikeBlock)));
    // Stops at the first failure and leaves the cleanup to population_destroy, which relies on the
    // zeroed record to tell what was never made. A single fibre needs no started list, because its
    // step never uses one.
    bool made = population->fibres != nullptr && population->lists != nullptr
                && create_fibres(*population, options.seed) && (is_single(*population) || start_lists(*population));
    const int64_t parts = threaded_parts(options.fibres, options.threads);
    if (made && parts > 1) {
        population->workers = WorkerPool::start(static_cast<int>(parts)).release();
        made = population->workers != nullptr;
    }
    if (!made) {
        population_destroy(population);
        return nullptr;
    }
    return population;
}

int32_t population_destroy(void* instance)
{
    if (instance == nullptr) {
        return 0;
    }
    Population& population = population_of(instance);
    // The threads go first, before the fibres and lists they work on are freed.
    delete population.workers;
    for (int64_t k = 0; population.fibres != nullptr && k < population.count; ++k) {
        population.fibre_slots.destroy(population.fibres[k]);
    }
    for (int64_t k = 0; population.lists != nullptr && k < population.count; ++k) {
        std::free(population.lists[k].values);
    }
    std::free(population.fibres);
    std::free(population.lists);
    std::free(instance);
    return 0;
}

int32_t population_begin(void* instance, int32_t frame_size, double sample_rate)
{
    Population& population = population_of(instance);
    int32_t first_result = 0;
    for (int64_t k = 0; k < population.count; ++k) {
        const int32_t result = population.fibre_slots.begin(population.fibres[k], frame_size, sample_rate);
        first_result = k == 0 ? result : first_result;
    }
    return first_result;
}

int32_t population_step(void* instance, double** in, double** out)
{
    Population& population = population_of(instance);
    if (is_single(population)) {
        return population.fibre_slots.step(population.fibres[0], in, out);
    }
    // Only the counts are reset. The kernels append, so without this the last frame's spikes would
    // be given again; the storage is kept for reuse.
    for (int64_t k = 0; k < population.count; ++k) {
        population.lists[k].count = 0;
    }
    // Stays 0 unless joined_lists succeeds, so a null output always comes with a count of 0.
    int32_t count = 0;
    *out = step_every_fibre(population, FibreRates{*in, population.rate_stride}) ? joined_lists(population, count)
                                                                                   : nullptr;
    return count;
}

int32_t population_finish(void* instance)
{
    Population& population = population_of(instance);
    for (int64_t k = 0; k < population.count; ++k) {
        population.fibre_slots.finish(population.fibres[k]);
    }
    return 0;
}

int32_t population_property(void* instance, const char* name, void* value, int32_t op)
{
    Population& population = population_of(instance);
    const PropertySlot property = population.fibre_slots.property;
    void* const first = population.fibres[0];
    // A null name is passed on to fibre 1 before any string comparison could read it.
    if (name == nullptr || !has_one_value_per_fibre(population, name)) {
        if (op != PROP_SET) {
            return property(first, name, value, op);
        }
        // Fibre 1 decides: if it refuses, the loop does not start and the other fibres are not
        // touched.
        const int32_t status = property(first, name, value, op);
        for (int64_t k = 1; status == PROP_OK && k < population.count; ++k) {
            property(population.fibres[k], name, value, op);
        }
        return status;
    }
    double per_fibre = 0.0;
    if (property(first, name, &per_fibre, PROP_COUNT) != PROP_OK) {
        return PROP_BADOP;
    }
    // Doubles between one fibre's values and the next. With 2 per fibre and 3 fibres, the count is
    // 6 and the fibres' values start at 0, 2 and 4.
    const int64_t stride = static_cast<int64_t>(per_fibre);
    auto* values = static_cast<double*>(value);
    switch (op) {
    case PROP_COUNT:
        *values = per_fibre * static_cast<double>(population.count);
        return PROP_OK;
    case PROP_REPEATS:
        *values = 1.0;
        return PROP_OK;
    case PROP_SET:
        return set_each_fibre(population, name, values, stride);
    case PROP_GET:
    case PROP_ZERO:
        for (int64_t k = 0; k < population.count; ++k) {
            property(population.fibres[k], name, values + k * stride, op);
        }
        return PROP_OK;
    default:
        return property(first, name, value, op);
    }
}

InputVerdict population_input_shape(void* instance, int64_t rows, int64_t columns)
{
    Population& population = population_of(instance);
    // Back to shared rates first, so that a refused shape does not leave an earlier layout in
    // force.
    population.rate_stride = 0;
    if (is_single(population)) {
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 1, columns};
    }
    const int64_t frame_size = population.model->frame_size(population.fibres[0]);
    // Tested before the vector case, so that a 1 x K input counts as one column per fibre when a
    // frame is a single sample. With longer frames the same input falls through and is taken as
    // one shared vector.
    if (columns == population.count && rows >= frame_size) {
        population.rate_stride = rows;
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, population.count, columns};
    }
    if (rows == 1 || columns == 1) {
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 1, columns};
    }
    if (columns == population.count) {
        return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_VALUES, frame_size, rows};
    }
    return InputVerdict{INPUT_BAD_SHAPE, INPUT_UNIT_VALUES, population.count, columns};
}

InputVerdict population_input_check(const void* instance, const double* data, int64_t available)
{
    const Population& population = population_of(instance);
    const FibreModel& model = *population.model;
    const int64_t stride = population.rate_stride;
    // Fibre 1's check alone says whether there is a run, and it reads no
    // further than its own column.
    const InputVerdict first =
        model.input_check(population.fibres[0], data, stride == 0 ? available : std::min(available, stride));
    if (is_single(population) || first.status != INPUT_OK) {
        return first;
    }
    const int64_t frame_size = model.frame_size(population.fibres[0]);
    // The last column need only hold a frame, not a whole stride: 3 fibres, a stride of 100 and a
    // frame of 80 need 2 * 100 + 80 = 280 values.
    const int64_t last_column_end = (population.count - 1) * stride + frame_size;
    if (stride != 0 && available < last_column_end) {
        return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_VALUES, last_column_end, available};
    }
    const auto fibres = static_cast<double>(population.count);
    // Shared rates have passed fibre 1's check, and every fibre expects what fibre 1 does.
    double expected = stride == 0 ? fibres * expected_output(data, frame_size, model.frame_output(population.fibres[0]))
                                  : 0.0;
    for (int64_t k = 0; stride != 0 && k < population.count; ++k) {
        const double* column = data + k * stride;
        const double fibre_expected = expected_output(column, frame_size, model.frame_output(population.fibres[k]));
        // The rates are searched only when the estimate is not finite. If every rate in the column
        // turns out finite, nothing is reported here and the estimate joins the total.
        if (!std::isfinite(fibre_expected)) {
            const InputVerdict odd = not_finite_in(column, frame_size, k * stride);
            if (odd.status != INPUT_OK) {
                return odd;
            }
        }
        expected += fibre_expected;
    }
    // Written as a negated comparison because NaN fails every comparison and must end up here too.
    if (!(expected <= static_cast<double>(MAX_EXPECTED_OUTPUT))) {
        // Capped just under the largest int64_t, about 9.22e18, since converting a larger double
        // or NaN would be undefined.
        const double shown = expected < 9.2e18 ? expected : 9.2e18;  // NaN included
        return InputVerdict{INPUT_TOO_LARGE, INPUT_UNIT_VALUES, MAX_EXPECTED_OUTPUT, static_cast<int64_t>(shown)};
    }
    return first;
}

int64_t population_fibres(const void* instance)
{
    return population_of(instance).count;
}
