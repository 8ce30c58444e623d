// The Poisson generator's slot routines; the instance is a PoissonGenState.
// The model has no properties.
#pragma once

#include <cstdint>

namespace poissgen {

// Allocates and seeds the state, with the argument read by random_seed.
void* create(const char* argument);
int32_t destroy(void* instance);

// Starts a run and returns 0. A frame that is_runnable_frame refuses (a
// negative frame size, a sample rate above MAX_SAMPLE_RATE or without a
// positive finite sample period and frame duration) starts none: the
// instance is left as after create, its steps read no samples and give an
// empty train.
int32_t begin(void* instance, int32_t frame_size, double sample_rate);

// One frame: one train over the `frame_size` rates at *in, in a new block
// stored in *out. A rate that is not finite counts as 0; a drive so large
// that no threshold can use any of it up (above about 24.2 / sample_period
// times 2^54) is dropped with the rest of its sample.
int32_t step(void* instance, double** in, double** out);

int32_t finish(void* instance);

}  // namespace poissgen
