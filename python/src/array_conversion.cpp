/*
 * Turns Python values into doubles in two stages: the first brings a value through numpy to a
 * contiguous column in native byte order and refuses what is not real numeric, the second copies
 * that column and stops at the first number a double cannot hold. The copy picks its C++ element
 * type from the dtype's kind and width, so it relies on the first stage having run. Scalars take a
 * shorter way for Python ints and floats and use the first stage for the rest; they are rounded
 * where arrays are refused. Refusals come back as an Outcome.
 */
#include "python/src/array_conversion.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace py = pybind11;

namespace {

bool is_real_numeric_kind(char kind)
{
    return kind == 'f' || kind == 'i' || kind == 'u';
}

// The index of the first element of `source` without an exact double, or -1.
template <typename Source>
int64_t convert(const Source* source, int64_t count, double* doubles)
{
    for (int64_t index = 0; index < count; ++index) {
        // The cast there and back exposes a loss: a long double of 1 + 2^-60 becomes 1.0 and no
        // longer matches, while a float or an integer of up to 32 bits survives.
        const double value = static_cast<double>(source[index]);
        // NaN stays NaN; the model's input check decides about it.
        if (static_cast<Source>(value) != source[index] && !std::isnan(value)) {
            return index;
        }
        doubles[index] = value;
    }
    return -1;
}

// 64-bit integers: a double just past the type's range would not convert
// back (2^63 for int64, 2^64 for uint64).
template <typename Integer>
int64_t convert_wide(const Integer* source, int64_t count, double* doubles)
{
    // `digits` leaves out the sign bit, so it is 63 for int64_t and 64 for uint64_t.
    const double LIMIT = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
    for (int64_t index = 0; index < count; ++index) {
        const double value = static_cast<double>(source[index]);
        // The limit has to be tested first: 2^63 - 1 rounds up to 2^63, and casting that back to
        // int64_t would be undefined. Smaller losses show in the comparison, as 2^53 + 1 becomes
        // 2^53.
        if (value >= LIMIT || static_cast<Integer>(value) != source[index]) {
            return index;
        }
        doubles[index] = value;
    }
    return -1;
}

// Reads raw memory, so the column must be contiguous and native, as as_real_column() leaves it,
// and `doubles` must have room for every element. Returns what convert() returns; the elements
// before a refused one are already written by then.
int64_t convert_column(const py::array& column, double* doubles)
{
    const int64_t count = column.size();
    const void* data = column.data();
    const char kind = column.dtype().kind();
    const auto size = column.itemsize();
    if (kind == 'f' && size == 8) {
        std::memcpy(doubles, data, static_cast<std::size_t>(count) * sizeof(double));
        return -1;
    }
    if (kind == 'f' && size == 4) {
        return convert(static_cast<const float*>(data), count, doubles);
    }
    // Where long double is as wide as double, the 8-byte branch above has already returned.
    if (kind == 'f' && size == static_cast<py::ssize_t>(sizeof(long double))) {
        return convert(static_cast<const long double*>(data), count, doubles);
    }
    if (kind == 'i') {
        switch (size) {
        case 1: return convert(static_cast<const int8_t*>(data), count, doubles);
        case 2: return convert(static_cast<const int16_t*>(data), count, doubles);
        case 4: return convert(static_cast<const int32_t*>(data), count, doubles);
        // Only width 8 is left here, because needs_widening() has sent other widths through numpy.
        default: return convert_wide(static_cast<const int64_t*>(data), count, doubles);
        }
    }
    switch (size) {
    case 1: return convert(static_cast<const uint8_t*>(data), count, doubles);
    case 2: return convert(static_cast<const uint16_t*>(data), count, doubles);
    case 4: return convert(static_cast<const uint32_t*>(data), count, doubles);
    default: return convert_wide(static_cast<const uint64_t*>(data), count, doubles);
    }
}

// Strided slices, matrices and byte-swapped arrays are not plain. An array of zero dimensions is,
// and counts as one element.
bool is_plain_column(const py::array& array)
{
    return array.ndim() <= 1 && (array.flags() & py::array::c_style) != 0 && array.dtype().attr("isnative").cast<bool>();
}

// Half precision and other widths that have no C++ type here are widened by
// numpy, which converts every one of them exactly.
bool needs_widening(const py::array& array)
{
    const auto size = array.itemsize();
    const char kind = array.dtype().kind();
    if (kind == 'f') {
        return size != 4 && size != 8 && size != static_cast<py::ssize_t>(sizeof(long double));
    }
    return size != 1 && size != 2 && size != 4 && size != 8;
}

}  // namespace

