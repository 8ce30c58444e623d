// The analyses that make cell arrays of trains, and the rate-level function.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "analyses/frames.h"
#include "analyses/rate_level.h"
#include "analysis_plugin/analysis_commands.h"
#include "analysis_plugin/train_arguments.h"
#include "mex/array_data.h"

namespace {

// A 1 x lengths.size() cell of columns of those lengths, and their data.
mxArray* cell_of_columns(const std::vector<int64_t>& lengths, std::vector<double*>* data)
{
    mxArray* cell = mxCreateCellMatrix(1, static_cast<mwSize>(lengths.size()));
    data->resize(lengths.size());
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        // A length of 0 still gets a column, 0 x 1, but a null data pointer, so whoever fills the
        // columns must not write there.
        mxArray* column = mxCreateDoubleMatrix(static_cast<mwSize>(lengths[k]), 1, mxREAL);
        (*data)[k] = lengths[k] > 0 ? real_doubles(column) : nullptr;
        // The cell owns the column from here on, and destroying the cell destroys its columns too;
        // the pointers in data stay usable only as long as the cell lives.
        mxSetCell(cell, k, column);
    }
    return cell;
}

// The frames of a cell array, each a spike-time list or a cell of trains.
Failure read_frames(const mxArray* value, double duration, std::vector<Frame>* frames)
{
    frames->resize(mxGetNumberOfElements(value));
    for (std::size_t f = 0; f < frames->size(); ++f) {
        const mxArray* frame = mxGetCell(value, f);
        Frame& read = (*frames)[f];
        // Null marks a frame given as a cell of trains, and refuse_time chooses its wording by it.
        read.list = nullptr;
        // mxGetCell returns null for a cell element never assigned. Such a frame counts as one
        // with no trains, so check_frames refuses it unless the first frame has none either.
        if (frame == nullptr) {
            read.trains.clear();
            continue;
        }
        // A list is named as the user would index it; a cell of trains is argument #1 itself.
        char name[48];
        std::snprintf(name, sizeof name, "frames{%zu}", f + 1);
        const Argument argument = mxIsCell(frame) ? Argument{1, "frames"} : Argument{1, name};
        if (Failure failure = read_trains("join_frames", argument, frame, &read.trains, &read.list)) {
            return failure;
        }
    }
    // Runs once all frames are read, because it compares each one's number of trains with the
    // first's.
    return check_frames(*frames, duration);
}

}  // namespace

Failure run_split_trains(int, const mxArray* const in[], Outputs* out)
{
    RealArray list;
    if (Failure failure = read_spike_list("split_trains", Argument{1, "spikes"}, in[0], &list)) {
        return failure;
    }
    // These trains point into the values of list, which therefore has to stay in scope until the
    // copies below are done.
    Trains trains;
    split_list(list.values, list.count, &trains);
    std::vector<int64_t> lengths(trains.size());
    for (std::size_t k = 0; k < trains.size(); ++k) {
        lengths[k] = trains[k].count;
    }
    std::vector<double*> data;
    out->set(0, cell_of_columns(lengths, &data));
    for (std::size_t k = 0; k < trains.size(); ++k) {
        // An empty train has a null destination, which memcpy must not be given even for 0 bytes.
        if (trains[k].count > 0) {
            std::memcpy(data[k], trains[k].times, static_cast<std::size_t>(trains[k].count) * sizeof(double));
        }
    }
    return Failure{};
}

Failure run_join_frames(int, const mxArray* const in[], Outputs* out)
{
    double duration = 0;
    std::vector<Frame> frames;
    // Tested first, since read_frames goes through the value with mxGetCell, which needs a cell
    // array.
    if (!mxIsCell(in[0])) {
        return refuse_argument("join_frames", "badArgument", Argument{1, "frames"},
                               "cell array of frames expected, got %s", describe_value(in[0]).text);
    }
    // The duration is read before the frames because their times are checked against it.
    if (Failure failure = read_positive("join_frames", Argument{2, "frame_duration"}, in[1], "seconds", &duration)) {
        return failure;
    }
    if (Failure failure = read_frames(in[0], duration, &frames)) {
        return failure;
    }
    // No frames at all give an empty list of lengths and so a 1 x 0 cell. Otherwise read_frames
    // has made sure that every frame has as many trains as the first.
    std::vector<int64_t> lengths(frames.empty() ? 0 : frames[0].trains.size());
    joined_lengths(frames, lengths.data());
    std::vector<double*> data;
    out->set(0, cell_of_columns(lengths, &data));
    // Fills the columns through data; the cell already belongs to out.
    join_frames(frames, duration, data.data());
    return Failure{};
}

Failure run_rate_level(int, const mxArray* const in[], Outputs* out)
{
    RealArray level;
    RealArray rate;
    if (Failure failure = read_finite_vector("rate_level", Argument{1, "level"}, in[0], &level)) {
        return failure;
    }
    if (Failure failure = read_finite_vector("rate_level", Argument{2, "rate"}, in[1], &rate)) {
        return failure;
    }
    RateLevel function;
    // Both vectors are known to be finite here, which the sort by level needs: a NaN would break
    // its ordering. Only the match of their lengths is left for rate_level to check.
    if (Failure failure = rate_level(level.values, level.count, rate.values, rate.count, &function)) {
        return failure;
    }
    // The order here is the order of the outputs in the usage line of RATE_LEVEL, so the two must
    // change together.
    const std::vector<double>* columns[] = {&function.levels, &function.mean_rate, &function.sem, &function.count};
    for (int k = 0; k < 4; ++k) {
        const std::vector<double>& values = *columns[k];
        double* data = out->column(k, static_cast<int64_t>(values.size()));
        std::copy(values.begin(), values.end(), data);
    }
    return Failure{};
}
