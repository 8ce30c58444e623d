/*
 * Answers for a whole population what shape its input has and whether given data can be run. In
 * the data check a single fibre defers to its model, while larger populations go by input kind:
 * rate columns or wired spike trains. For trains that check returns the verdict note_readiness
 * stored earlier, which is only as fresh as its last call.
 */
#include "models/population/population.h"

#include "models/population/population_state.h"
#include "models/population/rate_input.h"
#include "models/population/train_wiring.h"

namespace {

// Whether every instance has a run its properties fit: a model's check of
// no data answers that before it reads anything.
InputVerdict every_instance_ready(const Population& population)
{
    for (int64_t k = 0; k < population.count; ++k) {
        const InputVerdict verdict = population.model->input_check(population.instances[k], nullptr, 0);
        // With no samples offered, too short is an expected answer and says nothing against the
        // properties; any other failure ends the walk.
        if (verdict.status != INPUT_OK && verdict.status != INPUT_TOO_SHORT) {
            return verdict;
        }
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 0, 0};
}

}  // namespace

void note_readiness(Population& population)
{
    if (population.model->input == ModelInput::spike_trains) {
        population.readiness = every_instance_ready(population);
    }
}

InputVerdict population_input_shape(void* instance, int64_t rows, int64_t columns)
{
    Population& population = population_of(instance);
    if (is_single(population) || population.model->input == ModelInput::spike_trains) {
        // Clears a stride left by an earlier rate shape.
        population.rate_stride = 0;
        return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, 1, columns};
    }
    return rate_input_shape(population, rows, columns);
}

InputVerdict population_input_check(const void* instance, const double* data, int64_t available)
{
    const Population& population = population_of(instance);
    if (is_single(population)) {
        return population.model->input_check(population.instances[0], data, available);
    }
    const bool rates = population.model->input == ModelInput::rate_samples;
    // Unstarted fibres are reported first, with their number in the last field, ahead of any
    // verdict on properties, wiring or data.
    if (population.unstarted != 0) {
        return InputVerdict{INPUT_NOT_STARTED, rates ? INPUT_UNIT_VALUES : INPUT_UNIT_TRAINS, 0, population.unstarted};
    }
    if (rates) {
        return check_rate_columns(population, data, available);
    }
    if (population.readiness.status != INPUT_OK) {
        return population.readiness;
    }
    // Without wiring there are no train starts to check the data against.
    if (population.wiring.train_starts == nullptr) {
        return InputVerdict{INPUT_NOT_CONFIGURED, INPUT_UNIT_TRAINS, 0, 0};
    }
    return check_wired_trains(population.wiring, data, available);
}
