// The analyses that give numbers: rates, histograms, vector strength,
// interval statistics.
#include <cmath>
#include <cstdio>

#include "analyses/bins.h"
#include "analyses/counting.h"
#include "analyses/intervals.h"
#include "analyses/phase.h"
#include "analysis_plugin/analysis_commands.h"
#include "analysis_plugin/train_arguments.h"
#include "mex/array_data.h"

namespace {

// Argument positions count from 1 while `in` counts from 0, so this is in[0], the first argument
// after the analysis's name.
constexpr Argument TRAINS{1, "trains"};

// Argument #1 as at least one train.
Failure read_some_trains(const char* command, const mxArray* value, Trains* trains)
{
    if (Failure failure = read_trains(command, TRAINS, value, trains)) {
        return failure;
    }
    return check_some_trains(command, TRAINS, *trains);
}

// Argument #1 as trains whose times never go backwards.
Failure read_forward_trains(const char* command, const mxArray* value, Trains* trains)
{
    // The order check needs the trains already read, so it runs only after read_trains has
    // succeeded.
    if (Failure failure = read_trains(command, TRAINS, value, trains)) {
        return failure;
    }
    return check_forward(command, *trains);
}

// What train_psth, fano_factor and isi_histogram take: trains, then a
// width and a span, both positive times in seconds.
struct TimedTrains {
    Trains trains;
    double width = 0;  // argument #2
    double span = 0;   // argument #3
};

using TrainReader = Failure (*)(const char* command, const mxArray* value, Trains* trains);

// Argument #1 as `read_trains` reads it, then `width` and `span`.
Failure read_timed_trains(const char* command, TrainReader read_trains, Argument width, Argument span,
                          const mxArray* const in[], TimedTrains* read)
{
    // `read_trains` is the parameter here and hides the function of that name: the caller chooses
    // whether it gets read_some_trains or read_forward_trains. The trains come first, so with
    // several bad arguments the lowest-numbered one is reported.
    if (Failure failure = read_trains(command, in[0], &read->trains)) {
        return failure;
    }
    if (Failure failure = read_positive(command, width, in[1], "seconds", &read->width)) {
        return failure;
    }
    return read_positive(command, span, in[2], "seconds", &read->span);
}

// Both bounds are written only after check_window has accepted them; on a refusal `start` and
// `stop` keep the caller's values.
Failure read_window(const mxArray* value, double* start, double* stop)
{
    // Bounds stay null for an array that is not real double, while the element count is still the
    // true one. The reads of bounds[0] and bounds[1] below rely on check_window having refused a
    // null pointer or fewer than two values.
    const double* bounds = is_real_double(value) ? real_doubles(value) : nullptr;
    const auto count = static_cast<int64_t>(mxGetNumberOfElements(value));
    if (Failure failure = check_window(Argument{2, "window"}, bounds, count, describe_value(value).text)) {
        return failure;
    }
    *start = bounds[0];
    *stop = bounds[1];
    return Failure{};
}

Failure read_bin_count(const mxArray* value, int64_t* bins)
{
    // A value that is not a real double scalar becomes 0, which the range test below refuses, so
    // one message covers a wrong type, a wrong size and a wrong number.
    const double count = is_real_double(value) && mxGetNumberOfElements(value) == 1 ? mxGetScalar(value) : 0;
    // The range test is negated so that NaN, for which both comparisons are false, is refused too.
    // The floor test then refuses fractions: 32.5 is within range, but its floor is 32. Only after
    // both is the cast to int64_t exact.
    if (!(count >= 1 && count <= MOST_BINS) || count != std::floor(count)) {
        return refuse_argument("period_histogram", "badArgument", Argument{3, "bins"},
                               "a whole number from 1 to 2^27 expected, got %s", describe_value(value).text);
    }
    *bins = static_cast<int64_t>(count);
    return Failure{};
}

}  // namespace

Failure run_train_rate(int, const mxArray* const in[], Outputs* out)
{
    Trains trains;
    double start = 0;
    double stop = 0;
    if (Failure failure = read_some_trains("train_rate", in[0], &trains)) {
        return failure;
    }
    if (Failure failure = read_window(in[1], &start, &stop)) {
        return failure;
    }
    double rate = 0;
    // The per-train rates are written straight into output 1, a row with one column per train. The
    // overall rate comes back through a local, because scalar() needs the finished value to make
    // output 0.
    train_rate(trains, start, stop, out->matrix(1, 1, static_cast<int64_t>(trains.size())), &rate);
    out->scalar(0, rate);
    return Failure{};
}

