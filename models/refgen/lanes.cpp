// The refractory generator's lanes, written once for every lane width
// (models/population/lanes/width_lanes.h). The build compiles this file once per
// width, each time alone with that width's flags. What it instantiates lives
// in an unnamed namespace and it calls the model only out of line, so no
// vector code can stand in for a function that other files share and that
// a processor without that set would then run.
#include <cmath>
#include <cstdint>
#include <limits>

#include "models/population/lanes/exit_lanes.h"
#include "models/population/lanes/lane_blocks.h"
#include "models/population/lanes/lane_path.h"
#include "models/population/lanes/width_lanes.h"
#include "models/refgen/live_sample.h"
#include "models/refgen/state.h"
#include "module/interrupt_request.h"
#include "module/module_descriptor.h"

namespace mdx::refgen {
namespace {

// What runs on in the lanes of one block, one array per field.
template <int LANES>
struct RefractoryLaneState {
    alignas(64) double threshold_left[LANES];
    alignas(64) double fast_term[LANES];
    alignas(64) double slow_term[LANES];
    alignas(64) double time_since_spike[LANES];
};

// A threshold of exactly 0, which only a drive that met the threshold
// leaves, runs in the lanes as NaN: it fails every test, so that the
// lane's next live sample takes the exact step, which spikes there as the
// single step does. The lanes' test can then look at what the drive leaves
// alone, one operation fewer a sample than looking at both.
double lane_threshold(double threshold_left)
{
    return threshold_left == 0.0 ? std::numeric_limits<double>::quiet_NaN() : threshold_left;
}
double state_threshold(double lane_value)
{
    return std::isnan(lane_value) ? 0.0 : lane_value;
}

// Idle lanes' threshold: finite, so that what a drive leaves of it stays
// finite, and no finite drive reaches it.
constexpr double IDLE_THRESHOLD = std::numeric_limits<double>::max();

// The exact step of every lane in `lanes` for this sample, from `before`
// (its terms already decayed for the sample, its time at the sample's
// start) to `after`. Idle lanes (from `count` on) go back to what they
// hold from the start: always live, never reached. False when a block
// could not grow. Out of line, so that the lanes' loop holds nothing
// across a call.
template <int LANES>
[[gnu::noinline]] bool exact_samples(RefGenState* const* states, SpikeBlock* blocks, const double* const* columns,
                                     int32_t sample, double frame_offset, LaneBits lanes, int count,
                                     const RefractoryLaneState<LANES>& before, RefractoryLaneState<LANES>& after)
{
    const auto idle = [&](int j) {
        after.threshold_left[j] = IDLE_THRESHOLD;
        after.fast_term[j] = 0.0;
        after.slow_term[j] = 0.0;
        after.time_since_spike[j] = HUGE_VAL;
    };
    return each_exit_lane(lanes, count, idle, [&](int j) {
        const Integration exact =
            uncommon_live_sample(*states[j], blocks[j], columns[j][sample], state_threshold(before.threshold_left[j]),
                                 before.fast_term[j], before.slow_term[j], before.time_since_spike[j], frame_offset);
        after.threshold_left[j] = lane_threshold(exact.threshold_left);
        after.fast_term[j] = exact.fast_term;
        after.slow_term[j] = exact.slow_term;
        after.time_since_spike[j] = exact.time_since_spike;
        return exact.grown;
    });
}

// Up to L::WIDTH * GROUPS fibres; the lanes beyond `count` are idle: always
// live with a threshold no finite drive reaches, they read fibre 0's rates
// and never touch a state or a block.
template <class L, int GROUPS, bool SHARED>
struct LaneBlock {
    using Value = typename L::Value;
    using Mask = typename L::Mask;
    static constexpr int WIDTH = L::WIDTH;
    static constexpr int LANES = WIDTH * GROUPS;
    static constexpr LaneBits ALL_LANES = LANES == 64 ? ~LaneBits{0} : (LaneBits{1} << LANES) - 1;
    // Vectors over rates per fibre read two samples of each column at once.
    static constexpr bool IN_PAIRS = !SHARED && WIDTH > 1;

