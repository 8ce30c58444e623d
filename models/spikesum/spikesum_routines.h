// The six routines behind the shot-noise neuron's slots.
#pragma once

#include <cstdint>

namespace spikesum {

void* create(const char* argument);
int32_t destroy(void* instance);
int32_t begin(void* instance, int32_t frame_size, double sample_rate);
int32_t step(void* instance, double** in, double** out);
int32_t finish(void* instance);
int32_t property(void* instance, const char* name, void* value, int32_t op);

// Lines of the HelpInfo text, ended by a null pointer.
extern const char* const help_lines[];

}  // namespace spikesum
