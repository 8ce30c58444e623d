/*
 * Drives one module through its life and proof and logs each call. A call first notes the
 * allocation count, then enters the module, and record() derives from the two whether the chosen
 * allocation failed inside it. Records go to the life until start_proof() switches to the proof,
 * and end() closes the run.
 */
#include "tests/unit/robustness/lifecycle_run.h"

#include <utility>

CallRecord& LifecycleRun::record(CallRecord::Kind kind, std::string what, const CallAllocations& allocations)
{
    std::vector<CallRecord>& calls = proving_ ? transcript_.proof : transcript_.life;
    // The reference lasts only until the next record is added, since the vector may move its
    // elements; callers fill it in at once.
    CallRecord& call = calls.emplace_back();
    call.kind = kind;
    call.what = std::move(what);
    call.failed_allocation = allocations.failed_index();
    return call;
}

void LifecycleRun::build(const ModelEntry& model, const char* argument)
{
    const CallAllocations allocations(seam_);
    module_.emplace(model, argument);
    record(CallRecord::BUILD, "build", allocations).built = module_->built();
}

void LifecycleRun::set(const char* name, const std::vector<double>& value)
{
    if (!built()) {
        return;
    }
    // Read before the count is noted, so that anything this read allocates is not charged to the
    // set call.
    const std::vector<double> before = module_->get(name);
    const CallAllocations allocations(seam_);
    const int32_t status = module_->set(name, value);
    CallRecord& call = record(CallRecord::SET, std::string("set ") + name, allocations);
    call.status = status;
    call.before = before;
    // Read after record() has fixed the failed index, for the same reason.
    call.after = module_->get(name);
}

void LifecycleRun::begin(int32_t frame_size, double sample_rate, const std::vector<double>& frame)
{
    if (!built()) {
        return;
    }
    const CallAllocations allocations(seam_);
    module_->begin(frame_size, sample_rate);
    record(CallRecord::BEGIN, "begin", allocations).verdict = module_->check(frame).status;
}

void LifecycleRun::step(const std::vector<double>& frame)
{
    if (!built()) {
        return;
    }
    const CallAllocations allocations(seam_);
    StepOutcome outcome = module_->step(frame);
    record(CallRecord::STEP, "step", allocations).step = std::move(outcome);
}

void LifecycleRun::finish()
{
    if (!built()) {
        return;
    }
    const CallAllocations allocations(seam_);
    module_->finish();
    record(CallRecord::FINISH, "finish", allocations);
}

void LifecycleRun::start_proof()
{
    // Taken before the proof starts, so a sweep over this number covers the life's allocations and
    // not the proof's.
    transcript_.allocations = seam_.allocations();
    proving_ = true;
}

Transcript LifecycleRun::end()
{
    module_.reset();
    // The transcript is moved out, so the run has nothing left to report after this.
    return std::move(transcript_);
}
