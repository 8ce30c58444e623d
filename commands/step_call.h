// The step slot called as every front calls it, and the one check of what
// the model left in *out.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "commands/failure.h"
#include "commands/front_words.h"
#include "module/module_descriptor.h"

struct SteppedFrame {
    // The model's own block of `count` spike times, freed with std::free as
    // the contract says; null when the model wrote into the caller's buffer.
    std::unique_ptr<double, decltype(&std::free)> block{nullptr, std::free};
    int32_t count = 0;
    // An interrupt request stopped the step: the front refuses the module's
    // steps until a begin starts a run afresh (refuse_broken_run).
    bool interrupted = false;
};

// Steps `module` on `*in`. A model whose loader promised a block of its own
// on every step (`returns_own_block`) is given no buffer, only a spare
// double that shows whether it kept the promise: leaving *out there is
// mdx:step:badOutput. Any other model is given `buffer`, the caller's
// frame-sized buffer, and may write into it and leave *out there. An
// interrupt requested while the model stepped is mdx:step:interrupted
// (end_interrupted_step, in `words`), whatever the step gave; then a null
// block is mdx:step:outOfMemory, a negative count mdx:step:badOutput. The
// block is freed on every failure.
Failure call_step(const FrontWords& words, const ModuleDescriptor& module, bool returns_own_block, double* in,
                  double* buffer, SteppedFrame* frame);
