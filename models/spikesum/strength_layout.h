// Where a channel's pair stands in a SynapseStrength value: its magnitude,
// then its time constant, channel after channel. Counted in 64 bits: a
// table of up to INT32_MAX channels holds twice as many values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mdx::spikesum {

inline std::size_t magnitude_index(int32_t channel)
{
    return 2 * static_cast<std::size_t>(channel);
}

inline std::size_t time_constant_index(int32_t channel)
{
    return magnitude_index(channel) + 1;
}

}  // namespace mdx::spikesum
