// Successive frames of a model's output joined into trains in absolute time.
#pragma once

#include <cstdint>
#include <vector>

#include "analyses/trains.h"

// A frame as it came: its trains, and the spike-time list they were split
// from (null for a frame given as trains), so that a refusal names the
// element the user wrote.
struct Frame {
    Trains trains;
    const double* list;
};

// Refuses (mdx:join_frames:badArgument, naming argument #1 'frames') frames
// that hold different numbers of trains, and spike times before 0 or after
// `duration`: a spike in a frame's last sample may lie at `duration` itself.
Failure check_frames(const std::vector<Frame>& frames, double duration);

// How many times train r of all frames holds, for each r of the first frame.
void joined_lengths(const std::vector<Frame>& frames, int64_t* lengths);

// Train r of every frame one after another into joined[r] (joined_lengths
// of it), frame f's times (from 0) shifted by f * duration.
void join_frames(const std::vector<Frame>& frames, double duration, double* const* joined);
