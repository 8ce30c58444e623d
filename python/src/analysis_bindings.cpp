/*
 * Binds the spike-train analyses to Python, with float64 NumPy arrays in and out. A bound function
 * first turns its Python value into trains that point into held arrays, and raises any failure of
 * the checks as a Python exception. It then allocates result arrays of the size the analysis needs
 * and lets the analysis write straight into them. The held arrays must stay in scope until the
 * analysis returns, because the trains own no times themselves.
 */
#include "python/src/analysis_bindings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <pybind11/numpy.h>

#include "analyses/bins.h"
#include "analyses/counting.h"
#include "analyses/frames.h"
#include "analyses/intervals.h"
#include "analyses/phase.h"
#include "analyses/rate_level.h"

namespace py = pybind11;

namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Position and name under which a failure reports the trains, shared by the functions that take
// them first.
constexpr Argument TRAINS{1, "trains"};

// Raises the failure as the SpikingError of its identifier, a
// SpikingTypeError when it is about the value's type.
void raise_if_failed(const Failure& failure, bool wrong_type = false)
{
    if (!failure) {
        return;
    }
    // The exception object is built by the Python package, which picks its class from wrong_type;
    // the import runs only on a failure.
    const py::object exception = py::module_::import("spiking_elements.errors")
                                     .attr("_error")(failure.identifier, failure.message, wrong_type);
    // The error has to be pending in the interpreter before the throw, because error_already_set
    // picks up the pending error when it is constructed.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception.ptr())), exception.ptr());
    throw py::error_already_set();
}

// The doubles are uninitialised, so whoever asks for an array must have all of it written before
// it reaches Python.
Doubles new_doubles(int64_t count)
{
    return Doubles(static_cast<py::ssize_t>(count));
}

// Trains of a float64 spike-time list or of a list of float64 trains, with
// the arrays that hold their times.
struct HeldTrains {
    // Points into the buffers of `arrays`. Moving this struct or growing the vector moves only the
    // array handles, not the buffers, so the pointers stay good as long as the arrays are held.
    Trains trains;
    std::vector<Doubles> arrays;
    const double* list = nullptr;  // the spike-time list's first value, when it is one
};

// Reads a Python list as one train per item and anything else, a tuple included, as a single
// spike-time list. An array that is already contiguous float64 is used in place, so the trains may
// point into the caller's own data and must not be written through.
HeldTrains hold_trains(const char* command, Argument argument, const py::handle value)
{
    HeldTrains held;
    if (!py::isinstance<py::list>(value)) {
        held.arrays.push_back(Doubles::ensure(value));
        const Doubles& list = held.arrays.back();
        // The check comes before the split, so split_list only sees a list that has passed.
        raise_if_failed(check_spike_list(command, argument, list.data(), list.size()));
        split_list(list.data(), list.size(), &held.trains);
        held.list = list.data();
        return held;
    }
    for (const py::handle train : value.cast<py::list>()) {
        held.arrays.push_back(Doubles::ensure(train));
        held.trains.push_back(Train{held.arrays.back().data(), held.arrays.back().size()});
    }
    // A negative result means that all times are finite. Otherwise it is a zero-based index, and
    // the message counts from one: index 0 is reported as train 1.
    const int64_t unfit = first_unfinite_train(held.trains);
    if (unfit >= 0) {
        raise_if_failed(refuse_argument(command, "badArgument", argument,
                                        "real vector of finite times expected in train %lld",
                                        static_cast<long long>(unfit + 1)));
    }
    return held;
}

py::list list_of(const std::vector<Doubles>& arrays)
{
    py::list list;
    for (const Doubles& array : arrays) {
        list.append(array);
    }
    return list;
}

// Gives Python a copy of each train, since the held trains may share memory with the input and a
// later change to one would show in the other.
py::list split_trains(const py::handle spikes)
{
    const HeldTrains held = hold_trains("split_trains", Argument{1, "spikes"}, spikes);
    std::vector<Doubles> trains;
    for (const Train& train : held.trains) {
        trains.push_back(new_doubles(train.count));
        // An empty train still gets its array of length 0, so the result keeps the position of
        // each train; only the copy is skipped.
        if (train.count > 0) {
            std::memcpy(trains.back().mutable_data(), train.times, static_cast<std::size_t>(train.count) * sizeof(double));
        }
    }
    return list_of(trains);
}

