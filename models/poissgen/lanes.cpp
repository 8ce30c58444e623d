// The Poisson generator's lanes, written once for every lane width
// (models/population/lanes/width_lanes.h). The build compiles this file once per
// width, each time alone with that width's flags. What it instantiates lives
// in an unnamed namespace and it calls the model only out of line, so no
// vector code can stand in for a function that other files share and that
// a processor without that set would then run.
#include <cmath>
#include <cstdint>

#include "models/poissgen/spike_sample.h"
#include "models/poissgen/state.h"
#include "models/population/lanes/exit_lanes.h"
#include "models/population/lanes/lane_blocks.h"
#include "models/population/lanes/lane_path.h"
#include "models/population/lanes/width_lanes.h"
#include "module/interrupt_request.h"

namespace mdx::poissgen {
namespace {

// The exact step of every lane in `lanes` for `samples` samples from
// `sample` on, from its threshold in `before`; the threshold it leaves goes
// to `after`. Idle lanes (from `count` on) keep a threshold no rate
// reaches. False when a block could not grow. Out of line, so that the
// lanes' loop holds nothing across a call.
[[gnu::noinline]] bool exact_samples(PoissonGenState* const* states, SpikeBlock* blocks,
                                     const double* const* columns, int32_t sample, int32_t samples,
                                     double frame_offset, LaneBits lanes, int count, const double* before,
                                     double* after)
{
    const auto idle = [&](int j) { after[j] = HUGE_VAL; };
    return each_exit_lane(lanes, count, idle, [&](int j) {
        SampleEnd end{before[j], frame_offset, true};
        for (int32_t k = 0; k < samples && end.grown; ++k) {
            end = spike_sample(*states[j], blocks[j], columns[j][sample + k], end.frame_offset, end.threshold_left);
        }
        after[j] = end.threshold_left;
        return end.grown;
    });
}

// Up to L::WIDTH * GROUPS fibres; the lanes beyond `count` are idle: they
// read fibre 0's rates and hold a threshold no finite rate reaches.
template <class L, int GROUPS, bool SHARED>
struct LaneBlock {
    using Value = typename L::Value;
    using Mask = typename L::Mask;
    static constexpr int WIDTH = L::WIDTH;
    static constexpr int LANES = WIDTH * GROUPS;
    // Vectors over rates per fibre take two samples at a time (see
    // two_samples); scalar lanes read a rate a load either way, and the
    // pairs' longer exit would only cost them.
    static constexpr bool IN_PAIRS = !SHARED && WIDTH > 1;

    static bool run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates);

    // The rates of one sample, group by group; with SHARED one for all.
    struct SampleRates {
        Value group[SHARED ? 1 : GROUPS];
        SampleRates(const double* const* columns, const double* shared, int32_t sample)
        {
            for (int g = 0; g < (SHARED ? 1 : GROUPS); ++g) {
                group[g] = SHARED ? L::broadcast(shared[sample]) : L::gather(columns + g * WIDTH, sample);
            }
        }
        Value operator[](int g) const { return group[SHARED ? 0 : g]; }
    };

    // The lanes whose sample is not the single step's plain subtraction:
    // threshold_left > rate fails, or the rate is -inf.
    static Mask exits(Value threshold, Value rate, Value no_rate)
    {
        return L::either(L::not_greater(threshold, rate), L::not_greater(rate, no_rate));
    }

    // Group g of `plain`, but for the lanes in `lanes`, which take the
    // thresholds the exact step left in `after`: in registers, since a
    // vector load of a lane just written by a scalar store would stall.
    static Value with_exact(Value plain, int g, LaneBits lanes, const double* after)
    {
        each_lane_of_group<WIDTH>(lanes, g, [&](int lane) { plain = L::insert(plain, lane, after[g * WIDTH + lane]); });
        return plain;
    }

