/*
 * Judges values already read as doubles: each check either returns an empty Outcome, writing any
 * int32_t result through its pointer, or returns an error with the command's name and an
 * identifier. Range tests are written as the negation of the accepted range, so NaN, which fails
 * each comparison, lands among the refused values. Narrowing to int32_t comes after the range
 * test, because converting an out-of-range double is undefined behaviour. The functions share no
 * mutable state; the remaining ones translate a model's verdict or property status into an error,
 * a warning or nothing.
 */
#include "python/src/command_checks.h"

#include <cmath>

#include "module/module_descriptor.h"

namespace {

// These names are the first argument of the error() and warning() calls below, so they tell the
// caller which command refused.
constexpr const char* BEGIN = "begin";
constexpr const char* STEP = "step";
constexpr const char* CONFIG = "config";
constexpr const char* BATCH = "spikesum_batch";
// The limit is exclusive: 999 characters pass and 1000 are refused.
constexpr std::size_t NAME_BUFFER_SIZE = 1000;

// int64_t is plain long on some platforms, while the %lld in the messages needs exactly long long;
// a mismatch in a variable argument list is undefined.
long long as_long(int64_t value)
{
    return static_cast<long long>(value);
}

}  // namespace

// Adding 0.1 absorbs small rounding errors below a whole number without rounding to nearest:
// 999.95 becomes 1000.05 and gives 1000, while 999.5 becomes 999.6 and gives 999. On refusal
// `samples` is left unwritten.
Outcome check_frame_size(double frame_size, int32_t* samples)
{
    // Whole numbers arrive as doubles: 0.1 is added and the sum truncated.
    const double whole = std::trunc(frame_size + 0.1);
    if (!(whole >= 0 && whole <= INT32_MAX)) {
        return error(BEGIN, "badArgument", "bad argument #2 'frame_size' (0 to %d samples expected, got %g)",
                     INT32_MAX, frame_size);
    }
    *samples = static_cast<int32_t>(whole);
    return Outcome{};
}

Outcome check_sample_rate(double sample_rate)
{
    // The period is tested as well as the rate because a tiny positive rate can still overflow it:
    // 1e-310 is above 0, but its reciprocal exceeds the largest double and becomes infinite.
    const double period = 1.0 / sample_rate;
    if (!(sample_rate > 0 && std::isfinite(sample_rate) && period > 0 && std::isfinite(period))) {
        return error(BEGIN, "badArgument",
                     "bad argument #3 'sample_rate' (positive value with a finite period expected, got %g)",
                     sample_rate);
    }
    return Outcome{};
}

Outcome check_frame_length(int64_t values)
{
    // The count is compared while still 64 bits wide, so 2147483648 is refused here instead of
    // wrapping in a later int32_t.
    if (values > INT32_MAX) {
        return error(STEP, "badArgument", "bad argument #2 'signal_in' (at most %d values expected, got %lld)",
                     INT32_MAX, as_long(values));
    }
    return Outcome{};
}

Outcome check_ncols(double ncols, int32_t* columns)
{
    // Halves round up, so 2.5 gives 3 columns and 0.5 is just enough for 1, while 0.4 gives 0 and
    // is refused.
    const double rounded = std::floor(ncols + 0.5);
    if (!(rounded >= 1 && rounded <= INT32_MAX)) {
        return error(STEP, "badArgument",
                     "bad argument #3 'ncols' (at least 1 column after rounding expected, got %g)", ncols);
    }
    *columns = static_cast<int32_t>(rounded);
    return Outcome{};
}

// An accepted verdict gives an empty Outcome, so the result can be tested like that of the other
// checks. What `expected` and `found` mean depends on the status: amounts for a short or too large
// frame, but an index into `data` for a value that is not finite.
Outcome refuse_step_input(const InputVerdict& verdict, const double* data)
{
    switch (verdict.status) {
    case INPUT_OK:
        return Outcome{};
    case INPUT_TOO_SHORT:
        // The same status covers two kinds of shortage, and the unit decides whether the numbers
        // are reported as trains or as single values.
        if (verdict.unit == INPUT_UNIT_TRAINS) {
            return error(STEP, "inputTooShort",
                         "bad argument #2 'signal_in' (%lld trains each ended by a negative value expected, got %lld)",
                         as_long(verdict.expected), as_long(verdict.found));
        }
        return error(STEP, "inputTooShort", "bad argument #2 'signal_in' (%lld values for a frame expected, got %lld)",
                     as_long(verdict.expected), as_long(verdict.found));
    case INPUT_NOT_FINITE:
        // `found` counts from 0 and the message from 1, so index 0 is reported as element 1.
        // `data` must be the array that was checked, or the value shown would be another one.
        return error(STEP, "badArgument", "bad argument #2 'signal_in' (finite values expected, got %g at element %lld)",
                     data[verdict.found], as_long(verdict.found + 1));
    case INPUT_NOT_STARTED:
        return error(STEP, "notStarted", "the model is not started: call begin first");
    case INPUT_TOO_LARGE:
        return error(STEP, "outputTooLarge",
                     "bad argument #2 'signal_in' (a frame of at most %lld output values expected, these rates "
                     "give about %lld: use shorter frames or fewer repetitions)",
                     as_long(verdict.expected), as_long(verdict.found));
    case INPUT_NOT_CONFIGURED:
        return error(STEP, "notConfigured",
                     "the model's properties are incomplete: set SynapseStrength after NumChannels");
    case INPUT_RESTART_NEEDED:
        return error(STEP, "restartNeeded",
                     "the model's properties changed since begin: call finish and begin first");
    // A status outside the known set is refused, so a frame is not let through on a verdict that
    // cannot be interpreted.
    default:
        return error(STEP, "badOutput", "the model's input check gave an unknown verdict (%d)", verdict.status);
    }
}