// Works in two passes: joined_lengths sizes the joined trains, then join_frames fills arrays of
// exactly those lengths. `held` keeps the times of all frames alive until the second pass is over.
py::list join(const py::list& frames, double duration)
{
    std::vector<HeldTrains> held;
    std::vector<Frame> read;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // Names the frame at fault by its Python index, as in frames[0]. The string lives for one
        // round only, which is enough because hold_trains raises before it returns.
        const std::string name = "frames[" + std::to_string(f) + "]";
        held.push_back(hold_trains("join_frames", Argument{1, name.c_str()}, frames[f]));
        read.push_back(Frame{held.back().trains, held.back().list});
    }
    raise_if_failed(check_frames(read, duration));
    // The number of trains is taken from the first frame; without frames there is no first one to
    // ask, and the count is 0.
    std::vector<int64_t> lengths(read.empty() ? 0 : read[0].trains.size());
    joined_lengths(read, lengths.data());
    std::vector<Doubles> trains;
    std::vector<double*> data;
    for (const int64_t length : lengths) {
        trains.push_back(new_doubles(length));
        // These pointers lead to the array buffers, so they survive the growth of `trains`.
        data.push_back(trains.back().mutable_data());
    }
    join_frames(read, duration, data.data());
    return list_of(trains);
}

// For the analyses that need some trains to work on: adds that check to those of hold_trains.
HeldTrains some_trains(const char* command, const py::handle value)
{
    HeldTrains held = hold_trains(command, TRAINS, value);
    raise_if_failed(check_some_trains(command, TRAINS, held.trains));
    return held;
}

// For the interval analyses: adds the check on the order of times to those of hold_trains.
HeldTrains forward_trains(const char* command, const py::handle value)
{
    HeldTrains held = hold_trains(command, TRAINS, value);
    raise_if_failed(check_forward(command, held.trains));
    return held;
}

// The window comes as its real values, or as None when it holds none; `got`
// says what came.
py::tuple rate(const py::handle value, const py::object& window, const std::string& got)
{
    const HeldTrains held = some_trains("train_rate", value);
    const Doubles bounds = window.is_none() ? Doubles() : Doubles::ensure(window);
    // None has to be tested apart, because the empty array that stands for it above also counts as
    // true. A value that does not convert gives a null handle, which is false.
    const bool real = !window.is_none() && bounds;
    // Without real values the check gets null and length 0, and its failure is raised as a type
    // error rather than a value error.
    raise_if_failed(check_window(Argument{2, "window"}, real ? bounds.data() : nullptr, real ? bounds.size() : 0,
                                 got.c_str()),
                    !real);
    // The bounds may be read only now that check_window has accepted them.
    const double start = bounds.data()[0];
    const double stop = bounds.data()[1];
    Doubles per_train = new_doubles(static_cast<int64_t>(held.trains.size()));
    double mean = 0;
    train_rate(held.trains, start, stop, per_train.mutable_data(), &mean);
    return py::make_tuple(mean, per_train);
}

py::tuple psth(const py::handle value, double width, double duration)
{
    const HeldTrains held = some_trains("train_psth", value);
    int64_t bins = 0;
    // Sets the bin count that sizes all three arrays, so it has to pass before they are allocated.
    raise_if_failed(count_bins("train_psth", duration, width, &bins));
    Doubles rates = new_doubles(bins);
    Doubles centres = new_doubles(bins);
    Doubles counts = new_doubles(bins);
    train_psth(held.trains, width, duration, bins, rates.mutable_data(), centres.mutable_data(), counts.mutable_data());
    return py::make_tuple(rates, centres, counts);
}

py::tuple fano(const py::handle value, double window, double duration)
{
    const HeldTrains held = some_trains("fano_factor", value);
    int64_t windows = 0;
    raise_if_failed(count_windows("fano_factor", Argument{3, "duration"}, window, duration, &windows));
    // Train after train, each train's windows together: the windows x
    // trains matrix of the plug-in, seen in column order.
    Doubles counts({static_cast<py::ssize_t>(held.trains.size()), static_cast<py::ssize_t>(windows)});
    double factor = 0;
    fano_factor(held.trains, window, windows, counts.mutable_data(), &factor);
    // The transpose is a view that copies nothing. With 3 trains and 5 windows the buffer is 3 x 5
    // and Python sees 5 x 3: its element [3, 1] is double 1 * 5 + 3 = 8 of the buffer.
    return py::make_tuple(factor, counts.attr("T"));
}

