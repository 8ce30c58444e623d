// The refractory generator's slot routines; the instance is a RefGenState.
#pragma once

#include <cstdint>

namespace refgen {

// Allocates and seeds the state, with the argument read by random_seed.
void* create(const char* argument);
int32_t destroy(void* instance);

// Starts a run. A frame that is_runnable_frame refuses (a negative frame
// size, a sample rate above MAX_SAMPLE_RATE or without a positive finite
// sample period and frame duration) starts none, and so does a negative
// spont so close to 0 that the spike age at begin would be -Inf: the
// instance is left as after create, its steps read no samples and give
// empty trains. Returns the frame size of the run started (0 for none).
int32_t begin(void* instance, int32_t frame_size, double sample_rate);

// One frame: `Repetition` trains over the same `frame_size` rates at *in,
// in a new block stored in *out. A rate that is not finite counts as 0.
int32_t step(void* instance, double** in, double** out);

int32_t finish(void* instance);

// "spont" and "Repetition". A "spont" that is not finite, and a "Repetition"
// whose floor(value + 0.5) is NaN or outside 32 bits, are refused with
// PROP_REFUSED. A "spont" of -0 is stored as 0.
int32_t property(void* instance, const char* name, void* value, int32_t op);

}  // namespace refgen
