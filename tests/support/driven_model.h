// One model of the table, its descriptor built the way the loaders build it
// and driven the way the commands drive it: property values pass as private
// copies sized by what the property itself reports, and a step runs only
// once the model's input check has accepted the frame. Tests and
// benchmarks share it.
#pragma once

#include <cstdint>
#include <vector>

#include "module/model_entry.h"
#include "module/module_descriptor.h"

struct StepOutcome {
    InputVerdict verdict{};      // what the input check said of the frame
    bool stepped = false;        // the check accepted it and the step ran
    bool out_null = false;       // the step stored null: it had no block at all
    int32_t count = 0;           // the step's result
    std::vector<double> values;  // the `count` doubles of its block
};

class DrivenModel {
public:
    // Builds the descriptor; built() is false when that failed.
    DrivenModel(const ModelEntry& model, const char* argument);
    // Destroys the instance and frees the descriptor.
    ~DrivenModel();

    DrivenModel(const DrivenModel&) = delete;
    DrivenModel& operator=(const DrivenModel&) = delete;

    bool built() const { return descriptor_ != nullptr; }
    bool has_properties() const { return descriptor_->property != nullptr; }
    void* instance() const { return descriptor_->instance; }

    // What set() answers for a value shorter than the property occupies,
    // which the config command refuses before the model sees it.
    static constexpr int32_t NOT_PASSED = -1;

    // PROP_SET with a copy of `value`.
    int32_t set(const char* name, const std::vector<double>& value);
    // The property's present value, as many doubles as PROP_COUNT reports.
    std::vector<double> get(const char* name);

    void begin(int32_t frame_size, double sample_rate);
    InputVerdict check(const std::vector<double>& input) const;
    StepOutcome step(const std::vector<double>& input);
    // One frame at `input` without the input check, as a benchmark times the
    // step alone; returns the step's count and frees its block.
    int32_t step_unchecked(const double* input);
    void finish();

private:
    ModuleDescriptor* descriptor_;
    InputCheck input_check_;
};
