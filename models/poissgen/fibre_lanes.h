// The Poisson generator's lanes, written once for every lane width `L`
// (models/population/scalar_lanes.h, avx2_lanes.h). Included by one file per
// width only.
#pragma once

#include <cmath>
#include <cstdint>

#include "models/poissgen/spike_sample.h"
#include "models/poissgen/state.h"
#include "models/population/lane_blocks.h"
#include "models/population/lane_path.h"

namespace poissgen {
namespace {

// Up to L::WIDTH * GROUPS fibres; the lanes beyond `count` are idle: they
// read fibre 0's rates, hold a threshold no rate reaches and never touch a
// state or a block.
template <class L, int GROUPS, bool SHARED>
struct LaneBlock {
    static bool run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates);
};

// Steps the fibres through one frame, sample by sample. Samples that pass the common test in every
// lane stay in vectors; otherwise each failing lane goes through spike_sample with its threshold
// passed in `left`. Frame size and sample period come from fibre 0, so count must be at least 1
// and all the fibres must share both. When a block does not grow it returns false at once, before
// writing any threshold back.
template <class L, int GROUPS, bool SHARED>
bool LaneBlock<L, GROUPS, SHARED>::run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates)
{
    using Value = typename L::Value;
    constexpr int WIDTH = L::WIDTH;
    constexpr int LANES = WIDTH * GROUPS;
    constexpr unsigned GROUP_BITS = (1u << WIDTH) - 1;
    PoissonGenState* states[LANES] = {};
    for (int j = 0; j < count; ++j) {
        states[j] = static_cast<PoissonGenState*>(fibres[j]);
    }
    const int32_t frame_size = states[0]->frame_size;
    const double sample_period = states[0]->sample_period;
    // One bit per fibre: three fibres give 0b111.
    const unsigned active = (1u << count) - 1;

    alignas(32) double left[LANES];
    const double* columns[LANES];
    for (int j = 0; j < LANES; ++j) {
        // Infinity less a finite rate is still infinity, so an idle lane's threshold never runs
        // down.
        left[j] = j < count ? states[j]->threshold_left : HUGE_VAL;
        columns[j] = rates.first + (j < count ? j : 0) * rates.stride;
    }
    Value threshold[GROUPS];
    for (int g = 0; g < GROUPS; ++g) {
        threshold[g] = L::load(left + g * WIDTH);
    }
    const Value no_rate = L::broadcast(-HUGE_VAL);

    // Summed one period at a time on both paths below; sample * sample_period could round
    // differently and shift spike times.
    double frame_offset = 0.0;
    for (int32_t sample = 0; sample < frame_size; ++sample) {
        typename L::Mask common[GROUPS];
        for (int g = 0; g < GROUPS; ++g) {
            const Value rate = SHARED ? L::broadcast(rates.first[sample]) : L::gather(columns + g * WIDTH, sample);
            // The single step's test of a sample without a spike.
            common[g] = L::both(L::greater(threshold[g], rate), L::greater(rate, no_rate));
            // A lane that fails the test keeps its threshold from before the sample, which is what
            // spike_sample must start from.
            threshold[g] = L::select(common[g], L::sub(threshold[g], rate), threshold[g]);
        }
        typename L::Mask every_lane = common[0];
        for (int g = 1; g < GROUPS; ++g) {
            every_lane = L::both(every_lane, common[g]);
        }
        if (L::bits(every_lane) == GROUP_BITS) {
            frame_offset += sample_period;
            continue;
        }
        unsigned uncommon = 0;
        for (int g = 0; g < GROUPS; ++g) {
            uncommon |= (~L::bits(common[g]) & GROUP_BITS) << (g * WIDTH);
        }
        // Idle lanes read fibre 0's rate, and an infinite rate fails the test even against their
        // infinite threshold. Without this mask they would reach spike_sample with a null state.
        uncommon &= active;
        if (uncommon != 0) {
            for (int g = 0; g < GROUPS; ++g) {
                // All groups are stored, not just those with a failing lane, because all are
                // loaded again after the loop.
                L::store(left + g * WIDTH, threshold[g]);
            }
            do {
                const int j = L::lowest(uncommon);
                // Clears the lowest set bit, 0b0110 becoming 0b0100, so each failing lane is
                // handled once.
                uncommon &= uncommon - 1;
                const SampleEnd end =
                    spike_sample(*states[j], blocks[j], columns[j][sample], frame_offset, left[j]);
                left[j] = end.threshold_left;
                if (!end.grown) {
                    return false;
                }
            } while (uncommon != 0);
            for (int g = 0; g < GROUPS; ++g) {
                threshold[g] = L::load(left + g * WIDTH);
            }
        }
        frame_offset += sample_period;
    }

    for (int g = 0; g < GROUPS; ++g) {
        L::store(left + g * WIDTH, threshold[g]);
    }
    for (int j = 0; j < count; ++j) {
        // Idle lanes are left out here: only the first `count` have a state and a block.
        states[j]->threshold_left = left[j];
        block_end(blocks[j]);
    }
    return true;
}

}  // namespace
}  // namespace poissgen
