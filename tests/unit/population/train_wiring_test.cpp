// The wiring's scans of one frame: the check of every train a channel
// reads, against the verdict that reading the input train by train gives,
// on inputs with faults anywhere; and where find_trains says each train
// starts.
#include "models/population/train_wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "module/module_descriptor.h"

namespace {

// Tests two scans over a flat array of doubles in which trains lie one after another and a
// negative value ends each. Wiring builds a TrainWiring and releases it when the test is done with
// it. A plain reading of the array, train by train, gives the reference verdict, which
// check_wired_trains must match on random inputs with up to two planted faults. Fixed inputs then
// pin down which faults are passed over and which offsets find_trains records, the check always
// coming before the search.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// A wiring of `channels` channels: reading the given trains (from 0), or,
// with none given, train c for channel c.
class Wiring {
public:
    // With no inputs given, set_inputs is not called, so the inputs and read pointers stay null
    // from the value-initialisation. verdict_by_train takes null inputs to mean one train per
    // channel and null read to mean that every train counts.
    Wiring(int64_t channels, const std::vector<int64_t>& inputs) : wiring_{}
    {
        wiring_.channels = channels;
        if (inputs.empty()) {
            wiring_.trains_read = channels;
            wiring_.train_starts = static_cast<const double**>(std::calloc(channels + 1, sizeof(const double*)));
            return;
        }
        std::vector<double> values;
        // set_inputs takes train numbers as doubles counted from 1, so trains {0, 2} are handed
        // over as {1.0, 3.0}.
        for (const int64_t train : inputs) {
            values.push_back(static_cast<double>(train) + 1);
        }
        EXPECT_EQ(set_inputs(wiring_, values.data()), PROP_OK);
    }
    ~Wiring() { release_wiring(wiring_); }
    // A copy would hold the same pointers, and both destructors would then release them.
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;

    TrainWiring& operator*() { return wiring_; }

private:
    TrainWiring wiring_;
};

// The verdict of the input read train by train, as train_wiring.h describes it.
InputVerdict verdict_by_train(const TrainWiring& wiring, const std::vector<double>& data)
{
    const auto available = static_cast<int64_t>(data.size());
    int64_t index = 0;
    for (int64_t train = 0; train < wiring.trains_read; ++train) {
        const bool read = wiring.read == nullptr || wiring.read[train] != 0;
        double previous = 0.0;
        // Written as a negated comparison so that NaN, for which every comparison is false, stays
        // inside its train and is reported as not finite. -Inf is below zero and ends a train as
        // -1 does.
        while (index < available && !(data[index] < 0)) {
            if (read && !std::isfinite(data[index])) {
                return InputVerdict{INPUT_NOT_FINITE, INPUT_UNIT_VALUES, 0, index};
            }
            if (read && data[index] < previous) {
                return InputVerdict{INPUT_NOT_ORDERED, INPUT_UNIT_VALUES, train, index};
            }
            previous = data[index++];
        }
        // The values ran out before this train's terminator. Without inputs, the verdict gives the
        // trains wanted and the number of complete ones found.
        if (index == available) {
            if (wiring.inputs == nullptr) {
                return InputVerdict{INPUT_TOO_SHORT, INPUT_UNIT_TRAINS, wiring.trains_read, train};
            }
            int64_t channel = 0;
            // Finds the first channel that reads the unfinished train or a later one, since the
            // unfinished train itself may have no reader. With inputs {0, 2} and data ending in
            // train 1, this gives channel 1 and train 2. The loop relies on some channel reading
            // that far.
            while (wiring.inputs[channel] < train) {
                ++channel;
            }
            return InputVerdict{INPUT_MISSING_TRAIN, INPUT_UNIT_TRAINS, channel, wiring.inputs[channel]};
        }
        ++index;
    }
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, index, available};
}

// Trains of 0 to 4 sorted times, one after another, each ended by a
// negative value (sometimes -Inf).
std::vector<double> random_trains(std::mt19937_64& random, int64_t trains)
{
    std::uniform_real_distribution<double> time(0.0, 0.01);
    std::vector<double> data;
    for (int64_t train = 0; train < trains; ++train) {
        std::vector<double> times(random() % 5);
        for (double& t : times) {
            t = time(random);
        }
        std::sort(times.begin(), times.end());
        data.insert(data.end(), times.begin(), times.end());
        data.push_back(random() % 8 == 0 ? -INF : -1.0);
    }
    return data;
}