    // Two samples of one group over rates per fibre, a column's two rates
    // read at once: what the plain subtractions leave, and the lanes where
    // either sample is not one. threshold_left > rate holds exactly when
    // threshold_left - rate > 0 does, NaN and infinities included, but for
    // a rate of -inf, which the rates' minimum finds.
    struct TwoSamples {
        Value left;
        Mask exits;
    };
    static TwoSamples two_samples(const double* const* columns, int32_t sample, Value threshold, Value zero,
                                  Value no_rate)
    {
        Value first, second;
        L::gather_two(columns, sample, first, second);
        const Value after_first = L::sub(threshold, first);
        const Value left = L::sub(after_first, second);
        return {left, L::either(L::not_greater(L::min_of(after_first, left), zero),
                                L::not_greater(L::min_of(first, second), no_rate))};
    }
};

template <class L, int GROUPS, bool SHARED>
bool LaneBlock<L, GROUPS, SHARED>::run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates)
{
    PoissonGenState* states[LANES] = {};
    for (int j = 0; j < count; ++j) {
        states[j] = static_cast<PoissonGenState*>(fibres[j]);
    }
    const int32_t frame_size = states[0]->frame_size;
    const double sample_period = states[0]->sample_period;

    alignas(64) double before[LANES];
    alignas(64) double after[LANES];
    alignas(64) double left_of_two[LANES];
    const double* columns[LANES];
    for (int j = 0; j < LANES; ++j) {
        before[j] = j < count ? states[j]->threshold_left : HUGE_VAL;
        columns[j] = rates.first + (j < count ? j : 0) * rates.stride;
    }
    Value threshold[GROUPS];
    each_group<GROUPS>([&](int g) { threshold[g] = L::load(before + g * WIDTH); });
    const Value no_rate = L::broadcast(-HUGE_VAL);
    const Value zero = L::broadcast(0.0);

    double frame_offset = 0.0;
    int32_t sample = 0;
    int32_t limit = 0;  // where the samples run to before the interrupt request is asked again
    for (;;) {
        if (sample == limit) {
            if (sample == frame_size) {
                break;
            }
            if (interrupt_due(sample)) {
                return false;
            }
            limit = stretch_end(0, sample, frame_size);
        }
        if constexpr (IN_PAIRS) {
            if (limit - sample >= 2) {
                // Rates per fibre, two samples at a time while every lane
                // only subtracts; a pair where some lane does not is one
                // exact step of those lanes over both samples. That step is
                // written out as the single sample's below: one lambda for
                // both holds the running thresholds by reference, and the
                // compiler then keeps them in memory (1.2 times slower on
                // the scalar lanes, 1.05 on AVX2).
                Value left[GROUPS];
                Mask exits_of[GROUPS];
                bool some_exit = false;
                for (; limit - sample >= 2; sample += 2) {
                    Mask any_exit;
                    each_group<GROUPS>([&](int g) {
                        const TwoSamples two =
                            two_samples(columns + g * WIDTH, sample, threshold[g], zero, no_rate);
                        left[g] = two.left;
                        exits_of[g] = two.exits;
                        any_exit = g == 0 ? two.exits : L::either(any_exit, two.exits);
                    });
                    if (L::any(any_exit)) {
                        some_exit = true;
                        break;
                    }
                    each_group<GROUPS>([&](int g) { threshold[g] = left[g]; });
                    frame_offset += sample_period;
                    frame_offset += sample_period;
                }
                if (some_exit) {
                    LaneBits lanes = 0;
                    each_group<GROUPS>([&](int g) {
                        L::store(before + g * WIDTH, threshold[g]);
                        L::store(left_of_two + g * WIDTH, left[g]);
                        lanes |= static_cast<LaneBits>(L::bits(exits_of[g])) << (g * WIDTH);
                    });
                    const HeldDouble offset(frame_offset);
                    if (!exact_samples(states, blocks, columns, sample, 2, frame_offset, lanes, count, before,
                                       after)) {
                        return false;
                    }
                    frame_offset = offset.value();
                    each_group<GROUPS>([&](int g) {
                        threshold[g] = with_exact(L::load(left_of_two + g * WIDTH), g, lanes, after);
                    });
                    frame_offset += sample_period;
                    frame_offset += sample_period;
                    sample += 2;
                }
                continue;
            }
        }
        // Samples where every lane only subtracts: a comparison and a
        // subtraction a lane, the thresholds kept until the test has passed.
        for (; sample < limit; ++sample) {
            const SampleRates rate(columns, rates.first, sample);
            Mask any_exit;
            if (SHARED) {
                // One rate for all: it reaches some lane's threshold when
                // it reaches the lowest, which is never NaN (a lane whose
                // subtraction would make it NaN takes the exact step).
                Value lowest = threshold[0];
                each_group<GROUPS - 1>([&](int before_g) { lowest = L::min_of(lowest, threshold[before_g + 1]); });
                any_exit = exits(lowest, rate[0], no_rate);
            } else {
                // The rates' minimum, lane by lane, in place of a test for
                // -inf per group: it is -inf or NaN where some group's rate
                // is -inf, and above -inf otherwise unless some rate is NaN,
                // which fails that group's comparison anyway.
                Mask reached = L::not_greater(threshold[0], rate[0]);
                Value lowest_rate = rate[0];
                each_group<GROUPS - 1>([&](int before_g) {
                    const int g = before_g + 1;
                    reached = L::either(reached, L::not_greater(threshold[g], rate[g]));
                    lowest_rate = L::min_of(rate[g], lowest_rate);
                });
                any_exit = L::either(reached, L::not_greater(lowest_rate, no_rate));
            }
            if (L::any(any_exit)) {
                break;
            }
            each_group<GROUPS>([&](int g) { threshold[g] = L::sub(threshold[g], rate[g]); });
            frame_offset += sample_period;
        }
        if (sample == limit) {
            continue;
        }

        // A sample with a spike, an equality or a rate that is not finite
        // in some lane: those lanes take the exact step, the others
        // subtract.
        const SampleRates rate(columns, rates.first, sample);
        LaneBits lanes = 0;
        each_group<GROUPS>([&](int g) {
            L::store(before + g * WIDTH, threshold[g]);
            lanes |= static_cast<LaneBits>(L::bits(exits(threshold[g], rate[g], no_rate))) << (g * WIDTH);
        });
        const HeldDouble offset(frame_offset);
        if (!exact_samples(states, blocks, columns, sample, 1, frame_offset, lanes, count, before, after)) {
            return false;
        }
        frame_offset = offset.value();
        each_group<GROUPS>([&](int g) {
            threshold[g] = with_exact(L::sub(L::load(before + g * WIDTH), rate[g]), g, lanes, after);
        });
        frame_offset += sample_period;
        ++sample;
    }

    each_group<GROUPS>([&](int g) { L::store(before + g * WIDTH, threshold[g]); });
    for (int j = 0; j < count; ++j) {
        states[j]->threshold_left = before[j];
        block_end(blocks[j]);
    }
    return true;
}

// Blocks over shared rates of eight vectors: enough independent
// subtractions in flight to hide their latency, few enough to stay in
// AVX2's sixteen registers beside the rate. Blocks over rates per fibre of
// sixteen lanes: each lane reads a column of its own, and a block that
// reads more columns at once than that has more streams than the hardware
// prefetchers follow (32 lanes ran 1.2 to 1.5 times slower). Scalar lanes
// run four chains.
template <class L>
bool step_lanes(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    if (rates.stride == 0) {
        return fibre_lanes<LaneBlock, L, L::WIDTH == 1 ? 4 : 8>(fibres, blocks, count, rates);
    }
    return fibre_lanes<LaneBlock, L, L::WIDTH == 1 ? 4 : 16 / L::WIDTH>(fibres, blocks, count, rates);
}

}  // namespace

#if defined(MDX_WIDTH_NAME)
bool MDX_WIDTH_NAME(step_fibres)(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return step_lanes<WidthLanes>(fibres, blocks, count, rates);
}
#endif

}  // namespace mdx::poissgen
