// A model's life run once with one chosen allocation failing, every call
// recorded, so that the run can be held against the run in which none fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/driven_model.h"
#include "tests/unit/robustness/call_allocations.h"

// What one call did, as far as a failed allocation can change it.
struct CallRecord {
    enum Kind { BUILD, SET, BEGIN, STEP, FINISH };

    Kind kind = BUILD;
    std::string what;              // the call, for messages
    int failed_allocation = -1;    // index among the call's allocations of the one that failed
    bool built = false;            // BUILD: a descriptor with an instance came back
    int32_t status = PROP_OK;      // SET
    std::vector<double> before;    // SET: the property's value before the call
    std::vector<double> after;     //      and after it
    int32_t verdict = INPUT_OK;    // BEGIN: the input check on the run's frame right after
    StepOutcome step;              // STEP
};

struct Transcript {
    std::vector<CallRecord> life;   // the calls in which allocations may fail
    std::vector<CallRecord> proof;  // the calls after them that prove the module works
    int allocations = 0;            // how many allocations the life asked for
};

class LifecycleRun {
public:
    explicit LifecycleRun(int failing_allocation) : seam_(failing_allocation, AllocationFailure::THAT_ONE_ALONE) {}

    // Calls on a module that could not be built do nothing and leave no record.
    void build(const ModelEntry& model, const char* argument);
    void set(const char* name, const std::vector<double>& value);
    void begin(int32_t frame_size, double sample_rate, const std::vector<double>& frame);
    void step(const std::vector<double>& frame);
    void finish();

    bool built() const { return module_ && module_->built(); }
    template <typename State>
    State& state() { return *static_cast<State*>(module_->instance()); }

    // Ends the life and starts the proof.
    void start_proof();
    // Destroys the module and hands over what was recorded.
    Transcript end();

private:
    CallRecord& record(CallRecord::Kind kind, std::string what, const CallAllocations& allocations);

    AllocationFailure seam_;
    std::optional<DrivenModel> module_;
    Transcript transcript_;
    bool proving_ = false;
};
