/*
 * Holds the transcript of a run with one failed allocation against the clean run, call by call.
 * The walk demands equal records up to the first call that met the failure, then maps that call's
 * kind to one Outcome and checks its result. Later calls of the life need only give well-formed
 * lists, because the failure may have changed what they work on. The proof calls are then compared
 * in full, except for the values they started from. Mismatches are reported as test failures,
 * while the return value only names the outcome that was met.
 */
#include "tests/unit/robustness/documented_outcome.h"

#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>

#include "module/spike_block.h"

namespace {

// What a call gave, and with `same_start` what it found as well: a proof
// begins where the failure left the module, and only its results must match.
void expect_same_call(const CallRecord& clean, const CallRecord& seen, bool same_start)
{
    SCOPED_TRACE(clean.what);
    EXPECT_EQ(seen.what, clean.what);
    EXPECT_EQ(seen.built, clean.built);
    EXPECT_EQ(seen.status, clean.status);
    if (same_start) {
        EXPECT_EQ(seen.before, clean.before);
    }
    EXPECT_EQ(seen.after, clean.after);
    EXPECT_EQ(seen.verdict, clean.verdict);
    EXPECT_EQ(seen.step.verdict.status, clean.step.verdict.status);
    EXPECT_EQ(seen.step.stepped, clean.step.stepped);
    EXPECT_EQ(seen.step.out_null, clean.step.out_null);
    EXPECT_EQ(seen.step.count, clean.step.count);
    EXPECT_EQ(seen.step.values, clean.step.values);
}

// The block had room for BLOCK_GROWTH values per allocation that succeeded;
// the list holds the first of the values the clean step gave, then a
// terminator, either written after the last value that fitted or being
// that value itself.
void expect_ended_early(const StepOutcome& clean, const StepOutcome& seen, int failed_allocation)
{
    // With failed index 2, two allocations succeeded and held 2 * BLOCK_GROWTH values. The count
    // equals that number when the last of them is already a terminator, and is one higher when a
    // terminator was added behind them.
    const int32_t filled = BLOCK_GROWTH * failed_allocation;
    EXPECT_TRUE(seen.count == filled || seen.count == filled + 1) << "count " << seen.count;
    ASSERT_EQ(seen.values.size(), static_cast<std::size_t>(seen.count));
    // These two bounds keep the iterator arithmetic below inside both lists. A failing ASSERT
    // leaves only this function, so the caller still returns its outcome.
    ASSERT_LE(seen.count, clean.count);
    ASSERT_GT(seen.count, 0);
    EXPECT_EQ(seen.values.back(), END_OF_TRAIN);
    // The last value is dropped on both sides, since the clean run may hold an ordinary time where
    // the shortened list holds its terminator.
    const std::vector<double> kept(seen.values.begin(), seen.values.end() - 1);
    const std::vector<double> clean_start(clean.values.begin(), clean.values.begin() + seen.count - 1);
    EXPECT_EQ(kept, clean_start);
}

// Picks the expectation by the kind of call that met the failure. The outcome is returned even
// when an expectation fails, so the caller can go on to the later calls.
Outcome expect_failure_outcome(const CallRecord& clean, const CallRecord& seen)
{
    SCOPED_TRACE(seen.what + ", its allocation " + std::to_string(seen.failed_allocation));
    switch (seen.kind) {
    case CallRecord::BUILD:
        EXPECT_FALSE(seen.built);
        return Outcome::NO_INSTANCE;
    case CallRecord::SET:
        EXPECT_EQ(seen.status, PROP_NO_MEMORY);
        EXPECT_EQ(seen.after, seen.before);
        return Outcome::PROPERTY_REFUSED;
    case CallRecord::BEGIN:
        EXPECT_EQ(seen.verdict, INPUT_NOT_STARTED);
        return Outcome::NOT_STARTED;
    case CallRecord::STEP:
        EXPECT_TRUE(seen.step.stepped);
        // Index 0 means the step never got a block; from 1 upwards an earlier block exists, so a
        // list must come back.
        if (seen.failed_allocation == 0) {
            EXPECT_TRUE(seen.step.out_null);
            EXPECT_EQ(seen.step.count, 0);
            return Outcome::NO_BLOCK;
        }
        EXPECT_FALSE(seen.step.out_null);
        expect_ended_early(clean.step, seen.step, seen.failed_allocation);
        return Outcome::LIST_ENDED_EARLY;
    case CallRecord::FINISH:
        break;
    }
    // Only a finish gets here. Returning NO_INSTANCE also makes the caller skip the proof
    // comparison.
    ADD_FAILURE() << "finish asked for an allocation";
    return Outcome::NO_INSTANCE;
}

}  // namespace

const char* outcome_name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NO_INSTANCE:
        return "no instance";
    case Outcome::PROPERTY_REFUSED:
        return "property refused";
    case Outcome::NOT_STARTED:
        return "not started";
    case Outcome::NO_BLOCK:
        return "no block";
    case Outcome::LIST_ENDED_EARLY:
        return "list ended early";
    }
    return "?";
}

void expect_well_formed(const std::vector<double>& list)
{
    // Stops here on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), END_OF_TRAIN);
    for (std::size_t k = 0; k < list.size(); ++k) {
        const double value = list[k];
        // A terminator is accepted at any position, not just at the end.
        EXPECT_TRUE(value == END_OF_TRAIN || (std::isfinite(value) && value >= 0)) << "value " << k << ": " << value;
    }
}

std::optional<Outcome> expect_documented_outcome(const Transcript& clean, const Transcript& failed)
{
    std::size_t call = 0;
    // A negative index marks a call in which no allocation failed, so the loop stops at the first
    // call that met the failure.
    while (call < failed.life.size() && failed.life[call].failed_allocation < 0) {
        if (call < clean.life.size()) {
            expect_same_call(clean.life[call], failed.life[call], true);
        }
        ++call;
    }
    // Besides reporting a run without a failure, this keeps the index valid for both transcripts
    // below.
    if (call == failed.life.size() || call >= clean.life.size()) {
        ADD_FAILURE() << "no call met the failing allocation";
        return std::nullopt;
    }
    const Outcome outcome = expect_failure_outcome(clean.life[call], failed.life[call]);
    for (++call; call < failed.life.size(); ++call) {
        const StepOutcome& later = failed.life[call].step;
        // A refused step or one with null output has no list to judge.
        if (later.stepped && !later.out_null) {
            SCOPED_TRACE("a later " + failed.life[call].what);
            expect_well_formed(later.values);
        }
    }
    // Without an instance no proof was run, so there is nothing to compare. Otherwise a difference
    // in length is reported once and the loop stops at the shorter proof.
    if (outcome != Outcome::NO_INSTANCE) {
        EXPECT_EQ(failed.proof.size(), clean.proof.size());
        for (std::size_t proof = 0; proof < failed.proof.size() && proof < clean.proof.size(); ++proof) {
            expect_same_call(clean.proof[proof], failed.proof[proof], false);
        }
    }
    return outcome;
}
