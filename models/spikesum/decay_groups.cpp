/*
 * Reduces the channels' time constants to a table of distinct values and one index per channel
 * into it. make_decay_groups sorts channel numbers, not the values, then opens a group wherever
 * the sorted value changes. The two tables pass to the caller's DecayGroups and stay there until
 * release_decay_groups frees them.
 */
#include "models/spikesum/decay_groups.h"

#include <algorithm>
#include <cstdlib>

#include "models/spikesum/strength_layout.h"
#include "module/allocator.h"

namespace mdx::spikesum {

// Sorting the channels by time constant finds the distinct ones in
// N log N steps, however many channels there are.
bool make_decay_groups(const double* strength, int32_t channels, DecayGroups& made)
{
    const auto count = static_cast<std::size_t>(channels);
    auto* order = static_cast<int32_t*>(core_calloc(count, sizeof(int32_t)));
    auto* groups = static_cast<DecayGroup*>(core_calloc_lines(count, sizeof(DecayGroup)));
    auto* of_channel = static_cast<int32_t*>(core_calloc(count, sizeof(int32_t)));
    if (order == nullptr || groups == nullptr || of_channel == nullptr) {
        std::free(order);
        std::free(groups);
        std::free(of_channel);
        return false;
    }
    const auto time_constant = [strength](int32_t channel) { return strength[time_constant_index(channel)]; };
    for (int32_t channel = 0; channel < channels; ++channel) {
        order[channel] = channel;
    }
    // The order needs values that compare, so no NaN may get here; set_strength refuses those
    // beforehand.
    std::sort(order, order + channels,
              [&time_constant](int32_t a, int32_t b) { return time_constant(a) < time_constant(b); });
    int32_t distinct = 0;
    for (int32_t k = 0; k < channels; ++k) {
        const double value = time_constant(order[k]);
        // Equal values are neighbours after the sort, so comparing with the newest group is
        // enough. Time constants 0.2, 0.1, 0.2 give groups 0.1, 0.2 and of_channel 1, 0, 1.
        if (distinct == 0 || groups[distinct - 1].time_constant != value) {
            groups[distinct++] = DecayGroup{value, 0.0};
        }
        of_channel[order[k]] = distinct - 1;
    }
    std::free(order);
    // Overwrites `made` without freeing what it held, so callers pass an empty one.
    made = DecayGroups{groups, of_channel, distinct};
    return true;
}

void release_decay_groups(DecayGroups& groups)
{
    std::free(groups.groups);
    std::free(groups.of_channel);
    groups = DecayGroups{nullptr, nullptr, 0};
}

}  // namespace mdx::spikesum
