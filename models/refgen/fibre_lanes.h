// The refractory generator's lanes, written once for every lane width `L`
// (models/population/scalar_lanes.h, avx2_lanes.h). Included by one file per
// width only.
#pragma once

#include <cmath>
#include <cstdint>

#include "models/population/lane_blocks.h"
#include "models/population/lane_path.h"
#include "models/refgen/live_sample.h"
#include "models/refgen/state.h"
#include "module/module_descriptor.h"

namespace refgen {
namespace {

// What runs on in the lanes of one block, one array per field.
template <int LANES>
struct RefractoryLaneState {
    // Both `run` and LaneValues index these arrays by fibre, j in the block being entry j here.
    // Group g starts at entry g * WIDTH, so with a width of 4 group 1 begins 32 bytes in, still on
    // a vector boundary.
    alignas(64) double threshold_left[LANES];
    alignas(64) double fast_term[LANES];
    alignas(64) double slow_term[LANES];
    alignas(64) double time_since_spike[LANES];
    alignas(64) double age_before[LANES];  // time_since_spike at the start of the sample
};

// The running values in registers, GROUPS vectors of each.
template <class L, int GROUPS>
struct LaneValues {
    using Value = typename L::Value;
    Value threshold[GROUPS], fast[GROUPS], slow[GROUPS], age[GROUPS];

    template <int LANES>
    void load(const RefractoryLaneState<LANES>& lanes)
    {
        for (int g = 0; g < GROUPS; ++g) {
            threshold[g] = L::load(lanes.threshold_left + g * L::WIDTH);
            fast[g] = L::load(lanes.fast_term + g * L::WIDTH);
            slow[g] = L::load(lanes.slow_term + g * L::WIDTH);
            age[g] = L::load(lanes.time_since_spike + g * L::WIDTH);
        }
    }

