/*
 * Serves the property calls of a whole population by handing them to the instances' own property
 * slots. A call takes one of three routes: Inputs, which a population of trains answers from its
 * wiring; a property with a value per instance, whose values lie end to end in one array; and any
 * other, which instance 1 answers and a set then repeats on the rest. The per-instance route first
 * asks every instance for its count, and the resulting table of starts steers each read, set and
 * roll-back. Readiness is noted afresh after the call unless it only read values or counted them.
 */
#include "models/population/population.h"

#include <cstdlib>
#include <cstring>

#include "models/population/population_state.h"
#include "module/allocator.h"
#include "module/property_text.h"

namespace {

constexpr char INPUTS[] = "Inputs";

bool is_named(const char* name, const char* const* names)
{
    // A model with no per-instance properties may give a null list, which counts as an empty one.
    for (const char* const* candidate = names; candidate != nullptr && *candidate != nullptr; ++candidate) {
        if (std::strcmp(*candidate, name) == 0) {
            return true;
        }
    }
    return false;
}

bool has_trains(const Population& population)
{
    return population.model->input == ModelInput::spike_trains;
}

// Where each instance's part of a property starts in the population's
// value: starts[k] for instance k, starts[K] the whole count. False when a
// count cannot be read or the table not made.
struct Parts {
    // Has one entry more than there are instances, so that starts[k + 1] - starts[k] is the part
    // of any instance: counts of 2, 0 and 3 give 0, 2, 2, 5. The caller of count_parts frees it
    // after a true result; after a false one there is nothing to free.
    int64_t* starts;
    bool uniform;  // every instance's part has the same count
};

bool count_parts(const Population& population, const char* name, Parts& parts)
{
    parts = Parts{static_cast<int64_t*>(core_calloc(static_cast<std::size_t>(population.count) + 1, sizeof(int64_t))),
                  true};
    if (parts.starts == nullptr) {
        return false;
    }
    const PropertySlot property = population.instance_slots.property;
    int64_t total = 0;
    double first_part = 0.0;
    for (int64_t k = 0; k < population.count; ++k) {
        double part = 0.0;
        if (property(population.instances[k], name, &part, PROP_COUNT) != PROP_OK) {
            std::free(parts.starts);
            return false;
        }
        first_part = k == 0 ? part : first_part;
        // Comparing with instance 1's count is enough, since equality with one part means equality
        // among all.
        parts.uniform = parts.uniform && part == first_part;
        parts.starts[k] = total;
        total += static_cast<int64_t>(part);
    }
    parts.starts[population.count] = total;
    return true;
}

// Whether every instance takes its one value, tried on a fresh instance of
// the model: a value of one number is taken or refused whatever the
// instance holds, and setting some of them (NumChannels discards a
// neuron's channel table) cannot be taken back.
int32_t try_single_values(const Population& population, const char* name, const double* values)
{
    // The trial belongs to this call alone and is destroyed on the way out, whatever the values
    // did to it.
    void* const trial = population.instance_slots.create(nullptr);
    if (trial == nullptr) {
        return PROP_NO_MEMORY;
    }
    int32_t status = PROP_OK;
    for (int64_t k = 0; k < population.count && status == PROP_OK; ++k) {
        // The slot takes a writable pointer and the values are const here, so it is handed a copy.
        double value = values[k];
        status = population.instance_slots.property(trial, name, &value, PROP_SET);
    }
    population.instance_slots.destroy(trial);
    return status;
}

// A part for each instance. A refusal by any instance gives the instances
// already set their parts back.
int32_t set_each_instance(Population& population, const char* name, double* values, const int64_t* starts)
{
    const PropertySlot property = population.instance_slots.property;
    const int64_t count = population.count;
    // As many values as instances: all of them are tried before any real instance is touched, so a
    // refusal here needs no roll-back.
    if (starts[count] == count) {
        const int32_t tried = try_single_values(population, name, values);
        if (tried != PROP_OK) {
            return tried;
        }
    }
    // One element more than needed, because a request for zero elements may return null and would
    // then pass for a lack of memory.
    auto* previous = static_cast<double*>(core_calloc(static_cast<std::size_t>(starts[count]) + 1, sizeof(double)));
    if (previous == nullptr) {
        return PROP_NO_MEMORY;
    }
    int32_t status = PROP_OK;
    int64_t set = 0;
    // Each instance's old part is saved just before its new one is set, so previous holds what the
    // roll-back needs for every instance reached.
    for (; set < count && status == PROP_OK; ++set) {
        property(population.instances[set], name, previous + starts[set], PROP_GET);
        status = property(population.instances[set], name, values + starts[set], PROP_SET);
    }
    // The loop above counts the refusing instance too, so the roll-back stops one short of set. If
    // instance 3 refuses, set is 3 and back runs over 0 and 1, the two instances that took their
    // new parts.
    for (int64_t back = 0; status != PROP_OK && back + 1 < set; ++back) {
        property(population.instances[back], name, previous + starts[back], PROP_SET);
    }
    std::free(previous);
    return status;
}

int32_t per_instance_property(Population& population, const char* name, double* values, int32_t op)
{
    Parts parts{};
    if (!count_parts(population, name, parts)) {
        return op == PROP_SET ? PROP_NO_MEMORY : PROP_BADOP;
    }
    const int64_t* starts = parts.starts;
    int32_t status = PROP_OK;
    switch (op) {
    case PROP_COUNT:
        values[0] = static_cast<double>(starts[population.count]);
        break;
    case PROP_REPEATS:
        // The table has at least two entries, as a population has at least one instance. Counts of
        // 3, 3 and 3 answer 3, where PROP_COUNT answers 9; counts of 2 and 3 are refused.
        values[0] = static_cast<double>(starts[1] - starts[0]);
        status = parts.uniform ? PROP_OK : PROP_BADOP;
        break;
    case PROP_SET:
        status = set_each_instance(population, name, values, starts);
        // A new number of channels no longer fits the old wiring, so it is built again in channel
        // order. The test for trains comes first because only those models name a
        // channels_property to compare with.
        if (status == PROP_OK && has_trains(population)
            && std::strcmp(name, population.model->channels_property) == 0 && !wire_channels(population)) {
            status = PROP_NO_MEMORY;
        }
        break;
    case PROP_GET:
        // Each instance writes straight into its own stretch of the caller's array, which must
        // have room for the whole count.
        for (int64_t k = 0; k < population.count; ++k) {
            population.instance_slots.property(population.instances[k], name, values + starts[k], op);
        }
        break;
    default:
        status = population.instance_slots.property(population.instances[0], name, values, op);
    }
    std::free(parts.starts);
    return status;
}

int32_t inputs_property(Population& population, void* value, int32_t op)
{
    auto* values = static_cast<double*>(value);
    switch (op) {
    case PROP_SET:
        return set_inputs(population.wiring, values);
    case PROP_GET:
        get_inputs(population.wiring, values);
        return PROP_OK;
    case PROP_COUNT:
        values[0] = static_cast<double>(population.wiring.channels);
        return PROP_OK;
    case PROP_ZERO:
        values[0] = 0.0;
        return PROP_OK;
    case PROP_CLEAR:
        // Goes back to channel order through the same call that wires a new population.
        return wire_channels(population) ? PROP_OK : PROP_NO_MEMORY;
    case PROP_DESCRIBE:
        return write_property_text(value, "a whole number from 1 for each channel of every neuron, the train it reads, "
                                          "or [] for the trains in channel order");
    default:
        return PROP_BADOP;
    }
}

int32_t apply_property(Population& population, const char* name, void* value, int32_t op)
{
    const PropertySlot property = population.instance_slots.property;
    void* const first = population.instances[0];
    if (op == PROP_NAMES) {
        // Instance 1 writes the model's names first; Inputs belongs to the population, so it is
        // added here on a line of its own.
        const int32_t status = property(first, name, value, op);
        if (status == PROP_OK && has_trains(population)) {
            append_property_text(value, "\n");
            append_property_text(value, INPUTS);
        }
        return status;
    }
    if (name != nullptr && has_trains(population) && std::strcmp(name, INPUTS) == 0) {
        return inputs_property(population, value, op);
    }
    // A description is text and the same for every instance, so it goes to instance 1 below
    // instead of being treated as an array of doubles.
    if (name != nullptr && is_named(name, population.model->per_instance_properties)
        && op != PROP_DESCRIBE) {
        return per_instance_property(population, name, static_cast<double*>(value), op);
    }
    // One value for all: instance 1 answers, and what it takes every instance takes.
    const int32_t status = property(first, name, value, op);
    // Starts at the second instance, since the first has just taken the value; if the first
    // refused it, no other instance is touched.
    for (int64_t k = 1; op == PROP_SET && status == PROP_OK && k < population.count; ++k) {
        property(population.instances[k], name, value, op);
    }
    return status;
}

}  // namespace

int32_t population_property(void* instance, const char* name, void* value, int32_t op)
{
    Population& population = population_of(instance);
    const int32_t status = apply_property(population, name, value, op);
    // Reading and counting change no instance, so they skip the pass over all of them.
    if (op != PROP_GET && op != PROP_COUNT) {
        note_readiness(population);
    }
    return status;
}
