// One mapping from input verdicts to refusals, in each command's and each
// front's words; a verdict it does not know is an error of its own.
#include <gtest/gtest.h>

#include <string>

#include "commands/batch_run.h"
#include "commands/input_refusal.h"
#include "commands/step_checks.h"

namespace {

// The first word fills the subject of a message and the other two name the calls it tells the user
// to make, so the same verdict reads "the module is not started: call mdx_begin first" here and
// "the model is not started: call begin first" with PYTHON.
constexpr FrontWords HOST{"module", "mdx_begin", "mdx_finish"};
constexpr FrontWords PYTHON{"model", "begin", "finish"};
// These terms differ from STEP_INPUT in every visible phrase: a train is "ended by -1" instead of
// "by a negative value", and a position reads "at 1" instead of "at element 1". A refusal that
// hard-coded the step's wording would fail the batch cases.
constexpr InputTerms BATCH{BATCH_COMMAND, BATCH_SPIKE_IN, "-1", "finite spike times", "at"};

// Verdicts refer to this data by an index from 0, while messages count from 1. Index 1 is
// therefore quoted as "0.0005 at element 2", and the order refusal also quotes the value before
// it, 0.001.
const double DATA[] = {1e-3, 5e-4, -1};

struct Case {
    const char* label;
    InputTerms terms;
    FrontWords words;
    // The meaning of the last three values depends on the status. For a short input they are the
    // unit, the number expected and the number found; for a frame that is too large the first is a
    // set of INPUT_LESS_ flags, which may be combined.
    InputVerdict verdict;
    const char* identifier;
    const char* message;
};

// The texts are compared whole, so changed wording has to be changed here too. The too-large cases
// cover no flag, each flag alone and both together, because the list of remedies changes its
// commas and its "or" with them. The statuses 42 and -3 stand for verdicts the mapping does not
// know, one on either side of zero.
const Case CASES[] = {
    {"step_trains_short", STEP_INPUT, HOST, {INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, 3, 2}, "mdx:step:inputTooShort",
     "bad argument #2 'signal_in' (3 trains each ended by a negative value expected, got 2)"},
    {"one_train_is_singular", STEP_INPUT, HOST, {INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, 1, 0}, "mdx:step:inputTooShort",
     "bad argument #2 'signal_in' (1 train ended by a negative value expected, got 0)"},
    {"step_values_short", STEP_INPUT, HOST, {INPUT_TOO_SHORT, INPUT_UNIT_VALUES, 10, 9}, "mdx:step:inputTooShort",
     "bad argument #2 'signal_in' (10 values for a frame expected, got 9)"},
    {"step_not_finite", STEP_INPUT, HOST, {INPUT_NOT_FINITE, INPUT_UNIT_VALUES, 0, 1}, "mdx:step:badArgument",
     "bad argument #2 'signal_in' (finite values expected, got 0.0005 at element 2)"},
    {"step_not_ordered", STEP_INPUT, HOST, {INPUT_NOT_ORDERED, INPUT_UNIT_TRAINS, 0, 1}, "mdx:step:notOrdered",
     "bad argument #2 'signal_in' (spike times that do not go back within a train expected, got 0.0005 after 0.001 "
     "at element 2, in train 1)"},
    {"host_not_started", STEP_INPUT, HOST, {INPUT_NOT_STARTED, 0, 0, 0}, "mdx:step:notStarted",
     "the module is not started: call mdx_begin first"},
    {"python_not_started", STEP_INPUT, PYTHON, {INPUT_NOT_STARTED, 0, 0, 0}, "mdx:step:notStarted",
     "the model is not started: call begin first"},
    {"step_too_large", STEP_INPUT, HOST, {INPUT_TOO_LARGE, 0, 100, 250}, "mdx:step:outputTooLarge",
     "bad argument #2 'signal_in' (a frame of at most 100 output values expected, these rates give about 250: use "
     "shorter frames or lower rates)"},
    {"too_large_with_repetitions", STEP_INPUT, HOST, {INPUT_TOO_LARGE, INPUT_LESS_TRAINS, 100, 250},
     "mdx:step:outputTooLarge",
     "bad argument #2 'signal_in' (a frame of at most 100 output values expected, these rates give about 250: use "
     "shorter frames, lower rates or fewer repetitions)"},
    {"too_large_of_fibres", STEP_INPUT, HOST, {INPUT_TOO_LARGE, INPUT_LESS_INSTANCES, 100, 250},
     "mdx:step:outputTooLarge",
     "bad argument #2 'signal_in' (a frame of at most 100 output values expected, these rates give about 250: use "
     "shorter frames, lower rates or fewer fibres)"},
    {"too_large_of_both", STEP_INPUT, HOST, {INPUT_TOO_LARGE, INPUT_LESS_TRAINS | INPUT_LESS_INSTANCES, 100, 250},
     "mdx:step:outputTooLarge",
     "bad argument #2 'signal_in' (a frame of at most 100 output values expected, these rates give about 250: use "
     "shorter frames, lower rates, fewer repetitions or fewer fibres)"},
    {"not_configured", STEP_INPUT, HOST, {INPUT_NOT_CONFIGURED, 0, 0, 0}, "mdx:step:notConfigured",
     "the module's properties are incomplete: set SynapseStrength after NumChannels"},
    {"host_restart", STEP_INPUT, HOST, {INPUT_RESTART_NEEDED, 0, 0, 0}, "mdx:step:restartNeeded",
     "the module's properties changed since mdx_begin: call mdx_finish and mdx_begin first"},
    {"python_restart", STEP_INPUT, PYTHON, {INPUT_RESTART_NEEDED, 0, 0, 0}, "mdx:step:restartNeeded",
     "the model's properties changed since begin: call finish and begin first"},
    {"unknown_in_step", STEP_INPUT, HOST, {42, 0, 0, 0}, "mdx:step:badOutput",
     "the module's input check gave an unknown verdict (42)"},
    {"batch_short", BATCH, HOST, {INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, 2, 1}, "mdx:spikesum_batch:inputTooShort",
     "bad argument #1 'spike_in' (2 trains each ended by -1 expected, got 1)"},
    {"batch_not_finite", BATCH, HOST, {INPUT_NOT_FINITE, INPUT_UNIT_TRAINS, 0, 0}, "mdx:spikesum_batch:badArgument",
     "bad argument #1 'spike_in' (finite spike times expected, got 0.001 at 1)"},
    {"unknown_in_batch", BATCH, HOST, {-3, 0, 0, 0}, "mdx:spikesum_batch:badOutput",
     "the module's input check gave an unknown verdict (-3)"},
};

// The fixture holds no state; it only binds the table's type to the parameterized test.
class InputRefusalTest : public testing::TestWithParam<Case> {};

TEST_P(InputRefusalTest, EachVerdictHasItsOwnRefusal)
{
    const Case& c = GetParam();
    const Failure failure = refuse_input(c.terms, c.words, c.verdict, DATA);
    // Without a refusal there are no texts to compare, so the test stops here.
    ASSERT_TRUE(failure);
    EXPECT_EQ(std::string(failure.identifier), c.identifier);
    EXPECT_EQ(std::string(failure.message), c.message);
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Verdicts, InputRefusalTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

TEST(InputRefusal, AVerdictOfOkIsNoRefusal)
{
    // The counts agree, 3 expected and 3 found, and the returned Failure must convert to false.
    EXPECT_FALSE(refuse_input(STEP_INPUT, HOST, {INPUT_OK, INPUT_UNIT_VALUES, 3, 3}, DATA));
}

}  // namespace
