// A population of K instances of a model of rates against K single
// instances of the seeds that follow one another, stepped over the same
// frames: the population must start a run exactly when every single one
// starts one, and then its list must be the singles' lists joined instance
// by instance, and every instance's state the bits of its single one, for
// every lane path the processor runs and any number of threads. The models
// are those of the model table whose population reads rates, driven by what
// their entries say: the loader words they read, their properties in the
// order they are applied, which of them take a value per instance.
//
// The input: a byte for the model (its place among those models in table
// order), one for the instance count (1 to 37), one for the threads (1 to
// 4), one for the lane path (its place among the paths that run here, for a
// model with lanes), a word for the frame size (0 to 300), a number for the
// sample rate; for each property of the entry, as many numbers as one
// instance takes, times K for a property with a value per instance; then
// frames, each a byte (even: one column shared, odd: a column per instance)
// and its rates.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "models/common/frame_check.h"
#include "models/common/loader_words.h"
#include "models/model_table.h"
#include "models/population/population.h"
#include "models/population/population_seam.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/descriptors.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int64_t MOST_INSTANCES = 37;
constexpr int32_t LONGEST_FRAME = 300;
constexpr int MOST_FRAMES = 6;
constexpr uint64_t FIRST_SEED = 18446744073709551600u;  // the instances' seeds wrap around 2^64
constexpr double MOST_EXPECTED_VALUES = 2e5;

// The models of the table whose population reads rates, in table order.
std::vector<const ModelEntry*> rate_populations()
{
    std::vector<const ModelEntry*> models;
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const PopulationModel* population = MODEL_TABLE[k]->population;
        if (population != nullptr && population->input == ModelInput::rate_samples &&
            (MODEL_TABLE[k]->loader_words & LOADER_FIBRES) != 0) {
            models.push_back(MODEL_TABLE[k]);
        }
    }
    return models;
}

// The lane path a byte picks: among the paths this processor runs for a
// model with lanes, the scalar one for any other.
LanePath path_from(uint8_t byte, const ModelEntry& model)
{
    std::vector<LanePath> running;
    for (const LanePath path : {LanePath::scalar, LanePath::avx2, LanePath::avx512}) {
        if (lane_path_runs(path)) {
            running.push_back(path);
        }
    }
    return model.has_lanes ? running[byte % running.size()] : LanePath::scalar;
}

// The text of a loader word of `model`, or nothing when it reads no such word.
std::string word_of(const ModelEntry& model, LoaderWord word, const std::string& value)
{
    return (model.loader_words & word) != 0 ? std::string(loader_key_name(word)) + "=" + value + " " : "";
}

bool per_instance(const PopulationModel& population, const char* name)
{
    for (const char* const* own = population.per_instance_properties; *own != nullptr; ++own) {
        if (std::strcmp(*own, name) == 0) {
            return true;
        }
    }
    return false;
}

int32_t set_property(ModuleDescriptor& descriptor, const char* name, const double* values, std::size_t count)
{
    std::vector<double> copy(values, values + count);
    return descriptor.property(descriptor.instance, name, copy.data(), PROP_SET);
}

// Sets every property of the entry from the input, each value of a property
// per instance on that instance's single too, each other one on every
// single. A refused value leaves every instance as it was, as it leaves its
// single; a value one instance's single takes, the population takes too.
void set_properties(FuzzInput& input, const ModelEntry& model, ModuleDescriptor& population,
                    const std::vector<ModuleDescriptor*>& singles)
{
    const std::size_t count = singles.size();
    for (const char* const* name = model.properties; *name != nullptr; ++name) {
        double counted = 0;
        require(singles[0]->property(singles[0]->instance, *name, &counted, PROP_COUNT) == PROP_OK,
                "a single instance does not count its property %s", *name);
        const auto each = static_cast<std::size_t>(counted);
        if (per_instance(*model.population, *name)) {
            const std::vector<double> values = input.numbers(each * count);
            if (set_property(population, *name, values.data(), values.size()) != PROP_OK) {
                continue;
            }
            for (std::size_t k = 0; k < count; ++k) {
                require(set_property(*singles[k], *name, values.data() + k * each, each) == PROP_OK,
                        "instance %zu took a %s its single one refused", k + 1, *name);
            }
            continue;
        }
        const std::vector<double> values = input.numbers(each);
        const int32_t status = set_property(population, *name, values.data(), each);
        for (std::size_t k = 0; k < count; ++k) {
            require(set_property(*singles[k], *name, values.data(), each) == status,
                    "the population and instance %zu's single one answer a %s differently", k + 1, *name);
        }
    }
}

