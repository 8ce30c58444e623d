// What each entry of the model table says of its model is what the model
// does: the properties it names are those its property slot describes, and
// its lanes and population are there when it says so.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "models/model_table.h"
#include "models/population/population_model.h"
#include "module/build_descriptor.h"
#include "module/property_text.h"

namespace {

// The names the model's property slot lists that it describes as values
// (HelpInfo, which answers every code alike, describes none).
std::set<std::string> described_names(const ModuleDescriptor& descriptor)
{
    std::set<std::string> names;
    if (descriptor.property == nullptr) {
        return names;
    }
    PropertyText listed{};
    EXPECT_TRUE(ask_property_text(descriptor, "", PROP_NAMES, listed));
    std::istringstream lines(listed.text);
    for (std::string name; std::getline(lines, name);) {
        PropertyText described{};
        if (ask_property_text(descriptor, name.c_str(), PROP_DESCRIBE, described)) {
            names.insert(name);
        }
    }
    return names;
}

TEST(ModelEntry, NamesThePropertiesItsModelDescribes)
{
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const ModelEntry& model = *MODEL_TABLE[k];
        SCOPED_TRACE(model.name);
        ModuleDescriptor* descriptor = build_descriptor(model.fill_slots, nullptr);
        ASSERT_NE(descriptor, nullptr);
        std::set<std::string> listed;
        for (const char* const* name = model.properties; *name != nullptr; ++name) {
            EXPECT_TRUE(listed.insert(*name).second) << *name << " twice";
        }
        EXPECT_EQ(listed, described_names(*descriptor));
        release_descriptor(descriptor);
    }
}

TEST(ModelEntry, HasLanesOnlyWithAPopulationOfRates)
{
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const ModelEntry& model = *MODEL_TABLE[k];
        SCOPED_TRACE(model.name);
        EXPECT_NE(model.python_class, nullptr);
        if (model.has_lanes) {
            ASSERT_NE(model.population, nullptr);
            EXPECT_EQ(model.population->input, ModelInput::rate_samples);
        }
    }
}

}  // namespace