Outcome check_property_name(const char*, std::size_t length, int position)
{
    if (length >= NAME_BUFFER_SIZE) {
        return error(CONFIG, "nameTooLong", "bad argument #%d 'PropertyName' (at most %d characters expected, got %zu)",
                     position, static_cast<int>(NAME_BUFFER_SIZE - 1), length);
    }
    return Outcome{};
}

// `position` is the argument number of the name; its values follow it, so a name at #2 puts #3 in
// the message.
Outcome check_property_values(const char* name, int32_t count_status, double count, int64_t given, int position)
{
    // A count the model does not give, or not as a number, leaves the
    // value as it came; the models here always give one.
    if (count_status != PROP_OK || !(count >= 0)) {
        return Outcome{};
    }
    // The comparison stays in doubles, so a huge or infinite count is refused without a conversion
    // to an integer. A fractional count is rounded down: 4.7 asks for 4 values.
    const double needed = std::floor(count);
    if (needed > static_cast<double>(given)) {
        return error(CONFIG, "badArgument", "bad argument #%d 'values' (%.0f values for '%s' expected, got %lld)",
                     position + 1, needed, name, as_long(given));
    }
    return Outcome{};
}

// Lack of memory is an error, while a refused value or an unknown name only warns. Both warnings
// carry the same text, so the identifier is what tells them apart.
Outcome outcome_of_property_set(const char* name, int32_t status)
{
    switch (status) {
    case PROP_OK:
        return Outcome{};
    case PROP_NO_MEMORY:
        return error(CONFIG, "outOfMemory", "out of memory in the model while setting '%s'", name);
    case PROP_REFUSED:
        return warning(CONFIG, "valueRefused", "This module doesn't support this Property.");
    default:
        return warning(CONFIG, "unknownProperty", "This module doesn't support this Property.");
    }
}

Outcome check_batch_channels(double channels)
{
    // Comparing with the floor refuses fractions such as 2.5; infinity already fails the upper
    // bound.
    if (!(channels >= 1 && channels <= INT32_MAX && channels == std::floor(channels))) {
        return error(BATCH, "badArgument", "bad argument #2 'N' (whole number of at least 1 expected, got %g)",
                     channels);
    }
    return Outcome{};
}

Outcome check_batch_para(int64_t given, double channels)
{
    // Doubling in double precision is exact for any accepted channel count, where int32_t would
    // overflow from 1073741824 channels on. Two channels need 4 values: 3 are refused and 5
    // accepted.
    const double needed = 2 * channels;
    if (static_cast<double>(given) < needed) {
        return error(BATCH, "badArgument", "bad argument #3 'para' (real double array of 2*N = %.0f values expected, got %lld)",
                     needed, as_long(given));
    }
    return Outcome{};
}

// `tdres` is checked before the division below, which relies on a positive divisor.
Outcome check_batch_timing(double tdres, double dur, int32_t* frame_size)
{
    if (!(tdres > 0 && std::isfinite(tdres))) {
        return error(BATCH, "badArgument", "bad argument #4 'tdres' (positive finite value expected, got %g)", tdres);
    }
    if (!(dur >= 0 && std::isfinite(dur))) {
        return error(BATCH, "badArgument", "bad argument #5 'dur' (finite value of at least 0 expected, got %g)", dur);
    }
    // Rounding to nearest hides the error of the division: 0.01 s at 1e-5 s per sample gives 1000
    // even if the quotient falls slightly beside it. A quotient that overflows to infinity fails
    // the next test, before the cast.
    const double samples = std::floor(dur / tdres + 0.5);
    if (!(samples <= INT32_MAX)) {
        return error(BATCH, "badArgument", "bad argument #5 'dur' (at most %d samples of tdres expected, got %g)",
                     INT32_MAX, dur / tdres);
    }
    *frame_size = static_cast<int32_t>(samples);
    return Outcome{};
}

Outcome check_batch_dead_time(double dead_time)
{
    if (!std::isfinite(dead_time)) {
        return error(BATCH, "badArgument", "bad argument #6 'dead_time' (finite value expected, got %g)", dead_time);
    }
    return Outcome{};
}

// The batch input consists of spike trains, so a shortage is reported in trains without looking at
// the verdict's unit.
Outcome refuse_batch_input(const InputVerdict& verdict, const double* data)
{
    switch (verdict.status) {
    case INPUT_OK:
        return Outcome{};
    case INPUT_TOO_SHORT:
        return error(BATCH, "inputTooShort", "bad argument #1 'spike_in' (%lld trains each ended by -1 expected, got %lld)",
                     as_long(verdict.expected), as_long(verdict.found));
    case INPUT_NOT_FINITE:
        return error(BATCH, "badArgument", "bad argument #1 'spike_in' (finite spike times expected, got %g at %lld)",
                     data[verdict.found], as_long(verdict.found + 1));
    default:
        return error(BATCH, "outOfMemory", "Allocate Module Runtime Error");
    }
}

// Unlike outcome_of_property_set, a refused value is an error here, because it came from one of
// the batch call's own arguments. `position`, `argument` and `expected` serve that message alone.
Outcome outcome_of_batch_property(int32_t status, int position, const char* argument, const char* expected)
{
    switch (status) {
    case PROP_OK:
        return Outcome{};
    case PROP_NO_MEMORY:
        return error(BATCH, "outOfMemory", "Allocate Module Runtime Error");
    case PROP_REFUSED:
        return error(BATCH, "badArgument", "bad argument #%d '%s' (%s expected)", position, argument, expected);
    default:
        return warning(BATCH, "propertyRefused", "This module doesn't support this Property.");
    }
}
