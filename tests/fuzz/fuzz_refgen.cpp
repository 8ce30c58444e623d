// The refractory spike generator, as open_refgen's handle drives it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "models/model_table.h"
#include "models/refgen/state.h"
#include "module/module_descriptor.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/model_session.h"
#include "tests/fuzz/seeded_stream.h"

namespace {

// One train per repetition (fewer when the list ended early), each at most
// one spike per sample, in time order, within the frame.
void check_refractory_list(const void* instance, const std::vector<double>&, const std::vector<double>& list,
                           bool complete)
{
    const auto& state = *static_cast<const mdx::refgen::RefGenState*>(instance);
    const double frame_duration = state.frame_size * state.sample_period;
    int64_t trains = 0;
    int64_t spikes_in_train = 0;
    double previous = 0;
    for (const double value : list) {
        // Each train is checked afresh: in 0.01, 0.03, END_OF_TRAIN, 0.02, END_OF_TRAIN the 0.02
        // passes because previous is back at 0.
        if (value == END_OF_TRAIN) {
            ++trains;
            spikes_in_train = 0;
            previous = 0;
            continue;
        }
        require(value >= previous, "spike times go backwards within a train");
        require(value <= frame_duration * (1 + 1e-9), "a spike after the end of the frame");
        // The spike is counted before the comparison, so frame_size spikes pass, one more fails,
        // and an empty frame allows none.
        require(++spikes_in_train <= state.frame_size, "more spikes in a train than samples in the frame");
        previous = value;
    }
    // A Repetition of zero or below asks for no trains, so even a complete list must then be
    // empty.
    const int64_t repetitions = state.Repetition > 0 ? state.Repetition : 0;
    require(trains <= repetitions, "more trains than repetitions");
    // After a refused allocation fewer trains are accepted, but the check above still forbids
    // extra ones.
    require(!complete || trains == repetitions, "a list of all its trains was not made");
}

void seed_refractory(void* instance, uint64_t seed)
{
    seed_stream(static_cast<mdx::refgen::RefGenState*>(instance)->random, seed);
}

// Both names must answer PROP_COUNT and any other must give PROP_UNKNOWN; with no address
// property, their values are compared bit by bit around refused calls.
const FuzzedModel REFRACTORY{
    mdx::refgen::entry,
    {"spont", "Repetition"},
    nullptr,
    check_refractory_list,
    seed_refractory,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    return run_model_session(REFRACTORY, data, size);
}