Failure run_train_psth(int, const mxArray* const in[], Outputs* out)
{
    TimedTrains read;
    if (Failure failure = read_timed_trains("train_psth", read_some_trains, Argument{2, "bin_width"},
                                            Argument{3, "duration"}, in, &read)) {
        return failure;
    }
    // The bin count comes from the span and the width and has to be known before any output is
    // made, since all three columns are sized by it.
    int64_t bins = 0;
    if (Failure failure = count_bins("train_psth", read.span, read.width, &bins)) {
        return failure;
    }
    double* rate = out->column(0, bins);
    double* centres = out->column(1, bins);
    train_psth(read.trains, read.width, read.span, bins, rate, centres, out->column(2, bins));
    return Failure{};
}

Failure run_fano_factor(int, const mxArray* const in[], Outputs* out)
{
    // Named once because two checks use it: the reader of the value, and count_windows, which
    // looks at the duration together with the window.
    const Argument duration{3, "duration"};
    TimedTrains read;
    if (Failure failure =
            read_timed_trains("fano_factor", read_some_trains, Argument{2, "window"}, duration, in, &read)) {
        return failure;
    }
    int64_t windows = 0;
    if (Failure failure = count_windows("fano_factor", duration, read.width, read.span, &windows)) {
        return failure;
    }
    double factor = 0;
    // Output 1 has one row per window and one column per train: 10 windows and 4 trains give a 10
    // x 4 matrix.
    fano_factor(read.trains, read.width, windows, out->matrix(1, windows, static_cast<int64_t>(read.trains.size())),
                &factor);
    out->scalar(0, factor);
    return Failure{};
}

Failure run_vector_strength(int, const mxArray* const in[], Outputs* out)
{
    Trains trains;
    double frequency = 0;
    // Read without check_some_trains, unlike the rate and PSTH analyses, so an empty set of trains
    // is not refused at this point.
    if (Failure failure = read_trains("vector_strength", TRAINS, in[0], &trains)) {
        return failure;
    }
    if (Failure failure = read_positive("vector_strength", Argument{2, "frequency"}, in[1], "Hz", &frequency)) {
        return failure;
    }
    const VectorStrength locking = vector_strength(trains, frequency);
    out->scalar(0, locking.strength);
    out->scalar(1, locking.p_value);
    out->scalar(2, locking.phase);
    // The host's scalar is a double, so the spike count is converted; whole numbers stay exact up
    // to 2^53.
    out->scalar(3, static_cast<double>(locking.spikes));
    return Failure{};
}

Failure run_period_histogram(int count, const mxArray* const in[], Outputs* out)
{
    Trains trains;
    double frequency = 0;
    int64_t bins = 32;
    if (Failure failure = read_trains("period_histogram", TRAINS, in[0], &trains)) {
        return failure;
    }
    if (Failure failure = read_positive("period_histogram", Argument{2, "frequency"}, in[1], "Hz", &frequency)) {
        return failure;
    }
    // in[2] may be read only when a third argument was given; otherwise `bins` keeps its 32.
    if (count > 2) {
        if (Failure failure = read_bin_count(in[2], &bins)) {
            return failure;
        }
    }
    double* counts = out->column(0, bins);
    period_histogram(trains, frequency, bins, counts, out->column(1, bins));
    return Failure{};
}

Failure run_isi_histogram(int, const mxArray* const in[], Outputs* out)
{
    TimedTrains read;
    // Intervals are differences between successive times, so the trains must never go backwards;
    // read_forward_trains refuses them before any interval is taken.
    if (Failure failure = read_timed_trains("isi_histogram", read_forward_trains, Argument{2, "bin_width"},
                                            Argument{3, "longest"}, in, &read)) {
        return failure;
    }
    int64_t bins = 0;
    if (Failure failure = count_bins("isi_histogram", read.span, read.width, &bins)) {
        return failure;
    }
    const int64_t count = interval_count(read.trains);
    // Output 2 doubles as the working array: fill_intervals writes it and isi_histogram then reads
    // it, so the fill must come first. With no intervals at all, `count` is 0 and the pointer is
    // null.
    double* intervals = out->column(2, count);
    fill_intervals(read.trains, intervals);
    double* counts = out->column(0, bins);
    isi_histogram(intervals, count, read.width, read.span, bins, counts, out->column(1, bins));
    return Failure{};
}

Failure run_isi_cv(int, const mxArray* const in[], Outputs* out)
{
    Trains trains;
    if (Failure failure = read_forward_trains("isi_cv", in[0], &trains)) {
        return failure;
    }
    // The count sizes output 2 before fill_intervals writes to it, so both calls must see the same
    // trains. The statistics are then computed from that output's own data, without a second copy.
    const int64_t count = interval_count(trains);
    double* intervals = out->column(2, count);
    fill_intervals(trains, intervals);
    double cv = 0;
    double mean_interval = 0;
    isi_cv(intervals, count, &cv, &mean_interval);
    out->scalar(0, cv);
    out->scalar(1, mean_interval);
    return Failure{};
}