    static bool run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates);

private:
    // The rates of a group's lanes, their columns from `group_columns` on.
    static Value group_rate(FibreRates rates, const double* const* group_columns, int32_t sample)
    {
        return SHARED ? L::broadcast(rates.first[sample]) : L::gather(group_columns, sample);
    }
    // The single step's drive, from terms decayed for the sample.
    static Value drive_of(Value rate, Value fast, Value slow)
    {
        return L::mul(rate, L::sub(L::sub(L::broadcast(1.0), fast), slow));
    }
    // A live sample without a spike: what the drive leaves of the
    // threshold is above 0 and finite. Thresholds being positive (a zero
    // one runs as NaN), that holds only when the threshold is above the
    // drive and the rate is finite, where the exact step takes the drive
    // away just so. left * 0 is a zero for a finite value and NaN for any
    // other, which the comparison fails.
    static Mask reached(Value left)
    {
        return L::not_greater(left, L::mul(left, L::broadcast(0.0)));
    }
    // One sample of one group's lanes: both terms decay by the factors
    // given, the threshold is taken down by the drive, `kept` holds it as it
    // was; returns the lanes that fail the test.
    static Mask take_sample(Value rate, Value fast_factor, Value slow_factor, Value& threshold, Value& fast,
                            Value& slow, Value& kept)
    {
        fast = L::mul(fast, fast_factor);
        slow = L::mul(slow, slow_factor);
        kept = threshold;
        threshold = L::sub(threshold, drive_of(rate, fast, slow));
        return reached(threshold);
    }
    // The end of a sample once its tests are in `lanes`: with none failed,
    // every lane's time moves on by the sample and true; else the lanes
    // that failed go back to the threshold they kept, and false. The
    // groups' vectors come as arrays, not pointers: through pointers the
    // shared-rate rows ran 1.03 to 1.05 times slower.
    static bool end_sample(LaneBits lanes, const Mask (&exit)[GROUPS], const Value (&kept)[GROUPS],
                           Value (&threshold)[GROUPS], Value (&age)[GROUPS], Value period, double& frame_offset,
                           double sample_period)
    {
        if (lanes != 0) {
            each_group<GROUPS>([&](int g) { threshold[g] = L::select(exit[g], kept[g], threshold[g]); });
            return false;
        }
        each_group<GROUPS>([&](int g) { age[g] = L::add(age[g], period); });
        frame_offset += sample_period;
        return true;
    }

    // The running values of every group into `to`, and back from `from`.
    static void store_running(RefractoryLaneState<LANES>& to, const Value* threshold, const Value* fast,
                              const Value* slow, const Value* age)
    {
        each_group<GROUPS>([&](int g) {
            L::store(to.threshold_left + g * WIDTH, threshold[g]);
            L::store(to.fast_term + g * WIDTH, fast[g]);
            L::store(to.slow_term + g * WIDTH, slow[g]);
            L::store(to.time_since_spike + g * WIDTH, age[g]);
        });
    }
    static void load_running(const RefractoryLaneState<LANES>& from, Value* threshold, Value* fast, Value* slow,
                             Value* age)
    {
        each_group<GROUPS>([&](int g) {
            threshold[g] = L::load(from.threshold_left + g * WIDTH);
            fast[g] = L::load(from.fast_term + g * WIDTH);
            slow[g] = L::load(from.slow_term + g * WIDTH);
            age[g] = L::load(from.time_since_spike + g * WIDTH);
        });
    }

