// The end of a model run that an interrupt request stopped
// (module/interrupt_request.h): whatever it gave is incomplete, so the
// front drops it, and the request, now the command's error, is cleared, so
// that one interrupt is one error.
#pragma once

#include "commands/failure.h"
#include "commands/front_words.h"
#include "module/module_descriptor.h"

// When an interrupt was requested while the step of `descriptor` ran,
// finishes the instance, so that its next step is refused until a begin
// starts a run afresh (the front notes that; see refuse_broken_run), clears
// the request and returns mdx:step:interrupted; else nothing.
Failure end_interrupted_step(const FrontWords& words, const ModuleDescriptor& descriptor);

// The refusal of every step after an interrupted one until a begin starts a
// run afresh: mdx:step:notStarted.
Failure refuse_broken_run(const FrontWords& words);

// When an interrupt was requested while the batch run ran, clears the
// request and returns mdx:spikesum_batch:interrupted; else nothing.
Failure end_interrupted_batch();