// About how many values the instances' lists of one frame hold, counting
// rates that are not finite as the models do, as 0; not finite for rates
// whose sum overflows.
double expected_values(const ModuleDescriptor& population, const std::vector<double>& rates, int32_t frame_size,
                       bool shared)
{
    std::vector<double> usable(rates);
    std::replace_if(usable.begin(), usable.end(), [](double rate) { return !std::isfinite(rate); }, 0.0);
    const auto& record = *static_cast<const Population*>(population.instance);
    double values = 0;
    for (int64_t k = 0; k < record.count; ++k) {
        const double* column = usable.data() + (shared ? 0 : k * frame_size);
        values += expected_output(column, frame_size, record.model->frame_output(record.instances[k]));
    }
    return values;
}

double sample_rate_from(double number)
{
    const double rate = std::fabs(number);
    return std::isfinite(rate) && rate >= 100.0 && rate <= 1e6 ? rate : 20000.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::vector<const ModelEntry*> models = rate_populations();
    require(!models.empty(), "the model table has no population of rates");
    FuzzInput input(data, size);
    const ModelEntry& model = *models[input.byte() % models.size()];
    const int64_t instances = 1 + input.byte() % MOST_INSTANCES;
    const int threads = 1 + input.byte() % 4;
    const LanePath path = path_from(input.byte(), model);
    const int32_t frame_size = input.word() % (LONGEST_FRAME + 1);
    const double sample_rate = sample_rate_from(input.number());

    Descriptors made;
    ModuleDescriptor& population =
        *made.add(model.population->fill_population_slots,
                  word_of(model, LOADER_SEED, std::to_string(FIRST_SEED)) + "fibres=" + std::to_string(instances) + " " +
                      word_of(model, LOADER_THREADS, std::to_string(threads)));
    population_use_path(population.instance, path);
    std::vector<ModuleDescriptor*> singles;
    for (int64_t k = 0; k < instances; ++k) {
        singles.push_back(
            made.add(model.fill_slots, word_of(model, LOADER_SEED, std::to_string(FIRST_SEED + static_cast<uint64_t>(k)))));
    }
    set_properties(input, model, population, singles);
    population.begin(population.instance, frame_size, sample_rate);
    int64_t unstarted = 0;
    for (int64_t k = 0; k < instances; ++k) {
        singles[k]->begin(singles[k]->instance, frame_size, sample_rate);
        if (unstarted == 0 && model.input_check(singles[k]->instance, nullptr, 0).status == INPUT_NOT_STARTED) {
            unstarted = k + 1;
        }
    }
    const InputVerdict run = population_input_check(population.instance, nullptr, 0);
    require((run.status == INPUT_NOT_STARTED) == (unstarted != 0),
            "the population %s a run where instance %lld's single one %s", unstarted != 0 ? "started" : "has no",
            static_cast<long long>(unstarted), unstarted != 0 ? "has none" : "started");
    require(instances == 1 || unstarted == 0 || run.found == unstarted, "begin named instance %lld, not instance %lld",
            static_cast<long long>(run.found), static_cast<long long>(unstarted));
    // The commands step no model without a run.
    if (unstarted != 0) {
        return 0;
    }

    const std::size_t state_size = model.population->record_bytes;
    for (int frame = 0; frame < MOST_FRAMES && !input.exhausted(); ++frame) {
        const bool shared = input.byte() % 2 == 0;
        const int64_t columns = shared ? 1 : instances;
        const std::vector<double> rates = input.numbers(static_cast<std::size_t>(frame_size * columns));
        require(population_input_shape(population.instance, frame_size, columns).status == INPUT_OK,
                "a shape of %lld columns refused", static_cast<long long>(columns));
        // A frame expected to give more than a fuzzer can check in a moment is not stepped.
        if (!(expected_values(population, rates, frame_size, shared) <= MOST_EXPECTED_VALUES)) {
            continue;
        }
        std::vector<double> joined;
        for (int64_t k = 0; k < instances; ++k) {
            const std::vector<double> own = stepped(*singles[k], rates.data() + (shared ? 0 : k * frame_size));
            joined.insert(joined.end(), own.begin(), own.end());
        }
        const std::vector<double> together = stepped(population, rates.data());
        require(together.size() == joined.size(), "frame %d: %zu values from the instances, %zu from single ones",
                frame, together.size(), joined.size());
        require(joined.empty() || std::memcmp(together.data(), joined.data(), joined.size() * sizeof(double)) == 0,
                "frame %d: the instances' lists differ from the single ones'", frame);
        // A record that owns other memory is compared by its lists only.
        const auto& record = *static_cast<const Population*>(population.instance);
        for (int64_t k = 0; k < instances && state_size > 0; ++k) {
            require(std::memcmp(record.instances[k], singles[k]->instance, state_size) == 0,
                    "frame %d: instance %lld's state differs from its single one's", frame,
                    static_cast<long long>(k + 1));
        }
    }
    return 0;
}