std::string describe(py::handle value)
{
    if (py::isinstance<py::array>(value)) {
        const auto array = py::reinterpret_borrow<py::array>(value);
        return py::str("{} array of shape {}").format(array.dtype(), value.attr("shape")).cast<std::string>();
    }
    return py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>();
}

Outcome bad_argument(const CommandArgument& argument, const char* expected, py::handle got)
{
    return of_wrong_type(outcome_of(refuse_argument(argument.command, "badArgument", argument.argument,
                                                    "%s expected, got %s", expected, describe(got).c_str())));
}

Outcome as_real_column(py::handle value, const CommandArgument& argument, py::array* column)
{
    py::array array;
    if (py::isinstance<py::array>(value)) {
        array = py::reinterpret_borrow<py::array>(value);
    } else if (py::isinstance<py::bool_>(value) || py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) {
        // Refused before numpy sees them, so that the message names the Python type: True is
        // reported as bool, not as a bool array of shape ().
        return bad_argument(argument, "real numeric array", value);
    } else {
        try {
            array = py::module_::import("numpy").attr("asarray")(value);
        } catch (const py::error_already_set&) {
            return bad_argument(argument, "real numeric array", value);
        }
    }
    if (!is_real_numeric_kind(array.dtype().kind())) {
        // Describes the converted array, so a list of strings is reported by the dtype and shape
        // numpy gave it.
        return bad_argument(argument, "real numeric array", array);
    }
    if (!is_plain_column(array)) {
        // Column order turns [[1, 2], [3, 4]] into 1, 3, 2, 4. The result is contiguous but keeps
        // its byte order, which is why that is tested again afterwards.
        array = py::module_::import("numpy").attr("ravel")(array, "F");
        if (!array.dtype().attr("isnative").cast<bool>()) {
            array = array.attr("astype")(array.dtype().attr("newbyteorder")("="));
        }
    }
    if (needs_widening(array)) {
        array = array.attr("astype")(array.dtype().kind() == 'f' ? "f8" : "i8");
    }
    *column = std::move(array);
    return Outcome{};
}

Outcome copy_exact(const py::array& column, const CommandArgument& argument, double* doubles)
{
    const int64_t inexact = convert_column(column, doubles);
    if (inexact >= 0) {
        // An array of zero dimensions cannot be indexed, hence the ravel. The message counts
        // elements from one, so index 0 is shown as element 1.
        const std::string shown = py::str(column.attr("ravel")().attr("__getitem__")(inexact)).cast<std::string>();
        return outcome_of(refuse_argument(argument.command, "badArgument", argument.argument,
                                          "values with an exact double expected, got %s %s at element %lld",
                                          py::str(column.dtype()).cast<std::string>().c_str(), shown.c_str(),
                                          static_cast<long long>(inexact + 1)));
    }
    return Outcome{};
}

Outcome read_real_scalar(py::handle value, const CommandArgument& argument, double* scalar)
{
    if (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)) {
        // Whole numbers beyond any double are infinitely large for the checks.
        const double converted = PyLong_AsDouble(value.ptr());
        // -1.0 is also a valid result, so only a pending Python error tells an overflow. It must
        // be cleared before the comparison below calls into Python again.
        if (converted == -1.0 && PyErr_Occurred()) {
            PyErr_Clear();
            *scalar = value.attr("__gt__")(0).cast<bool>() ? HUGE_VAL : -HUGE_VAL;
            return Outcome{};
        }
        *scalar = converted;
        return Outcome{};
    }
    if (py::isinstance<py::float_>(value)) {
        *scalar = value.cast<double>();
        return Outcome{};
    }
    py::array column;
    // The column's own refusal is replaced by one that asks for a scalar. Booleans end up here
    // too, since the int branch leaves them out.
    if (as_real_column(value, argument, &column).is_error()) {
        return bad_argument(argument, "real numeric scalar", value);
    }
    // An empty list or a longer array is refused for its size and not marked as a wrong type;
    // [[3]] is accepted as 3.
    if (column.size() != 1) {
        return outcome_of(refuse_argument(argument.command, "badArgument", argument.argument,
                                          "real numeric scalar expected, got %s", describe(value).c_str()));
    }
    *scalar = column.attr("astype")("f8").attr("item")(0).cast<double>();
    return Outcome{};
}

Outcome read_finite_scalar(py::handle value, const CommandArgument& argument, double* scalar)
{
    if (Outcome outcome = read_real_scalar(value, argument, scalar); outcome.is_error()) {
        return outcome;
    }
    return outcome_of(check_finite(argument.command, argument.argument, *scalar));
}
