/*
 * Turns the host's arrays into trains, lists and scalars, or into a refusal that says what was
 * expected and what came. A cell array gives one train per cell, and each train points at the
 * cell's own data, so it is usable only while the host's array lives. A numeric array is instead
 * checked as one spike-time list and then split. Results are to be used only when the returned
 * Failure is empty, since a refusal can leave `trains` partly filled.
 */
#include "analysis_plugin/train_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mex/array_data.h"

namespace {

// One dimension of at most 1 is enough, so 1x5, 5x1, 0x0 and 0x3 pass while 2x3 and arrays of
// three dimensions do not.
bool is_train_vector(const mxArray* train)
{
    return is_real_double(train) && mxGetNumberOfDimensions(train) == 2 && (mxGetM(train) <= 1 || mxGetN(train) <= 1);
}

Failure refuse_train(const char* command, Argument argument, std::size_t cell, const mxArray* train)
{
    // Cells are numbered from 1 in MATLAB, so index 0 is reported as cell 1.
    return refuse_argument(command, "badArgument", argument,
                           "real double vector of finite times expected in cell %zu, got %s", cell + 1,
                           describe_value(train).text);
}

Failure read_cell_trains(const char* command, Argument argument, const mxArray* value, Trains* trains)
{
    const std::size_t count = mxGetNumberOfElements(value);
    trains->resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        // MATLAB gives null for a cell never assigned: an empty train, as [] is.
        const mxArray* train = mxGetCell(value, k);
        if (train == nullptr) {
            (*trains)[k] = Train{nullptr, 0};
            continue;
        }
        if (!is_train_vector(train)) {
            return refuse_train(command, argument, k, train);
        }
        const auto times = static_cast<int64_t>(mxGetNumberOfElements(train));
        (*trains)[k] = Train{times > 0 ? real_doubles(train) : nullptr, times};
    }
    // Finiteness is checked over all trains once every cell has the right type and shape. Trains
    // and cells share their order, so the index found also picks the cell to describe; a negative
    // index means that none was found.
    const int64_t unfit = first_unfinite_train(*trains);
    if (unfit >= 0) {
        return refuse_train(command, argument, static_cast<std::size_t>(unfit), mxGetCell(value, unfit));
    }
    return Failure{};
}

}  // namespace

ArrayText describe_value(const mxArray* value)
{
    ArrayText described = describe(value);
    // The value is added only for a single real, full number; mxGetScalar would give just the real
    // part of a complex one. snprintf writes from the terminator on and is bounded by the room
    // left, so a long description is cut short and not overrun.
    if (mxIsNumeric(value) && !mxIsComplex(value) && !mxIsSparse(value) && mxGetNumberOfElements(value) == 1) {
        const std::size_t used = std::strlen(described.text);
        std::snprintf(described.text + used, sizeof described.text - used, " %g", mxGetScalar(value));
    }
    return described;
}

Failure read_spike_list(const char* command, Argument argument, const mxArray* value, RealArray* list)
{
    if (Failure failure = read_real_array(command, argument, value, list)) {
        return failure;
    }
    return check_spike_list(command, argument, list->values, list->count);
}

Failure read_trains(const char* command, Argument argument, const mxArray* value, Trains* trains,
                    const double** list)
{
    // Cleared first, so that a cell array and every refusal leave it null; only a list that was
    // read and split sets it.
    if (list != nullptr) {
        *list = nullptr;
    }
    if (mxIsCell(value)) {
        return read_cell_trains(command, argument, value, trains);
    }
    if (!mxIsNumeric(value)) {
        return refuse_argument(command, "badArgument", argument,
                               "cell array of spike trains or spike-time list expected, got %s",
                               describe_value(value).text);
    }
    RealArray values;
    if (Failure failure = read_spike_list(command, argument, value, &values)) {
        return failure;
    }
    split_list(values.values, values.count, trains);
    if (list != nullptr) {
        *list = values.values;
    }
    return Failure{};
}

Failure read_positive(const char* command, Argument argument, const mxArray* value, const char* unit,
                      double* positive)
{
    // mxGetScalar is reached only for a real double with one element. The negated comparisons
    // refuse NaN along with zero, negative values and infinity.
    if (!is_real_double(value) || mxGetNumberOfElements(value) != 1 || !(mxGetScalar(value) > 0)
        || !(mxGetScalar(value) < INFINITY)) {
        return refuse_argument(command, "badArgument", argument, "positive finite scalar in %s expected, got %s",
                               unit, describe_value(value).text);
    }
    *positive = mxGetScalar(value);
    return Failure{};
}

Failure read_finite_vector(const char* command, Argument argument, const mxArray* value, RealArray* vector)
{
    const auto count = static_cast<int64_t>(mxGetNumberOfElements(value));
    const bool shaped = mxGetNumberOfDimensions(value) == 2 && (mxGetM(value) <= 1 || mxGetN(value) <= 1);
    // An empty array passes whatever its shape, 0x3x2 for instance. Its null pointer and zero
    // count make an empty range, for which all_of is true.
    if (is_real_double(value) && (shaped || count == 0)) {
        double* values = count > 0 ? real_doubles(value) : nullptr;
        if (std::all_of(values, values + count, [](double v) { return std::isfinite(v); })) {
            *vector = RealArray{values, count};
            return Failure{};
        }
    }
    return refuse_argument(command, "badArgument", argument, "real double vector of finite values expected, got %s",
                           describe_value(value).text);
}
