// A generator of K fibres against K single generators of the seeds that
// follow one another, stepped over the same frames: the population must
// start a run exactly when every single generator starts one, and then its
// list must be the singles' lists joined fibre by fibre, and every fibre's
// state the bits of its single generator, for either lane path and any
// number of threads.
//
// The input: a byte for the model (even: refractory, odd: Poisson), one for
// the fibre count (1 to 37), one for the threads (1 to 4), one for the lane
// path, a word for the frame size (0 to 300), a number for the sample rate,
// for the refractory generator a Repetition byte and K spont numbers; then
// frames, each a byte (even: one column shared, odd: a column per fibre)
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
#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "models/population/population.h"
#include "models/population/population_seam.h"
#include "models/refgen/state.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/descriptors.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int64_t MOST_FIBRES = 37;
constexpr int32_t LONGEST_FRAME = 300;
constexpr int MOST_FRAMES = 6;
constexpr uint64_t FIRST_SEED = 18446744073709551600u;  // the fibres' seeds wrap around 2^64
constexpr double MOST_EXPECTED_VALUES = 2e5;

std::vector<double> stepped(ModuleDescriptor& descriptor, const double* rates)
{
    double* in = const_cast<double*>(rates);
    double* out = nullptr;
    const int32_t count = descriptor.step(descriptor.instance, &in, &out);
    require(out != nullptr && count >= 0, "a step gave no list");
    std::vector<double> list(out, out + count);
    std::free(out);
    return list;
}

// About how many values the fibres' lists of one frame hold, counting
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
    FuzzInput input(data, size);
    const bool refractory = input.byte() % 2 == 0;
    const ModelEntry& model = refractory ? mdx::refgen::entry : mdx::poissgen::entry;
    const int64_t fibres = 1 + input.byte() % MOST_FIBRES;
    const int threads = 1 + input.byte() % 4;
    const LanePath path = input.byte() % 2 == 0 ? LanePath::scalar : best_lane_path();
    const int32_t frame_size = input.word() % (LONGEST_FRAME + 1);
    const double sample_rate = sample_rate_from(input.number());

    Descriptors made;
    ModuleDescriptor& population =
        *made.add(model.population->fill_population_slots, "seed=" + std::to_string(FIRST_SEED) + " fibres=" +
                                                            std::to_string(fibres) + " threads=" + std::to_string(threads));
    population_use_path(population.instance, path);
    std::vector<ModuleDescriptor*> singles;
    for (int64_t k = 0; k < fibres; ++k) {
        singles.push_back(made.add(model.fill_slots, "seed=" + std::to_string(FIRST_SEED + static_cast<uint64_t>(k))));
    }
    if (refractory) {
        double repetition = static_cast<double>(input.byte() % 6) - 1.0;
        std::vector<double> spont = input.numbers(static_cast<std::size_t>(fibres));
        // One refused value leaves every fibre at the default, as it leaves that single generator.
        const int32_t status = population.property(population.instance, "spont", spont.data(), PROP_SET);
        for (int64_t k = 0; k < fibres && status == PROP_OK; ++k) {
            double own = spont[k];
            require(singles[k]->property(singles[k]->instance, "spont", &own, PROP_SET) == PROP_OK,
                    "fibre %lld took a spont its single generator refused", static_cast<long long>(k + 1));
        }
        population.property(population.instance, "Repetition", &repetition, PROP_SET);
        for (ModuleDescriptor* single : singles) {
            single->property(single->instance, "Repetition", &repetition, PROP_SET);
        }
    }
    population.begin(population.instance, frame_size, sample_rate);
    int64_t unstarted = 0;
    for (int64_t k = 0; k < fibres; ++k) {
        singles[k]->begin(singles[k]->instance, frame_size, sample_rate);
        if (unstarted == 0 && model.input_check(singles[k]->instance, nullptr, 0).status == INPUT_NOT_STARTED) {
            unstarted = k + 1;
        }
    }
    const InputVerdict run = population_input_check(population.instance, nullptr, 0);
    require((run.status == INPUT_NOT_STARTED) == (unstarted != 0),
            "the population %s a run where fibre %lld's single generator %s", unstarted != 0 ? "started" : "has no",
            static_cast<long long>(unstarted), unstarted != 0 ? "has none" : "started");
    require(fibres == 1 || unstarted == 0 || run.found == unstarted, "begin named fibre %lld, not fibre %lld",
            static_cast<long long>(run.found), static_cast<long long>(unstarted));
    // The commands step no model without a run.
    if (unstarted != 0) {
        return 0;
    }

    for (int frame = 0; frame < MOST_FRAMES && !input.exhausted(); ++frame) {
        const bool shared = input.byte() % 2 == 0;
        const int64_t columns = shared ? 1 : fibres;
        const std::vector<double> rates = input.numbers(static_cast<std::size_t>(frame_size * columns));
        require(population_input_shape(population.instance, frame_size, columns).status == INPUT_OK,
                "a shape of %lld columns refused", static_cast<long long>(columns));
        // A frame expected to give more than a fuzzer can check in a moment is not stepped.
        if (!(expected_values(population, rates, frame_size, shared) <= MOST_EXPECTED_VALUES)) {
            continue;
        }
        std::vector<double> joined;
        for (int64_t k = 0; k < fibres; ++k) {
            const std::vector<double> own = stepped(*singles[k], rates.data() + (shared ? 0 : k * frame_size));
            joined.insert(joined.end(), own.begin(), own.end());
        }
        const std::vector<double> together = stepped(population, rates.data());
        require(together.size() == joined.size(), "frame %d: %zu values from the fibres, %zu from single generators",
                frame, together.size(), joined.size());
        require(joined.empty() || std::memcmp(together.data(), joined.data(), joined.size() * sizeof(double)) == 0,
                "frame %d: the fibres' lists differ from the single generators'", frame);
        const auto& record = *static_cast<const Population*>(population.instance);
        const std::size_t state_size = refractory ? sizeof(mdx::refgen::RefGenState) : sizeof(mdx::poissgen::PoissonGenState);
        for (int64_t k = 0; k < fibres; ++k) {
            require(std::memcmp(record.instances[k], singles[k]->instance, state_size) == 0,
                    "frame %d: fibre %lld's state differs from its single generator's", frame,
                    static_cast<long long>(k + 1));
        }
    }
    return 0;
}
