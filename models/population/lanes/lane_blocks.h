// How a generator's lane kernel covers any number of fibres: blocks of
// L::WIDTH * GROUPS lanes, the last one with no more groups than its fibres
// fill, so that a few fibres pay for few lanes. `Block<L, GROUPS,
// SHARED>::run` steps one block (SHARED: every fibre reads the same rates).
// Included, like the kernels, by one file per lane width only: everything
// here has internal linkage, so no instantiation for one width can stand in
// for another's.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(_MSC_VER)
#include <intrin.h>
#endif

#include "models/population/lanes/lane_path.h"

namespace {

// Bit l stands for lane l of a block: up to 64 lanes.
using LaneBits = uint64_t;

// The lowest lane set in `lanes`, which holds at least one.
inline int lowest_lane(LaneBits lanes)
{
#if defined(_MSC_VER)
    unsigned long lane = 0;
    _BitScanForward64(&lane, lanes);
    return static_cast<int>(lane);
#else
    return __builtin_ctzll(lanes);
#endif
}

// A double carried across a call in a general register, which the call
// keeps: every vector register is lost across a call, and a compiler that
// must store a running sum there may keep it in memory for the whole loop.
class HeldDouble {
public:
    explicit HeldDouble(double value)
    {
        std::memcpy(&bits_, &value, sizeof bits_);
#if defined(__GNUC__)
        // Keeps the compiler from seeing through to the double.
        __asm__("" : "+r"(bits_));
#endif
    }
    double value() const
    {
        double value;
        std::memcpy(&value, &bits_, sizeof value);
        return value;
    }

private:
    uint64_t bits_;
};

template <class Body, int... G>
inline void each_of(Body& body, std::integer_sequence<int, G...>)
{
    (body(std::integral_constant<int, G>{}), ...);
}

// body(g) for g = 0 .. COUNT - 1, written out one after the other with g a
// constant, so that the vectors of a block, indexed by g, stay in
// registers.
template <int COUNT, class Body>
inline void each_group(Body&& body)
{
    each_of(body, std::make_integer_sequence<int, COUNT>{});
}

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