// One fault at a random place: a value that is not finite, a time below the
// one before, a lost terminator, or the input cut short.
void plant_fault(std::mt19937_64& random, std::vector<double>& data)
{
    // An earlier fault may have cut the input to nothing, and the modulo below needs a size above
    // zero.
    if (data.empty()) {
        return;
    }
    const std::size_t at = random() % data.size();
    switch (random() % 5) {
    case 0:
        data[at] = NOT_A_NUMBER;
        break;
    case 1:
        data[at] = INF;
        break;
    case 2:
        // Leaves 0.75 followed by a smaller time: after 0.008 the values become 0.008, 0.75,
        // 0.004. The value overwritten may be a terminator, in which case two trains also run
        // together.
        data[at] = at > 0 && data[at - 1] > 0 ? data[at - 1] / 2 : 0.5;
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), 0.75);
        break;
    case 3:
        // Above every time that random_trains draws, so a later time in the same train is out of
        // order. In place of a terminator it joins two trains.
        data[at] = 0.02;
        break;
    default:
        data.resize(at);
        break;
    }
}

void expect_same(const InputVerdict& got, const InputVerdict& wanted, int round)
{
    EXPECT_EQ(got.status, wanted.status) << "round " << round;
    EXPECT_EQ(got.unit, wanted.unit) << "round " << round;
    EXPECT_EQ(got.expected, wanted.expected) << "round " << round;
    EXPECT_EQ(got.found, wanted.found) << "round " << round;
}

TEST(TrainWiringCheck, GivesTheVerdictOfReadingTrainByTrainWhereverAFaultLies)
{
    // The fixed seed repeats the same sequence of rounds, so the round number in a failure message
    // is enough to find the input again.
    std::mt19937_64 random(5);
    for (int round = 0; round < 4000; ++round) {
        const int64_t channels = 1 + static_cast<int64_t>(random() % 12);
        const bool given = random() % 2 == 0;
        std::vector<int64_t> inputs;
        for (int64_t c = 0; given && c < channels; ++c) {
            // Up to 12 channels draw from 16 trains, so some trains have several readers and
            // others none.
            inputs.push_back(static_cast<int64_t>(random() % 16));
        }
        Wiring wiring(channels, inputs);
        // Up to two trains beyond those read give the check values that it has to leave alone.
        std::vector<double> data = random_trains(random, (*wiring).trains_read + static_cast<int64_t>(random() % 3));
        for (int faults = static_cast<int>(random() % 3); faults > 0; --faults) {
            plant_fault(random, data);
        }
        expect_same(check_wired_trains(*wiring, data.data(), static_cast<int64_t>(data.size())),
                    verdict_by_train(*wiring, data), round);
    }
}

TEST(TrainWiringCheck, PassesOverFaultsInTrainsNoChannelReadsAndPastTheLastOneRead)
{
    Wiring wiring(2, {0, 2});
    const std::vector<double> data{0.1, -1, NOT_A_NUMBER, 0.3, 0.2, -1, 0.4, -1, INF, 0.1};
    const InputVerdict verdict = check_wired_trains(*wiring, data.data(), static_cast<int64_t>(data.size()));
    EXPECT_EQ(verdict.status, INPUT_OK);
    // Train 1 holds a NaN and a descending pair but has no reader. The last train read ends at
    // index 7, so 8 values are consumed and the INF at index 8 is not reached.
    EXPECT_EQ(verdict.expected, 8);
}

TEST(TrainWiringFind, NotesWhereEveryTrainStartsEmptyOnesAndOneEndingTheInputIncluded)
{
    struct Case {
        std::vector<int64_t> inputs;
        std::vector<double> data;
        // Offsets into data, one per train up to the last one read, whether or not a channel reads
        // it. In the third case train 1 is unread yet its start, 1, is expected.
        std::vector<std::ptrdiff_t> starts;
    };
    const Case cases[] = {
        {{}, {-1, -1, -1}, {0, 1, 2}},
        {{}, {0.1, 0.2, -1, -1, 0.3, -INF}, {0, 3, 4}},
        {{2, 0}, {-1, 0.5, NOT_A_NUMBER, -1, 0.1, -1}, {0, 1, 4}},
        {{1}, {0.25, -1, 0.5, 0.75, -1, 9, 9}, {0, 2}},
    };
    for (const Case& c : cases) {
        Wiring wiring(c.inputs.empty() ? static_cast<int64_t>(c.starts.size()) : static_cast<int64_t>(c.inputs.size()),
                      c.inputs);
        // find_trains is given no length, so the check must first establish that every terminator
        // it will look for is there.
        ASSERT_EQ(check_wired_trains(*wiring, c.data.data(), static_cast<int64_t>(c.data.size())).status, INPUT_OK);
        find_trains(*wiring, c.data.data());
        for (std::size_t train = 0; train < c.starts.size(); ++train) {
            EXPECT_EQ((*wiring).train_starts[train] - c.data.data(), c.starts[train]) << "train " << train;
        }
    }
}

}  // namespace
