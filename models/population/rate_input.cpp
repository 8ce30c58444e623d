/*
 * Decides how a population's rates lie in the input and checks each frame against that layout. The
 * shape call stores a stride, 0 for one shared column and otherwise the rows of a column, and
 * every later check reads the data by it. The check runs from cheap to costly: fibre 1's own
 * check, the length of the whole input, each column's expected output, and last the guard on their
 * sum.
 */
#include "models/population/rate_input.h"

#include <algorithm>
#include <cmath>

#include "models/common/frame_check.h"
#include "models/population/population_state.h"

InputVerdict rate_input_shape(Population& population, int64_t rows, int64_t columns)
{
    // Cleared first, so a refused shape leaves the population on shared rates.
    population.rate_stride = 0;
    const int64_t frame_size = population.model->frame_size(population.instances[0]);
    // Tested before the vector case, so K long enough columns are read per fibre. With 3 fibres
    // and a frame of 100, 120 x 3 gives a stride of 120, 1 x 3 is a shared vector, 50 x 3 is too
    // short and 100 x 2 has a bad shape.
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

InputVerdict check_rate_columns(const Population& population, const double* data, int64_t available)
{
    const PopulationModel& model = *population.model;
    const int64_t stride = population.rate_stride;
    // Every fibre has a run when fibre 1 has one (population_begin sees to
    // it), and fibre 1's check reads no further than its own column.
    const InputVerdict first =
        model.input_check(population.instances[0], data, stride == 0 ? available : std::min(available, stride));
    if (first.status != INPUT_OK) {
        return first;
    }
    const int64_t frame_size = model.frame_size(population.instances[0]);
    // The last column needs only frame_size values, not a full stride: 3 columns 120 apart with a
    // frame of 100 need 2 * 120 + 100 = 340.
    const int64_t last_column_end = (population.count - 1) * stride + frame_size;
    if (stride != 0 && available < last_column_end) {
        return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_VALUES, last_column_end, available};
    }
    const auto fibres = static_cast<double>(population.count);
    // Shared rates have passed fibre 1's check, and every fibre expects what fibre 1 does.
    double expected = stride == 0 ? fibres * expected_output(data, frame_size, model.frame_output(population.instances[0]))
                                  : 0.0;
    for (int64_t k = 0; stride != 0 && k < population.count; ++k) {
        const double* column = data + k * stride;
        const double fibre_expected = expected_output(column, frame_size, model.frame_output(population.instances[k]));
        // The column is searched for an odd value only when its total is not finite. If the search
        // finds none, the total is added as it is and the guard below judges the sum.
        if (!std::isfinite(fibre_expected)) {
            const InputVerdict odd = first_not_finite(column, frame_size, k * stride);
            if (odd.status != INPUT_OK) {
                return odd;
            }
        }
        expected += fibre_expected;
    }
    const InputVerdict guarded =
        output_guard(expected, output_remedies(model.frame_output(population.instances[0]), true));
    return guarded.status != INPUT_OK ? guarded : first;
}
