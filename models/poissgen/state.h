// The Poisson generator's instance record, allocated zero-filled by create.
// It declares the routines the model implements (models/model_face.h),
// so that its files include this one, never the table of models.
#pragma once

#include <cstdint>

#include "models/common/random_generator.h"
#include "models/model_face.h"
#include "models/population/fibre_face.h"

MDX_MODEL_FACE(poissgen)
MDX_FIBRE_FACE(poissgen)

namespace mdx::poissgen {

struct PoissonGenState {
    int32_t frame_size;       // samples per frame; 0 until a begin starts a run
    double sample_period;     // seconds per sample
    double threshold_left;    // rest of the current random threshold, in rate summed over samples
    RandomGenerator random;   // this instance's own stream
};

}  // namespace mdx::poissgen
