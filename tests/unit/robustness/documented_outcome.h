// What a failed allocation may do to a model, and the check that a run with
// one failed allocation did only that.
#pragma once

#include <optional>
#include <vector>

#include "tests/unit/robustness/lifecycle_run.h"

enum class Outcome {
    NO_INSTANCE,       // the descriptor or the model's state: build gives nothing
    PROPERTY_REFUSED,  // a property's table: PROP_NO_MEMORY, the old value kept
    NOT_STARTED,       // a run's arrays: the input check asks for begin
    NO_BLOCK,          // a step's first block: null output, count 0
    LIST_ENDED_EARLY,  // a step's growth: what fitted, then a terminator
};

const char* outcome_name(Outcome outcome);

// Holds `failed` against `clean`: the calls before the failing one are the
// same, the failing one gives its documented outcome, every later list is
// well formed and the proof gives what it gave in the clean run. Returns the
// outcome met, or none when no call met the failing allocation.
std::optional<Outcome> expect_documented_outcome(const Transcript& clean, const Transcript& failed);

// Every value a time (finite, not negative) or END_OF_TRAIN, the last one END_OF_TRAIN.
void expect_well_formed(const std::vector<double>& list);