    // Where frozen_samples stopped.
    struct FrozenEnd {
        int32_t sample;
        LaneBits lanes;
        double frame_offset;
    };
    [[gnu::noinline]] static FrozenEnd frozen_samples(const RefGenState& first, const double* const* columns,
                                                      FibreRates rates, int32_t sample, int32_t limit,
                                                      double frame_offset, RefractoryLaneState<LANES>& running);
};

// The samples from `sample` up to `limit` while some lane is dead, from
// the lanes' values in `running`. The dead lanes run in the vectors with
// the others, frozen: decay factors of 1 and a rate of +0 (a drive of
// zero) leave their terms and thresholds as they are, and their exits are
// dropped. Returns where it stopped, with `running` and the frame's offset
// as they are there: at `limit`, before a dead lane's first live sample
// (`lanes` empty), or at a sample where some live lane fails the test, as
// the live samples leave it. Out of line: its masks and factors would take
// the live samples' registers (inline, the all-live rows ran 1.05 to 1.17
// times slower).
template <class L, int GROUPS, bool SHARED>
auto LaneBlock<L, GROUPS, SHARED>::frozen_samples(const RefGenState& first, const double* const* columns,
                                                  FibreRates rates, int32_t sample, int32_t limit, double frame_offset,
                                                  RefractoryLaneState<LANES>& running) -> FrozenEnd
{
    Value threshold[GROUPS], fast[GROUPS], slow[GROUPS], age[GROUPS];
    Value fast_factor[GROUPS], slow_factor[GROUPS];
    Mask live[GROUPS];
    const Value dead_time = L::broadcast(first.dead_time);
    const Value fast_decay = L::broadcast(first.fast_decay);
    const Value slow_decay = L::broadcast(first.slow_decay);
    const Value period = L::broadcast(first.sample_period);
    const Value one = L::broadcast(1.0);
    const Value zero = L::broadcast(0.0);
    const double sample_period = first.sample_period;
    load_running(running, threshold, fast, slow, age);
    LaneBits live_lanes = 0;
    each_group<GROUPS>([&](int g) {
        live[g] = L::not_greater_equal(dead_time, age[g]);
        live_lanes |= static_cast<LaneBits>(L::bits(live[g])) << (g * WIDTH);
        fast_factor[g] = L::select(live[g], fast_decay, one);
        slow_factor[g] = L::select(live[g], slow_decay, one);
    });
    LaneBits lanes = 0;
    // One sample at the given rates; false when the samples must end.
    const auto frozen_sample = [&](const Value* rate) {
        LaneBits live_now = 0;
        each_group<GROUPS>([&](int g) {
            live_now |= static_cast<LaneBits>(L::bits(L::not_greater_equal(dead_time, age[g]))) << (g * WIDTH);
        });
        if (live_now != live_lanes) {
            return false;
        }
        Value kept[GROUPS];
        Mask exit[GROUPS];
        each_group<GROUPS>([&](int g) {
            exit[g] = take_sample(L::select(live[g], rate[g], zero), fast_factor[g], slow_factor[g], threshold[g],
                                  fast[g], slow[g], kept[g]);
            lanes |= static_cast<LaneBits>(L::bits(exit[g])) << (g * WIDTH);
        });
        lanes &= live_lanes;
        return end_sample(lanes, exit, kept, threshold, age, period, frame_offset, sample_period);
    };
    // The samples driven as run's live samples are, written out: one driver
    // taking either kind of sample as a callable cost the all-live rows 1.02
    // to 1.06 times their time.
    bool ended = false;
    if constexpr (IN_PAIRS) {
        // A column's two rates are one read.
        while (limit - sample >= 2) {
            Value rate[GROUPS], next[GROUPS];
            each_group<GROUPS>([&](int g) { L::gather_two(columns + g * WIDTH, sample, rate[g], next[g]); });
            if (!frozen_sample(rate)) {
                ended = true;
                break;
            }
            ++sample;
            if (!frozen_sample(next)) {
                ended = true;
                break;
            }
            ++sample;
        }
    }
    for (; !ended && sample < limit; ++sample) {
        Value rate[GROUPS];
        each_group<GROUPS>([&](int g) { rate[g] = group_rate(rates, columns + g * WIDTH, sample); });
        if (!frozen_sample(rate)) {
            break;
        }
    }
    store_running(running, threshold, fast, slow, age);
    return {sample, lanes, frame_offset};
}

template <class L, int GROUPS, bool SHARED>
bool LaneBlock<L, GROUPS, SHARED>::run(void* const* fibres, SpikeBlock* blocks, int count, FibreRates rates)
{
    RefGenState* states[LANES] = {};
    for (int j = 0; j < count; ++j) {
        states[j] = static_cast<RefGenState*>(fibres[j]);
    }
    // Every fibre of a population shares what begin derives from the
    // sample rate and the constants of create.
    const RefGenState& first = *states[0];
    const int32_t frame_size = first.frame_size;
    const int32_t trains = first.Repetition;
    const double sample_period = first.sample_period;

    RefractoryLaneState<LANES> before;
    RefractoryLaneState<LANES> after;
    const double* columns[LANES];
    for (int j = 0; j < LANES; ++j) {
        const bool used = j < count;
        before.threshold_left[j] = used ? lane_threshold(states[j]->threshold_left) : IDLE_THRESHOLD;
        before.fast_term[j] = used ? states[j]->fast_term : 0.0;
        before.slow_term[j] = used ? states[j]->slow_term : 0.0;
        before.time_since_spike[j] = used ? states[j]->time_since_spike : HUGE_VAL;
        columns[j] = rates.first + (used ? j : 0) * rates.stride;
    }
    Value threshold[GROUPS], fast[GROUPS], slow[GROUPS], age[GROUPS];
    load_running(before, threshold, fast, slow, age);
    const Value dead_time = L::broadcast(first.dead_time);
    const Value fast_decay = L::broadcast(first.fast_decay);
    const Value slow_decay = L::broadcast(first.slow_decay);
    const Value period = L::broadcast(sample_period);
    const auto rate_of = [&](int g, int32_t sample) { return group_rate(rates, columns + g * WIDTH, sample); };
    // Whether every lane is live in the sample that starts at `age`.
    const auto all_live = [&]() {
        LaneBits live_lanes = 0;
        each_group<GROUPS>([&](int g) {
            live_lanes |= static_cast<LaneBits>(L::bits(L::not_greater_equal(dead_time, age[g]))) << (g * WIDTH);
        });
        return live_lanes == ALL_LANES;
    };

    for (int32_t train = 0; train < trains; ++train) {
        double frame_offset = 0.0;
        int32_t sample = 0;
        int32_t limit = 0;  // where the samples run to before the interrupt request is asked again
        const int64_t done = static_cast<int64_t>(train) * frame_size;
        bool every_lane_live = all_live();
        while (sample < frame_size) {
            if (sample == limit) {
                if (interrupt_due(done + sample)) {
                    return false;
                }
                limit = stretch_end(done, sample, frame_size);
            }
            // Samples where no lane spikes. While every lane is live there
            // is no dead time to test, and a lane leaves the live ones only
            // by a spike, which ends this loop; once some lane is dead,
            // frozen_samples runs them until a dead lane comes alive. A test
            // that fails ends the loop with the sample's time not yet
            // added, both terms decayed where live, each threshold taken
            // down by its drive but in the lanes that failed it, and those
            // lanes in `lanes`: bits in a general register, which leave
            // the vector registers to the running values.
            LaneBits lanes = 0;
            if (every_lane_live) {
                // One sample at the given rates: every threshold is taken
                // down by its drive, the one before kept, and the lanes that
                // fail the test go back to it, so that no select lengthens
                // the chain of subtractions. False, with `lanes` set, when
                // some lane fails it.
                const auto live_sample = [&](const Value* rate) {
                    Value kept[GROUPS];
                    Mask exit[GROUPS];
                    each_group<GROUPS>([&](int g) {
                        exit[g] = take_sample(rate[g], fast_decay, slow_decay, threshold[g], fast[g], slow[g], kept[g]);
                        lanes |= static_cast<LaneBits>(L::bits(exit[g])) << (g * WIDTH);
                    });
                    return end_sample(lanes, exit, kept, threshold, age, period, frame_offset, sample_period);
                };
                bool some_lane_failed = false;
                if constexpr (IN_PAIRS) {
                    // A column's two rates are one read.
                    while (limit - sample >= 2) {
                        Value first[GROUPS], second[GROUPS];
                        each_group<GROUPS>(
                            [&](int g) { L::gather_two(columns + g * WIDTH, sample, first[g], second[g]); });
                        if (!live_sample(first)) {
                            break;
                        }
                        ++sample;
                        if (!live_sample(second)) {
                            break;
                        }
                        ++sample;
                    }
                    some_lane_failed = lanes != 0;
                }
                for (; !some_lane_failed && sample < limit; ++sample) {
                    Value rate[GROUPS];
                    each_group<GROUPS>([&](int g) { rate[g] = rate_of(g, sample); });
                    if (!live_sample(rate)) {
                        break;
                    }
                }
            } else {
                store_running(before, threshold, fast, slow, age);
                const FrozenEnd end = frozen_samples(first, columns, rates, sample, limit, frame_offset, before);
                sample = end.sample;
                lanes = end.lanes;
                frame_offset = end.frame_offset;
                load_running(before, threshold, fast, slow, age);
                if (lanes == 0 && sample < limit) {
                    every_lane_live = all_live();
                    continue;
                }
            }
            if (sample == limit) {
                continue;
            }

            // A sample with a spike, an equality or a rate that is not
            // finite in some live lane: those lanes take the exact step,
            // the others are done with it but for its time; the exact
            // values enter the vectors in registers.
            store_running(before, threshold, fast, slow, age);
            const HeldDouble offset(frame_offset);
            if (!exact_samples(states, blocks, columns, sample, frame_offset, lanes, count, before, after)) {
                return false;
            }
            frame_offset = offset.value();
            load_running(before, threshold, fast, slow, age);
            each_group<GROUPS>([&](int g) {
                age[g] = L::add(age[g], period);
                each_lane_of_group<WIDTH>(lanes, g, [&](int lane) {
                    const int j = g * WIDTH + lane;
                    threshold[g] = L::insert(threshold[g], lane, after.threshold_left[j]);
                    fast[g] = L::insert(fast[g], lane, after.fast_term[j]);
                    slow[g] = L::insert(slow[g], lane, after.slow_term[j]);
                    age[g] = L::insert(age[g], lane, after.time_since_spike[j]);
                });
            });
            every_lane_live = all_live();
            frame_offset += sample_period;
            ++sample;
        }
        for (int j = 0; j < count; ++j) {
            if (!block_append(blocks[j], END_OF_TRAIN)) {
                return false;
            }
        }
    }

    store_running(before, threshold, fast, slow, age);
    for (int j = 0; j < count; ++j) {
        states[j]->threshold_left = state_threshold(before.threshold_left[j]);
        states[j]->fast_term = before.fast_term[j];
        states[j]->slow_term = before.slow_term[j];
        states[j]->time_since_spike = before.time_since_spike[j];
    }
    return true;
}

// Blocks as wide as the registers allow: each lane carries four running
// values and the threshold kept for the test beside six constants, so
// AVX-512's thirty-two registers hold four vectors of each; AVX2's sixteen
// hold one (two groups spill and ran 1.3 times slower), the scalar lanes'
// sixteen two chains (four spill).
template <class L>
bool step_lanes(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return fibre_lanes<LaneBlock, L, L::WIDTH == 8 ? 4 : L::WIDTH == 4 ? 1 : 2>(fibres, blocks, count, rates);
}

}  // namespace

#if defined(MDX_WIDTH_NAME)
bool MDX_WIDTH_NAME(step_fibres)(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates)
{
    return step_lanes<WidthLanes>(fibres, blocks, count, rates);
}
#endif

}  // namespace mdx::refgen
