/*
 * Answers a property request for a whole population by passing it to the single-fibre routine of
 * its fibres. Names on the model's per-fibre list are treated as one joined array, with the values
 * of fibre index k starting at k times the per-fibre count; fibre 1 is asked for that count first.
 * Other names go to fibre 1, and a set it accepts is repeated on the rest.
 */
#include "models/population/population.h"

#include <cstdlib>
#include <cstring>

#include "models/population/population_state.h"
#include "module/allocator.h"

namespace {

// Walks the model's list up to its closing null. The name must not be null, since strcmp reads it;
// population_property tests that first.
bool has_one_value_per_fibre(const Population& population, const char* name)
{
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
    // The refusing fibre is counted too, because ++set still runs after its pass. If fibre index 2
    // refuses, set ends at 3 and the loop below restores indexes 0 and 1.
    for (; set < count && status == PROP_OK; ++set) {
        property(population.fibres[set], name, previous + set * per_fibre, PROP_GET);
        status = property(population.fibres[set], name, values + set * per_fibre, PROP_SET);
    }
    for (int64_t back = 0; status != PROP_OK && back + 1 < set; ++back) {
        property(population.fibres[back], name, previous + back * per_fibre, PROP_SET);
    }
    std::free(previous);
    return status;
}

}  // namespace

int32_t population_property(void* instance, const char* name, void* value, int32_t op)
{
    Population& population = population_of(instance);
    const PropertySlot property = population.fibre_slots.property;
    void* const first = population.fibres[0];
    if (name == nullptr || !has_one_value_per_fibre(population, name)) {
        // One value for all: fibre 1 answers, and what it takes every fibre takes.
        const int32_t status = property(first, name, value, op);
        // A refusal by fibre 1 ends the call before another fibre is changed.
        for (int64_t k = 1; op == PROP_SET && status == PROP_OK && k < population.count; ++k) {
            property(population.fibres[k], name, value, op);
        }
        return status;
    }
    double per_fibre = 0.0;
    if (property(first, name, &per_fibre, PROP_COUNT) != PROP_OK) {
        return PROP_BADOP;
    }
    const int64_t stride = static_cast<int64_t>(per_fibre);
    auto* values = static_cast<double*>(value);
    switch (op) {
    // The length of the joined array: 1 value per fibre and 30 fibres give 30.
    case PROP_COUNT:
        *values = per_fibre * static_cast<double>(population.count);
        return PROP_OK;
    case PROP_REPEATS:
        *values = 1.0;
        return PROP_OK;
    case PROP_SET:
        return set_each_fibre(population, name, values, stride);
    // Each fibre fills its own stretch of the caller's array, which must hold stride * count
    // doubles.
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
