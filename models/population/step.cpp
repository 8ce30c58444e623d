#include "models/population/population.h"

#include <algorithm>
#include <atomic>

#include "models/population/population_state.h"
#include "module/allocator.h"

namespace {

// One step: every part takes the next chunk of fibres that no part has
// taken, until none is left, and steps it into the chunk's lists. Fibres
// are independent, so which thread steps which changes no bit.
struct SteppedChunks {
    Population* population;
    FibreRates rates;
    std::atomic<int64_t> next_chunk;
    std::atomic<bool> grown;
};

void step_chunks(void* context, int)
{
    auto& stepped = *static_cast<SteppedChunks*>(context);
    Population& population = *stepped.population;
    const int64_t chunks = chunks_of(population.count);
    for (int64_t chunk = stepped.next_chunk++; chunk < chunks && stepped.grown; chunk = stepped.next_chunk++) {
        const int64_t first = chunk * CHUNK_FIBRES;
        const int64_t last = std::min(population.count, first + CHUNK_FIBRES);
        const FibreRates rates{stepped.rates.first + first * stepped.rates.stride, stepped.rates.stride};
        if (!population.model->step_fibres(population.fibres + first, population.lists + first, last - first, rates,
                                           population.path)) {
            stepped.grown = false;
        }
    }
}

bool step_every_fibre(Population& population, FibreRates rates)
{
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
    int64_t total = 0;
    for (int64_t k = 0; k < population.count; ++k) {
        total += population.lists[k].count;
    }
    if (total > INT32_MAX) {
        return nullptr;
    }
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

}  // namespace

int32_t population_step(void* instance, double** in, double** out)
{
    Population& population = population_of(instance);
    if (is_single(population)) {
        return population.fibre_slots.step(population.fibres[0], in, out);
    }
    for (int64_t k = 0; k < population.count; ++k) {
        population.lists[k].count = 0;
    }
    int32_t count = 0;
    *out = step_every_fibre(population, FibreRates{*in, population.rate_stride}) ? joined_lists(population, count)
                                                                                   : nullptr;
    return count;
}
