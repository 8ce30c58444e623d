// The text that the HelpInfo property hands out.
#include "models/spikesum/help_lines.h"

namespace mdx::spikesum {

// serve_help hands out the address of this array itself, not a copy, so it has to outlive every
// reader. No count goes with it: the closing null pointer is the only end mark.
const char* const help_lines[] = {
    "Properties:\n",
    "  dead_time       -> dead time of the shotnoise model (0.7e-3 second)\n",
    "  NumChannels     -> Number of input spike channels (1)\n",
    "  SynapseStrength -> magnitude(Siment) and time constant(second) of each channel (2*NumChannels array, [20e-9; 100e-6\n",
    "  Threshold       -> Threshold(Siment) of the model [30e-9]\n",
    "                     Note: you can set Threshold equals 1, and change the corresponding magnitude\n",
    "",
    nullptr,
};

}  // namespace mdx::spikesum
