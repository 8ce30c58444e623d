// The shot-noise neuron, as open_spikesum's handle and spikesum_batch drive it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "models/model_table.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/model_session.h"

namespace {

// One train: each output spike falls on an input spike of the frame, so
// there are no more of them than the frame holds times.
void check_shot_noise_list(const void*, const std::vector<double>& frame, const std::vector<double>& list, bool)
{
    if (list.empty()) {
        return;
    }
    std::vector<double> times;
    std::copy_if(frame.begin(), frame.end(), std::back_inserter(times),
                 [](double value) { return std::isfinite(value) && value >= 0; });
    std::sort(times.begin(), times.end());
    require(list.size() - 1 <= times.size(), "more output spikes than input spikes");
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
        require(std::binary_search(times.begin(), times.end(), list[k]), "output spike %zu, %g, on no input spike", k,
                list[k]);
    }
}

const FuzzedModel SHOT_NOISE{
    mdx::spikesum::entry,
    {"NumChannels", "SynapseStrength", "Threshold", "dead_time", "HelpInfo"},
    "HelpInfo",
    check_shot_noise_list,
    nullptr,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    return run_model_session(SHOT_NOISE, data, size);
}
