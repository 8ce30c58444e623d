// One model's descriptor, built the way the loaders build it and driven the
// way the commands drive it: property values pass as private copies sized
// by what the property itself reports, and a step runs only once the
// model's input check has accepted the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "module/build_descriptor.h"
#include "module/input_check.h"
#include "module/module_descriptor.h"

struct StepOutcome {
    InputVerdict verdict{};      // what the input check said of the frame
    bool stepped = false;        // the check accepted it and the step ran
    bool out_null = false;       // the step stored null: it had no block at all
    int32_t count = 0;           // the step's result
    std::vector<double> values;  // the `count` doubles of its block
};

class DrivenModule {
public:
    // Builds the descriptor; built() is false when that failed.
    DrivenModule(FillSlots fill_slots, InputCheck input_check, const char* argument);
    // Destroys the instance and frees the descriptor.
    ~DrivenModule();

    DrivenModule(const DrivenModule&) = delete;
    DrivenModule& operator=(const DrivenModule&) = delete;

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
    void finish();

private:
    ModuleDescriptor* descriptor_;
    InputCheck input_check_;
};