// Does not ask for some trains as the rate does, so an empty list goes on to vector_strength.
py::tuple strength(const py::handle value, double frequency)
{
    const HeldTrains held = hold_trains("vector_strength", TRAINS, value);
    const VectorStrength locking = vector_strength(held.trains, frequency);
    return py::make_tuple(locking.strength, locking.p_value, locking.phase, locking.spikes);
}

// The bin count comes from the caller here rather than from count_bins, and sizes both arrays.
py::tuple period(const py::handle value, double frequency, int64_t bins)
{
    const HeldTrains held = hold_trains("period_histogram", TRAINS, value);
    Doubles counts = new_doubles(bins);
    Doubles centres = new_doubles(bins);
    period_histogram(held.trains, frequency, bins, counts.mutable_data(), centres.mutable_data());
    return py::make_tuple(counts, centres);
}

// Gathers the intervals of all trains in one array. The count and the fill must see the same
// trains, since the first sizes the buffer that the second writes.
Doubles intervals_of(const HeldTrains& held)
{
    Doubles intervals = new_doubles(interval_count(held.trains));
    fill_intervals(held.trains, intervals.mutable_data());
    return intervals;
}

py::tuple interval_histogram(const py::handle value, double width, double longest)
{
    const HeldTrains held = forward_trains("isi_histogram", value);
    int64_t bins = 0;
    // A width or range that cannot be binned is refused before any interval is computed.
    raise_if_failed(count_bins("isi_histogram", longest, width, &bins));
    const Doubles intervals = intervals_of(held);
    Doubles counts = new_doubles(bins);
    Doubles centres = new_doubles(bins);
    isi_histogram(intervals.data(), intervals.size(), width, longest, bins, counts.mutable_data(),
                  centres.mutable_data());
    // The intervals go back along with the histogram, so Python can use the raw values without a
    // second call.
    return py::make_tuple(counts, centres, intervals);
}

py::tuple interval_cv(const py::handle value)
{
    const HeldTrains held = forward_trains("isi_cv", value);
    const Doubles intervals = intervals_of(held);
    double cv = 0;
    double mean_interval = 0;
    isi_cv(intervals.data(), intervals.size(), &cv, &mean_interval);
    return py::make_tuple(cv, mean_interval, intervals);
}

// Takes typed arrays, so pybind11 converts both arguments before the body runs and raises its own
// TypeError for a value that does not convert.
py::tuple levels(const Doubles& level, const Doubles& rate)
{
    RateLevel function;
    raise_if_failed(rate_level(level.data(), level.size(), rate.data(), rate.size(), &function));
    // Copies a result vector into a new array, because the vectors belong to `function` and end
    // with this call.
    const auto array = [](const std::vector<double>& values) {
        Doubles copy = new_doubles(static_cast<int64_t>(values.size()));
        std::copy(values.begin(), values.end(), copy.mutable_data());
        return copy;
    };
    return py::make_tuple(array(function.levels), array(function.mean_rate), array(function.sem),
                          array(function.count));
}

}  // namespace

// The names in py::arg serve as keywords, so renaming one breaks Python code that passes it by
// name. Trains arrive as plain handles, which lets hold_trains choose between a list and an array;
// frames must already be a Python list.
void bind_analyses(py::module_& module)
{
    module.def("_split_trains", &split_trains, py::arg("spikes"));
    module.def("_join_frames", &join, py::arg("frames"), py::arg("frame_duration"));
    module.def("_train_rate", &rate, py::arg("trains"), py::arg("window"), py::arg("got"));
    module.def("_train_psth", &psth, py::arg("trains"), py::arg("bin_width"), py::arg("duration"));
    module.def("_fano_factor", &fano, py::arg("trains"), py::arg("window"), py::arg("duration"));
    module.def("_vector_strength", &strength, py::arg("trains"), py::arg("frequency"));
    module.def("_period_histogram", &period, py::arg("trains"), py::arg("frequency"), py::arg("bins"));
    module.def("_isi_histogram", &interval_histogram, py::arg("trains"), py::arg("bin_width"), py::arg("longest"));
    module.def("_isi_cv", &interval_cv, py::arg("trains"));
    module.def("_rate_level", &levels, py::arg("level"), py::arg("rate"));
}
