// The Poisson spike generator, as open_poissgen's handle drives it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "models/model_table.h"
#include "models/poissgen/state.h"
#include "module/module_descriptor.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/model_session.h"
#include "tests/fuzz/seeded_stream.h"

namespace {

// One train, in time order, within the frame.
void check_poisson_list(const void* instance, const std::vector<double>&, const std::vector<double>& list,
                        bool complete)
{
    const auto& state = *static_cast<const mdx::poissgen::PoissonGenState*>(instance);
    const double frame_duration = state.frame_size * state.sample_period;
    // The session passes complete as false when its budget has refused an allocation; only then
    // may the list be empty.
    require(!complete || !list.empty(), "a step with all its memory gave no list");
    double previous = 0;
    // Stops before the last value, which the session has already required to be END_OF_TRAIN; k +
    // 1 < size() also keeps an empty list from wrapping below zero.
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
        require(list[k] != END_OF_TRAIN, "a terminator before the end of the one train");
        require(list[k] >= previous, "spike times go backwards");
        require(list[k] <= frame_duration * (1 + 1e-9), "a spike after the end of the frame");
        previous = list[k];
    }
}

void seed_poisson(void* instance, uint64_t seed)
{
    // Called once, before the first operation, so that the same input bytes give the same stream.
    seed_stream(static_cast<mdx::poissgen::PoissonGenState*>(instance)->random, seed);
}

// With no names listed, property_name() always draws free text, and declared_count() fails on any
// name the model serves.
const FuzzedModel POISSON{
    mdx::poissgen::entry,
    {},
    nullptr,
    check_poisson_list,
    seed_poisson,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    return run_model_session(POISSON, data, size);
}
