// What a population holds per fibre beyond its frame's spikes: at most 256
// bytes, so that a million fibres fit in well under a gigabyte. Measured as
// the heap a population of 100000 fibres takes, begun and stepped over a
// frame without spikes, its output freed.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "models/model_table.h"
#include "models/population/population.h"
#include "models/population/population_model.h"
#include "module/build_descriptor.h"
#include "tests/support/table_models.h"

namespace {

constexpr int64_t FIBRES = 100000;
constexpr double MOST_BYTES_PER_FIBRE = 256;

// Bytes the heap has handed out and not taken back, mapped blocks included.
double heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

class PopulationMemory : public ::testing::TestWithParam<ModelEntry> {};

TEST_P(PopulationMemory, HoldsAtMost256BytesPerFibreBeyondItsSpikes)
{
    const ModelEntry& model = GetParam();
    ASSERT_NE(model.population, nullptr);
    const std::vector<double> silence(1000, 0.0);
    const double before = heap_in_use();
    const std::string words = "seed=1 fibres=" + std::to_string(FIBRES);
    ModuleDescriptor* descriptor = build_descriptor(model.population->fill_population_slots, words.c_str());
    ASSERT_NE(descriptor, nullptr);
    descriptor->begin(descriptor->instance, 1000, 1e5);
    double* in = const_cast<double*>(silence.data());
    double* out = nullptr;
    ASSERT_EQ(descriptor->step(descriptor->instance, &in, &out), FIBRES);  // a terminator per fibre
    std::free(out);
    const double per_fibre = (heap_in_use() - before) / FIBRES;
    release_descriptor(descriptor);
    EXPECT_LE(per_fibre, MOST_BYTES_PER_FIBRE);
    RecordProperty("bytes_per_fibre", std::to_string(per_fibre));
}

INSTANTIATE_TEST_SUITE_P(TableGenerators, PopulationMemory, ::testing::ValuesIn(table_models(ModelInput::rate_samples)),
                         ModelName());

}  // namespace
