// A table of more than 2^30 channels holds more than INT32_MAX strength
// values: every offset into them must be counted in 64 bits. The table and
// the value buffers are repeated mappings, so that the test needs a few
// megabytes of memory instead of the 40 GB that it spans.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "models/model_table.h"
#include "models/spikesum/state.h"
#include "module/module_descriptor.h"
#include "repeated_mapping.h"

namespace {
// The last channels' time constants stand beyond index INT32_MAX.
constexpr int32_t CHANNELS = (1 << 30) + 2;
constexpr std::size_t VALUES = 2 * static_cast<std::size_t>(CHANNELS);
// A whole number of pages, of channel records and of strength pairs.
constexpr std::size_t CHUNK_BYTES = std::size_t{6} << 20;

class HugeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(table.data(), nullptr);
        state.num_channels = CHANNELS;
        state.channels = static_cast<mdx::spikesum::SynapseChannel*>(table.data());
    }

    int32_t strength(double* value, int32_t op) { return mdx::spikesum::property(&state, "SynapseStrength", value, op); }

    const mdx::spikesum::SynapseChannel record{2e-9, 5e-4, 0.0};
    RepeatedMapping table{CHANNELS * sizeof(mdx::spikesum::SynapseChannel), CHUNK_BYTES, &record, sizeof record,
                          RepeatedMapping::PRIVATE_TO_EACH_PAGE};
    mdx::spikesum::ShotNoiseState state{};
};

TEST_F(HugeTableTest, CountIsTwiceTheChannelsBeyond32Bits)
{
    double count = 0.0;
    ASSERT_EQ(strength(&count, PROP_COUNT), PROP_OK);
    EXPECT_EQ(count, static_cast<double>(VALUES));
}

TEST_F(HugeTableTest, SetChecksTheTimeConstantOfTheLastChannel)
{
    const double pair[] = {1e-9, 1e-3};
    RepeatedMapping values(VALUES * sizeof(double), CHUNK_BYTES, pair, sizeof pair,
                           RepeatedMapping::PRIVATE_TO_EACH_PAGE);
    ASSERT_NE(values.data(), nullptr);
    static_cast<double*>(values.data())[VALUES - 1] = std::numeric_limits<double>::quiet_NaN();

    EXPECT_EQ(strength(static_cast<double*>(values.data()), PROP_SET), PROP_REFUSED);
    EXPECT_EQ(state.channels[CHANNELS - 1].time_constant, 5e-4);
    EXPECT_FALSE(state.synapses_set);
}

TEST_F(HugeTableTest, GetWritesTheLastChannelAtTheEndOfTheValue)
{
    state.channels[CHANNELS - 1] = mdx::spikesum::SynapseChannel{7e-9, 9e-3, 0.0};
    const double zero = 0.0;
    RepeatedMapping values(VALUES * sizeof(double), CHUNK_BYTES, &zero, sizeof zero,
                           RepeatedMapping::SHARED_BY_EVERY_REPEAT);
    ASSERT_NE(values.data(), nullptr);

    ASSERT_EQ(strength(static_cast<double*>(values.data()), PROP_GET), PROP_OK);

    const double* written = static_cast<const double*>(values.data());
    EXPECT_EQ(written[VALUES - 2], 7e-9);
    EXPECT_EQ(written[VALUES - 1], 9e-3);
}
}  // namespace
