// The host-free analyses on small trains whose answers are known by hand,
// and the refusals each front raises through them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analyses/bins.h"
#include "analyses/counting.h"
#include "analyses/frames.h"
#include "analyses/intervals.h"
#include "analyses/phase.h"
#include "analyses/rate_level.h"

namespace {

using Times = std::vector<double>;

// Views of `times`, which must outlive them.
Trains trains_of(const std::vector<Times>& times)
{
    Trains trains;
    for (const Times& train : times) {
        trains.push_back(Train{train.data(), static_cast<int64_t>(train.size())});
    }
    return trains;
}

struct BinCase {
    const char* label;
    double time;
    double width;
    double bin;
};

TEST(Bins, EdgesWrittenInDecimalHoldWhatWasWrittenThere)
{
    // Bins count from 1 and hold their lower edge: 2 / 0.5 is 4, so the time 2 opens bin 5. In
    // doubles 0.3 / 0.1 comes out just below 3, and a plain floor would give bin 3 instead of 4.
    const BinCase cases[] = {
        {"0.3 s in bins of 0.1 s, which 3 * 0.1 misses", 0.3, 0.1, 4},
        {"just below an edge, farther than 4 units", 0.3 - 1e-12, 0.1, 3},
        {"inside a bin", 0.25, 0.1, 3},
        {"zero", 0, 0.1, 1},
        {"an exact edge", 2, 0.5, 5},
    };
    for (const BinCase& c : cases) {
        EXPECT_EQ(bin_of(c.time, c.width), c.bin) << c.label;
    }
}

struct CountCase {
    const char* label;
    double span;
    double width;
    int64_t bins;
    // Empty when the count must succeed; only then is `bins` compared.
    const char* identifier;
};

TEST(Bins, CountCoversTheSpanAndRefusesWhatCannotBeHeld)
{
    // 2^27 bins is the largest count accepted. The last quotient, 1e300, fits no int64_t, so the
    // limit has to be tested before the quotient becomes an integer.
    const CountCase cases[] = {
        {"0.3 s of 0.1 s bins", 0.3, 0.1, 3, ""},
        {"a part bin at the end", 0.35, 0.1, 4, ""},
        {"a span shorter than one bin", 0.01, 1, 1, ""},
        {"2^27 bins", 134217728, 1, 134217728, ""},
        {"one bin more", 134217729, 1, 0, "mdx:train_psth:tooManyBins"},
        {"a span of 1e300 bins", 1, 1e-300, 0, "mdx:train_psth:tooManyBins"},
    };
    for (const CountCase& c : cases) {
        int64_t bins = 0;
        const Failure failure = count_bins("train_psth", c.span, c.width, &bins);
        EXPECT_EQ(std::string(failure.identifier), c.identifier) << c.label;
        if (!failure) {
            EXPECT_EQ(bins, c.bins) << c.label;
        }
    }
}

TEST(SpikeLists, ChecksAndSplitsTrainByTrain)
{
    // Both -1 and -INFINITY end a train, so these six values make three: two spikes, none, and
    // one.
    const Times list = {1e-3, 5e-3, -1, -1, 3.5e-3, -INFINITY};
    // A Failure is true when something was refused, so EXPECT_FALSE asks for acceptance.
    EXPECT_FALSE(check_spike_list("split_trains", Argument{1, "spikes"}, list.data(), 6));
    Trains trains;
    split_list(list.data(), 6, &trains);
    ASSERT_EQ(trains.size(), 3u);
    EXPECT_EQ(trains[0].count, 2);
    EXPECT_EQ(trains[1].count, 0);
    EXPECT_EQ(trains[2].times[0], 3.5e-3);

    // Refused are a last train without a terminator, a NaN, and positive infinity, which unlike
    // -INFINITY ends nothing.
    const Times unended = {1e-3, -1, 2e-3};
    const Times with_nan = {NAN, -1};
    const Times with_inf = {INFINITY, -1};
    for (const Times* bad : {&unended, &with_nan, &with_inf}) {
        const Failure failure =
            check_spike_list("isi_cv", Argument{1, "trains"}, bad->data(), static_cast<int64_t>(bad->size()));
        EXPECT_STREQ(failure.identifier, "mdx:isi_cv:badArgument");
    }
}

TEST(Counting, RatePerTrainOverAHalfOpenWindow)
{
    // The window is [0.1, 1): the spike at 0.1 counts, the one at 1 does not. The overall rate is
    // the mean over all three trains, silent ones included: (3 / 0.9) / 3 = 1 / 0.9.
    const std::vector<Times> times = {{0.1, 0.2, 0.9}, {}, {1}};
    double per_train[3];
    double rate = 0;
    train_rate(trains_of(times), 0.1, 1, per_train, &rate);
    EXPECT_DOUBLE_EQ(per_train[0], 3 / 0.9);
    EXPECT_EQ(per_train[1], 0);
    EXPECT_EQ(per_train[2], 0);
    EXPECT_DOUBLE_EQ(rate, 1 / 0.9);
}

TEST(Counting, PsthBinsAsWrittenAndRatesTheLastBinOverItsOwnWidth)
{
    const std::vector<Times> times = {{0.05, 0.3, 0.34, 0.35}, {0.15, -0.01}};
    int64_t bins = 0;
    ASSERT_FALSE(count_bins("train_psth", 0.35, 0.1, &bins));
    // The caller allocates every output, so count_bins has to run first.
    std::vector<double> rate(bins), centres(bins), counts(bins);
    train_psth(trains_of(times), 0.1, 0.35, bins, rate.data(), centres.data(), counts.data());
    // 0.3 and 0.34 share the last bin, while 0.35, the end of the span, and -0.01 are left out.
    EXPECT_EQ(counts, (std::vector<double>{1, 1, 0, 2}));
    // The last bin runs from 0.3 to 0.35 only: 2 spikes over 2 trains of 0.05 s make 20 per
    // second, where the full width would give 10.
    EXPECT_NEAR(rate[3], 2 / (2 * 0.05), 1e-9);
    EXPECT_DOUBLE_EQ(centres[3], 0.325);
}

TEST(Counting, FanoFactorOfWholeWindows)
{
    // A duration of 1.2 holds two whole windows of 0.5, so the spike at 1.1 is dropped. Counts lie
    // train by train: 2 and 1, then 0 and 2.
    const std::vector<Times> times = {{0.1, 0.2, 0.6, 1.1}, {0.7, 0.8}};
    int64_t windows = 0;
    ASSERT_FALSE(count_windows("fano_factor", Argument{3, "duration"}, 0.5, 1.2, &windows));
    ASSERT_EQ(windows, 2);
    std::vector<double> counts(4);
    double factor = 0;
    fano_factor(trains_of(times), 0.5, windows, counts.data(), &factor);
    EXPECT_EQ(counts, (std::vector<double>{2, 1, 0, 2}));
    // Counts 2 1 0 2: mean 1.25, sample variance 11/12.
    EXPECT_DOUBLE_EQ(factor, (11.0 / 12) / 1.25);

    // A duration of 0.5 holds no whole window of 1, which is the argument's fault; 1e12 windows,
    // below, are refused as too many.
    const Failure short_duration = count_windows("fano_factor", Argument{3, "duration"}, 1, 0.5, &windows);
    EXPECT_STREQ(short_duration.identifier, "mdx:fano_factor:badArgument");
    const Failure too_many = count_windows("fano_factor", Argument{3, "duration"}, 1e-12, 1, &windows);
    EXPECT_STREQ(too_many.identifier, "mdx:fano_factor:tooManyBins");
}

TEST(Counting, FanoFactorWithoutSpikesIsNaN)
{
    const std::vector<Times> times = {{}};
    std::vector<double> counts(3);
    double factor = 0;
    // Variance and mean are both 0 here, and 0 / 0 stays NaN.
    fano_factor(trains_of(times), 1, 3, counts.data(), &factor);
    EXPECT_TRUE(std::isnan(factor));
}

TEST(Intervals, WithinTrainsOnlyAndNeverBackwards)
{
    // A train of n spikes gives n - 1 intervals, so 3 + 0 + 1 = 4; the gap from 6 to 10 crosses
    // trains and must not appear.
    const std::vector<Times> times = {{0, 1, 3, 6}, {10}, {10, 12}};
    const Trains trains = trains_of(times);
    ASSERT_EQ(interval_count(trains), 4);
    EXPECT_FALSE(check_forward("isi_cv", trains));
    std::vector<double> intervals(4);
    fill_intervals(trains, intervals.data());
    EXPECT_EQ(intervals, (std::vector<double>{1, 2, 3, 2}));

    double cv = 0;
    double mean = 0;
    // Reads only the intervals 1 2 3: mean 2 and, with the n - 1 divisor, deviation 1. A single
    // interval, below, has no such deviation, hence NaN.
    isi_cv(intervals.data(), 3, &cv, &mean);
    EXPECT_DOUBLE_EQ(cv, 0.5);
    EXPECT_DOUBLE_EQ(mean, 2);
    isi_cv(intervals.data(), 1, &cv, &mean);
    EXPECT_TRUE(std::isnan(cv));

    std::vector<double> counts(4), centres(4);
    // An interval on an edge belongs to the bin above, so 1 lands in the second. The last bin is
    // cut off at 3.5, which puts its centre at 3.25.
    isi_histogram(intervals.data(), 4, 1, 3.5, 4, counts.data(), centres.data());
    EXPECT_EQ(counts, (std::vector<double>{0, 1, 2, 1}));
    EXPECT_EQ(centres, (std::vector<double>{0.5, 1.5, 2.5, 3.25}));

    const std::vector<Times> backwards = {{0.2, 0.1}};
    EXPECT_STREQ(check_forward("isi_histogram", trains_of(backwards)).identifier, "mdx:isi_histogram:badArgument");
}

TEST(Phase, VectorStrengthOfLockedHalfLockedAndNoSpikes)
{
    Times locked;
    for (int k = 0; k < 1000; ++k) {
        // 3600 s is 180000 whole cycles at 50 Hz, which leaves a phase of 0.006 * 50 = 0.3 cycles;
        // precision lost at late times would show here.
        locked.push_back(3600 + k / 50.0 + 0.006);
    }
    // The braced list is a temporary that dies with this statement; the views into it are not used
    // afterwards.
    const VectorStrength late = vector_strength(trains_of({locked}), 50);
    EXPECT_NEAR(late.strength, 1, 1e-9);
    EXPECT_NEAR(late.phase, 0.3, 1e-6);
    EXPECT_LT(late.p_value, 1e-100);
    EXPECT_EQ(late.spikes, 1000);

    // Five spikes at phase 0 and five spread evenly: R = 5, Zar's p 0.079.
    const Times half = {0, 0, 0, 0, 0, 0, 0.2 / 50, 0.4 / 50, 0.6 / 50, 0.8 / 50};
    // Of the six zeros one belongs to the evenly spread five, whose unit vectors cancel; the
    // resultant 5 over 10 spikes gives 0.5.
    const VectorStrength halfway = vector_strength(trains_of({half}), 50);
    EXPECT_NEAR(halfway.strength, 0.5, 1e-12);
    // exp(sqrt(1 + 40 + 4 * (100 - 25)) - 21) is about 0.079; the simpler exp(-25 / 10), about
    // 0.082, would miss the tolerance.
    EXPECT_NEAR(halfway.p_value, 0.0795, 0.001);

    const VectorStrength none = vector_strength(trains_of({{}, {}}), 50);
    EXPECT_EQ(none.strength, 0);
    EXPECT_EQ(none.p_value, 1);
    EXPECT_TRUE(std::isnan(none.phase));
}

TEST(Phase, PeriodHistogramFoldsEveryTrainIntoOneCycle)
{
    // The period is 0.02 s: 0.001 and 0.021 both fold to 0.05 cycles, bin 1, and 0.031 to 0.55,
    // bin 3. Centres are in cycles.
    const std::vector<Times> times = {{0.001, 0.021}, {0.031}};
    std::vector<double> counts(4), centres(4);
    period_histogram(trains_of(times), 50, 4, counts.data(), centres.data());
    EXPECT_EQ(counts, (std::vector<double>{2, 0, 1, 0}));
    EXPECT_EQ(centres, (std::vector<double>{0.125, 0.375, 0.625, 0.875}));
}

TEST(RateLevels, GroupedByIncreasingLevel)
{
    const double level[] = {0, 10, 10, 0, 20};
    const double rate[] = {5, 40, 44, 7, 80};
    RateLevel function;
    ASSERT_FALSE(rate_level(level, 5, rate, 5, &function));
    EXPECT_EQ(function.levels, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(function.mean_rate, (std::vector<double>{6, 42, 80}));
    EXPECT_EQ(function.count, (std::vector<double>{2, 2, 1}));
    // Rates 5 and 7 deviate by sqrt(2), and over sqrt(2) repetitions that is 1. A level with one
    // repetition reports 0, not NaN.
    EXPECT_DOUBLE_EQ(function.sem[0], 1);
    EXPECT_DOUBLE_EQ(function.sem[1], 2);
    EXPECT_EQ(function.sem[2], 0);
    EXPECT_STREQ(rate_level(level, 2, rate, 3, &function).identifier, "mdx:rate_level:badArgument");
}

TEST(Frames, JoinedInAbsoluteTime)
{
    const Times first = {0.001, -1, -1};
    const std::vector<Times> second = {{0.002, 0.004}, {0.01}};
    // One frame comes from a list, the other from separate trains with a null list; both must hold
    // two trains. The spike at 0.01 equals the duration and is still accepted.
    std::vector<Frame> frames(2);
    split_list(first.data(), 3, &frames[0].trains);
    frames[0].list = first.data();
    frames[1] = Frame{trains_of(second), nullptr};
    ASSERT_FALSE(check_frames(frames, 0.01));
    int64_t lengths[2];
    joined_lengths(frames, lengths);
    ASSERT_EQ(lengths[0], 3);
    ASSERT_EQ(lengths[1], 1);
    std::vector<double> train_a(3), train_b(1);
    double* joined[] = {train_a.data(), train_b.data()};
    join_frames(frames, 0.01, joined);
    // The second frame is shifted by one duration. The sums are written out so that the exact
    // comparison sees the same rounding.
    EXPECT_EQ(train_a, (std::vector<double>{0.001, 0.002 + 0.01, 0.004 + 0.01}));
    EXPECT_EQ(train_b, (std::vector<double>{0.01 + 0.01}));
}

struct FrameRefusal {
    const char* label;
    std::vector<Times> lists;  // each frame a spike-time list
    const char* said;
};

TEST(Frames, RefusalsNameTheFrameAndTheElement)
{
    // Elements count from 1 through the whole list, terminators included, so 0.0101 is element 3.
    const FrameRefusal cases[] = {
        {"a time beyond the duration", {{0.5, -1}, {0.001, -1}}, "got 0.5 at element 1 of frame 1"},
        {"a later element of a later frame", {{0.001, -1, -1}, {0.002, -1, 0.0101, -1}}, "at element 3 of frame 2"},
        {"another number of trains", {{0.001, -1}, {0.001, -1, -1}}, "1 trains in every frame expected, got 2 in frame 2"},
    };
    for (const FrameRefusal& c : cases) {
        std::vector<Frame> frames(c.lists.size());
        for (std::size_t f = 0; f < c.lists.size(); ++f) {
            split_list(c.lists[f].data(), static_cast<int64_t>(c.lists[f].size()), &frames[f].trains);
            frames[f].list = c.lists[f].data();
        }
        const Failure failure = check_frames(frames, 0.01);
        EXPECT_STREQ(failure.identifier, "mdx:join_frames:badArgument") << c.label;
        EXPECT_NE(std::string(failure.message).find(c.said), std::string::npos) << c.label << ": " << failure.message;
    }

    // Without a list the message names the train and the element within it. A negative time, which
    // would end a train in a list, is refused here.
    const std::vector<Times> positive = {{0.001}};
    const std::vector<Times> negative = {{-0.001}};
    const std::vector<Frame> cells = {Frame{trains_of(positive), nullptr}, Frame{trains_of(negative), nullptr}};
    EXPECT_NE(std::string(check_frames(cells, 0.01).message).find("at element 1 of train 1 of frame 2"),
              std::string::npos);
}

}  // namespace
