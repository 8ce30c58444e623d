/*
 * Joins the trains of successive frames by shifting each frame's times by the frames before it.
 * check_frames must pass first, because the other two functions take the number of trains from the
 * first frame and index every frame with it. joined_lengths then gives the sizes of the arrays
 * that join_frames fills.
 */
#include "analyses/frames.h"

#include <algorithm>

namespace {

constexpr Argument FRAMES{1, "frames"};

Failure refuse_time(const Frame& frame, std::size_t frame_index, std::size_t train_index, int64_t element,
                    double duration)
{
    const double time = frame.trains[train_index].times[element];
    const auto frame_number = static_cast<long long>(frame_index + 1);
    if (frame.list != nullptr) {
        // The trains point into the list, so the distance from its start counts the terminators
        // too: in 0.1, -1, 0.2, -1 the second train's first time is element 3.
        const auto in_list = static_cast<long long>(frame.trains[train_index].times + element - frame.list + 1);
        return refuse_argument("join_frames", "badArgument", FRAMES,
                               "spike times from 0 to frame_duration %g s expected, got %g at element %lld of frame "
                               "%lld",
                               duration, time, in_list, frame_number);
    }
    return refuse_argument("join_frames", "badArgument", FRAMES,
                           "spike times from 0 to frame_duration %g s expected, got %g at element %lld of train %lld "
                           "of frame %lld",
                           duration, time, static_cast<long long>(element + 1),
                           static_cast<long long>(train_index + 1), frame_number);
}

}  // namespace

Failure check_frames(const std::vector<Frame>& frames, double duration)
{
    const std::size_t expected = frames.empty() ? 0 : frames[0].trains.size();
    // All counts are compared before any time is read, since the loops below index each frame up
    // to the first one's count.
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (frames[f].trains.size() != expected) {
            return refuse_argument("join_frames", "badArgument", FRAMES,
                                   "%zu trains in every frame expected, got %zu in frame %zu", expected,
                                   frames[f].trains.size(), f + 1);
        }
    }
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (std::size_t r = 0; r < expected; ++r) {
            const Train& train = frames[f].trains[r];
            for (int64_t i = 0; i < train.count; ++i) {
                // The negated form refuses NaN too, which fails both comparisons.
                if (!(train.times[i] >= 0 && train.times[i] <= duration)) {
                    return refuse_time(frames[f], f, r, i, duration);
                }
            }
        }
    }
    return Failure{};
}

void joined_lengths(const std::vector<Frame>& frames, int64_t* lengths)
{
    const std::size_t trains = frames.empty() ? 0 : frames[0].trains.size();
    std::fill(lengths, lengths + trains, 0);
    for (const Frame& frame : frames) {
        for (std::size_t r = 0; r < trains; ++r) {
            lengths[r] += frame.trains[r].count;
        }
    }
}

void join_frames(const std::vector<Frame>& frames, double duration, double* const* joined)
{
    const std::size_t trains = frames.empty() ? 0 : frames[0].trains.size();
    for (std::size_t r = 0; r < trains; ++r) {
        // This pointer may be null for a train without spikes in any frame, as nothing is then
        // written.
        double* out = joined[r];
        for (std::size_t f = 0; f < frames.size(); ++f) {
            // Multiplying, rather than adding duration once per frame, keeps rounding errors from
            // building up; with 0.5 s frames, the third is shifted by 1.0 s.
            const double shift = static_cast<double>(f) * duration;
            const Train& train = frames[f].trains[r];
            for (int64_t i = 0; i < train.count; ++i) {
                *out++ = train.times[i] + shift;
            }
        }
    }
}
