// The text the neuron's HelpInfo property prints.
#pragma once

namespace mdx::spikesum {

// Lines of the HelpInfo text, ended by a null pointer.
extern const char* const help_lines[];

}  // namespace mdx::spikesum