    // Leaves `age_before` alone: only `run` fills it, and only for a sample that has an uncommon
    // lane.
    template <int LANES>
    void store(RefractoryLaneState<LANES>& lanes) const
    {
        for (int g = 0; g < GROUPS; ++g) {
            L::store(lanes.threshold_left + g * L::WIDTH, threshold[g]);
            L::store(lanes.fast_term + g * L::WIDTH, fast[g]);
            L::store(lanes.slow_term + g * L::WIDTH, slow[g]);
            L::store(lanes.time_since_spike + g * L::WIDTH, age[g]);
        }
    }
};

// Up to L::WIDTH * GROUPS fibres; the lanes beyond `count` are idle: always
// dead, they read fibre 0's rates and never touch a state or a block.
template <class L, int GROUPS, bool SHARED>
struct LaneBlock {
    // `count` is from 1 to L::WIDTH * GROUPS. False as soon as a block cannot take a value; the
    // write-back at the end is then skipped, while the blocks may already hold part of the frame.
    static bool run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates);
};

template <class L, int GROUPS, bool SHARED>
bool LaneBlock<L, GROUPS, SHARED>::run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates)
{
    using Value = typename L::Value;
    constexpr int WIDTH = L::WIDTH;
    constexpr int LANES = WIDTH * GROUPS;
    RefGenState* states[LANES] = {};
    for (int j = 0; j < count; ++j) {
        states[j] = static_cast<RefGenState*>(fibres[j]);
    }
    // Taken from the first fibre for all lanes, so the fibres of one block must agree in these
    // three.
    const RefGenState& first = *states[0];
    const int32_t frame_size = first.frame_size;
    const int32_t trains = first.Repetition;
    const double sample_period = first.sample_period;

    RefractoryLaneState<LANES> lanes;
    alignas(64) double dead_time[LANES];
    alignas(64) double fast_decay[LANES];
    alignas(64) double slow_decay[LANES];
    const double* columns[LANES];
    for (int j = 0; j < LANES; ++j) {
        const bool used = j < count;
        lanes.threshold_left[j] = used ? states[j]->threshold_left : 0.0;
        lanes.fast_term[j] = used ? states[j]->fast_term : 0.0;
        lanes.slow_term[j] = used ? states[j]->slow_term : 0.0;
        lanes.time_since_spike[j] = used ? states[j]->time_since_spike : 0.0;
        // An infinite dead time is what keeps an idle lane dead: no age exceeds it, so the lane is
        // never uncommon and its null state is never followed.
        dead_time[j] = used ? states[j]->dead_time : HUGE_VAL;
        fast_decay[j] = used ? states[j]->fast_decay : 0.0;
        slow_decay[j] = used ? states[j]->slow_decay : 0.0;
        // With a stride of 100, fibre 3 reads from rates.first + 300.
        columns[j] = rates.first + (used ? j : 0) * rates.stride;
    }
    LaneValues<L, GROUPS> run;
    run.load(lanes);
    auto& threshold = run.threshold;
    auto& fast = run.fast;
    auto& slow = run.slow;
    auto& age = run.age;
    Value dead[GROUPS], fast_factor[GROUPS], slow_factor[GROUPS];
    for (int g = 0; g < GROUPS; ++g) {
        dead[g] = L::load(dead_time + g * WIDTH);
        fast_factor[g] = L::load(fast_decay + g * WIDTH);
        slow_factor[g] = L::load(slow_decay + g * WIDTH);
    }
    const Value one = L::broadcast(1.0);
    const Value zero = L::broadcast(0.0);
    const Value period = L::broadcast(sample_period);

    for (int32_t train = 0; train < trains; ++train) {
        double frame_offset = 0.0;
        for (int32_t sample = 0; sample < frame_size; ++sample) {
            typename L::Mask uncommon_lanes[GROUPS];
            Value before[GROUPS];
            for (int g = 0; g < GROUPS; ++g) {
                // SHARED ignores the stride here, but the uncommon path below still reads
                // `columns[j]`; the two agree when the stride is 0.
                const Value rate = SHARED ? L::broadcast(rates.first[sample]) : L::gather(columns + g * WIDTH, sample);
                // Live once the age exceeds the dead time; an equal age is still dead.
                const auto live = L::not_greater_equal(dead[g], age[g]);
                // The terms decay before the drive is formed from them, and stand still in a dead
                // lane.
                fast[g] = L::select(live, L::mul(fast[g], fast_factor[g]), fast[g]);
                slow[g] = L::select(live, L::mul(slow[g], slow_factor[g]), slow[g]);
                // A rate of 100 with terms 0.2 and 0.1 drives 70: a threshold of 250 falls to 180,
                // while one of 60 makes the lane uncommon.
                const Value drive = L::mul(rate, L::sub(L::sub(one, fast[g]), slow[g]));
                // The single step's test of a live sample without a spike.
                const Value zero_if_finite = L::mul(rate, zero);
                // The larger of the drive and zero for a finite rate. An infinite or NaN rate
                // makes `zero_if_finite` NaN, hence the bound too, and the comparison below fails,
                // which sends the lane to the exact step.
                const Value bound = L::select(L::greater(drive, zero_if_finite), drive, zero_if_finite);
                const auto common = L::greater(threshold[g], bound);
                threshold[g] = L::select(L::both(live, common), L::sub(threshold[g], drive), threshold[g]);
                before[g] = age[g];
                // Dead lanes age as well, which is how they come alive. The uncommon path needs
                // the age from before this addition, hence `before`.
                age[g] = L::add(age[g], period);
                uncommon_lanes[g] = L::but_not(live, common);
            }
            typename L::Mask any_lane = uncommon_lanes[0];
            for (int g = 1; g < GROUPS; ++g) {
                any_lane = L::either(any_lane, uncommon_lanes[g]);
            }
            LaneBits uncommon = 0;
            if (L::any(any_lane)) {
                for (int g = 0; g < GROUPS; ++g) {
                    // Bit j stands for fibre j of the block: at width 4, lane 2 of group 1 becomes
                    // bit 6.
                    uncommon |= static_cast<LaneBits>(L::bits(uncommon_lanes[g])) << (g * WIDTH);
                }
            }
            if (uncommon != 0) {
                // The exact step works on the arrays. Every lane is stored, since the reload
                // afterwards replaces every register.
                run.store(lanes);
                for (int g = 0; g < GROUPS; ++g) {
                    L::store(lanes.age_before + g * WIDTH, before[g]);
                }
                do {
                    const int j = lowest_lane(uncommon);
                    // Clears the lowest bit set: 0110 becomes 0100.
                    uncommon &= uncommon - 1;
                    // The terms passed already carry this sample's decay, but the threshold has
                    // not been lowered and the age is the earlier one.
                    const Integration exact = uncommon_live_sample(
                        *states[j], blocks[j], columns[j][sample], lanes.threshold_left[j], lanes.fast_term[j],
                        lanes.slow_term[j], lanes.age_before[j], frame_offset);
                    lanes.threshold_left[j] = exact.threshold_left;
                    lanes.fast_term[j] = exact.fast_term;
                    lanes.slow_term[j] = exact.slow_term;
                    lanes.time_since_spike[j] = exact.time_since_spike;
                    if (!exact.grown) {
                        return false;
                    }
                } while (uncommon != 0);
                run.load(lanes);
            }
            // Restarts at 0 with each train, whereas thresholds, terms and ages run on from one
            // train into the next.
            frame_offset += sample_period;
        }
        // Every train gets its terminator, even one without a spike; idle lanes have no block to
        // end.
        for (int j = 0; j < count; ++j) {
            if (!block_append(blocks[j], END_OF_TRAIN)) {
                return false;
            }
        }
    }

    // The states receive their running values only here, after the last train, ready for the next
    // call to load.
    run.store(lanes);
    for (int j = 0; j < count; ++j) {
        states[j]->threshold_left = lanes.threshold_left[j];
        states[j]->fast_term = lanes.fast_term[j];
        states[j]->slow_term = lanes.slow_term[j];
        states[j]->time_since_spike = lanes.time_since_spike[j];
    }
    return true;
}

// Each lane carries four running values, so two vectors already fill the
// machine; scalar lanes run four chains.
template <class L>
bool step_lanes(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    // Four fibres to a block at width 1, eight at width 4.
    return fibre_lanes<LaneBlock, L, L::WIDTH == 1 ? 4 : 2>(fibres, blocks, count, rates);
}

}  // namespace
}  // namespace refgen
