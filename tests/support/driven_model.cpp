/*
 * Builds a model's descriptor and passes calls on through its slots, with the instance as their
 * first argument. Of these calls only step consults the input check by itself. The caller must see
 * built() answer true first, because the calls dereference the descriptor without a test.
 */
#include "tests/support/driven_model.h"

#include <cstdlib>

#include "module/build_descriptor.h"

DrivenModel::DrivenModel(const ModelEntry& model, const char* argument)
    : descriptor_(build_descriptor(model.fill_slots, argument)), input_check_(model.input_check)
{
}

DrivenModel::~DrivenModel()
{
    if (descriptor_ != nullptr) {
        release_descriptor(descriptor_);
    }
}

int32_t DrivenModel::set(const char* name, const std::vector<double>& value)
{
    double count = 0;
    // A value of two doubles for a property that reports 3 is turned away here. A name whose count
    // is not answered with PROP_OK still goes on to PROP_SET, so that the model gives the answer.
    if (descriptor_->property(descriptor_->instance, name, &count, PROP_COUNT) == PROP_OK
        && count > static_cast<double>(value.size())) {
        return NOT_PASSED;
    }
    std::vector<double> copy = value;
    return descriptor_->property(descriptor_->instance, name, copy.data(), PROP_SET);
}

std::vector<double> DrivenModel::get(const char* name)
{
    double count = 0;
    if (descriptor_->property(descriptor_->instance, name, &count, PROP_COUNT) != PROP_OK) {
        return {};
    }
    std::vector<double> value(static_cast<std::size_t>(count));
    descriptor_->property(descriptor_->instance, name, value.data(), PROP_GET);
    return value;
}

void DrivenModel::begin(int32_t frame_size, double sample_rate)
{
    descriptor_->begin(descriptor_->instance, frame_size, sample_rate);
}

InputVerdict DrivenModel::check(const std::vector<double>& input) const
{
    return input_check_(descriptor_->instance, input.data(), static_cast<int64_t>(input.size()));
}

StepOutcome DrivenModel::step(const std::vector<double>& input)
{
    StepOutcome outcome;
    outcome.verdict = check(input);
    if (outcome.verdict.status != INPUT_OK) {
        return outcome;
    }
    outcome.stepped = true;
    double* in = const_cast<double*>(input.data());
    // Starts as null, so a step that stores nothing is reported as out_null too.
    double* out = nullptr;
    outcome.count = descriptor_->step(descriptor_->instance, &in, &out);
    outcome.out_null = out == nullptr;
    if (out != nullptr) {
        // The list is copied out first, since the block is the caller's to free.
        outcome.values.assign(out, out + outcome.count);
        std::free(out);
    }
    return outcome;
}

int32_t DrivenModel::step_unchecked(const double* input)
{
    double* in = const_cast<double*>(input);
    double* out = nullptr;
    const int32_t count = descriptor_->step(descriptor_->instance, &in, &out);
    std::free(out);
    return count;
}

void DrivenModel::finish()
{
    descriptor_->finish(descriptor_->instance);
}
