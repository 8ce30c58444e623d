// How a generator's lane kernel covers any number of fibres: blocks of
// L::WIDTH * GROUPS lanes, the last one with no more groups than its fibres
// fill, so that a few fibres pay for few lanes. `Block<L, GROUPS,
// SHARED>::run` steps one block (SHARED: every fibre reads the same rates).
// Included, like the kernels, by one file per lane width only: everything
// here has internal linkage, so no instantiation for one width can stand in
// for another's.
#pragma once

#include <cstdint>

#include "models/population/lane_path.h"

namespace {

template <template <class, int, bool> class Block, class L, int GROUPS, bool SHARED>
bool fitted_block(int groups, void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates)
{
    if constexpr (GROUPS > 1) {
        if (groups < GROUPS) {
            return fitted_block<Block, L, GROUPS - 1, SHARED>(groups, fibres, blocks, count, rates);
        }
    }
    return Block<L, GROUPS, SHARED>::run(fibres, blocks, count, rates);
}

template <template <class, int, bool> class Block, class L, int GROUPS>
bool fibre_lanes(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    constexpr int LANES = L::WIDTH * GROUPS;
    for (int64_t first = 0; first < count; first += LANES) {
        const int lanes = count - first < LANES ? static_cast<int>(count - first) : LANES;
        const int groups = (lanes + L::WIDTH - 1) / L::WIDTH;
        const FibreRates block_rates{rates.first + first * rates.stride, rates.stride};
        const bool whole =
            rates.stride == 0
                ? fitted_block<Block, L, GROUPS, true>(groups, fibres + first, blocks + first, lanes, block_rates)
                : fitted_block<Block, L, GROUPS, false>(groups, fibres + first, blocks + first, lanes, block_rates);
        if (!whole) {
            return false;
        }
    }
    return true;
}

}  // namespace
