/*
 * Maps the status of a verdict to an identifier and a message, reading the verdict's other fields
 * differently for each status. Refusals of the input itself name the argument from the terms,
 * while those about the model's state use the front's words. Indexes in a verdict count from 0 and
 * are shown from 1.
 */
#include "commands/input_refusal.h"

namespace {

// The %lld format takes a long long, and int64_t is plain long on some platforms; variable
// arguments are not converted on their own.
long long as_long(int64_t value)
{
    return static_cast<long long>(value);
}

// The unit says what both counts measure. An expected count of 1 reads "1 train ended by", one of
// 3 reads "3 trains each ended by".
Failure refuse_too_short(const InputTerms& terms, const InputVerdict& verdict)
{
    const bool one = verdict.expected == 1;
    if (verdict.unit == INPUT_UNIT_TRAINS) {
        return refuse_argument(terms.command, "inputTooShort", terms.argument, "%lld %s ended by %s expected, got %lld",
                               as_long(verdict.expected), one ? "train" : "trains each", terms.train_end,
                               as_long(verdict.found));
    }
    return refuse_argument(terms.command, "inputTooShort", terms.argument, "%lld %s for a frame expected, got %lld",
                           as_long(verdict.expected), one ? "value" : "values", as_long(verdict.found));
}

// What lowers an output that is too large, as the verdict's INPUT_LESS_*
// bits say: shorter frames and lower rates always do.
const char* remedies(int32_t less)
{
    const bool trains = (less & INPUT_LESS_TRAINS) != 0;
    const bool instances = (less & INPUT_LESS_INSTANCES) != 0;
    // Both bits are tested together first, since the test for trains alone would otherwise hide
    // the advice about fibres.
    if (trains && instances) {
        return "shorter frames, lower rates, fewer repetitions or fewer fibres";
    }
    if (trains) {
        return "shorter frames, lower rates or fewer repetitions";
    }
    return instances ? "shorter frames, lower rates or fewer fibres" : "shorter frames or lower rates";
}

}  // namespace

// Only the not-finite and not-ordered cases read `data`, so for the other statuses it is never
// dereferenced.
Failure refuse_input(const InputTerms& terms, const FrontWords& words, const InputVerdict& verdict,
                     const double* data)
{
    switch (verdict.status) {
    case INPUT_OK:
        return Failure{};
    case INPUT_TOO_SHORT:
        return refuse_too_short(terms, verdict);
    case INPUT_MISSING_TRAIN:
        // Here `expected` holds the channel and `found` the train it reads: 2 and 0 are reported
        // as channel 3, which reads train 1.
        return refuse_argument(terms.command, "inputTooShort", terms.argument,
                               "a train for every channel expected, got none for channel %lld, which reads train %lld",
                               as_long(verdict.expected + 1), as_long(verdict.found + 1));
    case INPUT_NOT_FINITE:
        return refuse_argument(terms.command, "badArgument", terms.argument, "%s expected, got %g %s %lld",
                               terms.finite_values, data[verdict.found], terms.at_element,
                               as_long(verdict.found + 1));
    case INPUT_NOT_ORDERED:
        // `found` is the index of the later spike and must be at least 1, because the value before
        // it is quoted too; `expected` holds the index of the train.
        return refuse_argument(terms.command, "notOrdered", terms.argument,
                               "spike times that do not go back within a train expected, got %g after %g at element "
                               "%lld, in train %lld",
                               data[verdict.found], data[verdict.found - 1], as_long(verdict.found + 1),
                               as_long(verdict.expected + 1));
    case INPUT_BAD_SHAPE:
        return refuse_argument(terms.command, "badShape", terms.argument,
                               "a vector of rates that every fibre shares, or a matrix of %lld columns, one per fibre, "
                               "expected, got %lld columns",
                               as_long(verdict.expected), as_long(verdict.found));
    case INPUT_NOT_STARTED:
        return fail(terms.command, "notStarted", "the %s is not started: call %s first", words.module, words.begin);
    case INPUT_TOO_LARGE:
        // For this status `unit` holds the INPUT_LESS_* bits rather than a unit of counting.
        return refuse_argument(terms.command, "outputTooLarge", terms.argument,
                               "a frame of at most %lld output values expected, these rates give about %lld: use %s",
                               as_long(verdict.expected), as_long(verdict.found), remedies(verdict.unit));
    case INPUT_NOT_CONFIGURED:
        return fail(terms.command, "notConfigured",
                    "the %s's properties are incomplete: set SynapseStrength after NumChannels", words.module);
    case INPUT_RESTART_NEEDED:
        return fail(terms.command, "restartNeeded",
                    "the %s's properties changed since %s: call %s and %s first", words.module, words.begin,
                    words.finish, words.begin);
    // A status without a case of its own still fails, so it cannot pass as accepted input.
    default:
        return fail(terms.command, "badOutput", "the %s's input check gave an unknown verdict (%d)", words.module,
                    verdict.status);
    }
}
