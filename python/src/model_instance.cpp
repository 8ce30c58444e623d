#include "python/src/model_instance.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "python/src/command_checks.h"

namespace {

std::atomic<int64_t> open_instances{0};

}  // namespace

std::unique_ptr<ModelInstance> ModelInstance::open(const ModelEntry& model, const char* argument, Outcome* outcome)
{
    ModuleDescriptor* descriptor = build_descriptor(model.fill_slots, argument);
    if (descriptor == nullptr) {
        *outcome = error(model.loader, "outOfMemory", "Allocate Module Runtime Error");
        return nullptr;
    }
    std::unique_ptr<ModelInstance> instance(new (std::nothrow) ModelInstance(model, descriptor));
    if (instance == nullptr) {
        release_descriptor(descriptor);
        *outcome = error(model.loader, "outOfMemory", "Allocate Module Runtime Error");
    }
    return instance;
}

ModelInstance::ModelInstance(const ModelEntry& model, ModuleDescriptor* descriptor)
    : model_(model), descriptor_(descriptor)
{
    ++open_instances;
}

ModelInstance::~ModelInstance()
{
    release();
}

void ModelInstance::release()
{
    if (!alive()) {
        return;
    }
    alive_ = false;
    release_descriptor(descriptor_);
    descriptor_ = nullptr;
    --open_instances;
}

int64_t ModelInstance::live_count()
{
    return open_instances.load();
}

Outcome ModelInstance::check_alive(const char* command) const
{
    if (alive()) {
        return Outcome{};
    }
    return error(command, "deadHandle", "the %s model was released: make a new one", model_.name);
}

Outcome ModelInstance::begin(double frame_size, double sample_rate)
{
    if (Outcome outcome = check_alive("begin"); outcome.is_error()) {
        return outcome;
    }
    int32_t samples = 0;
    if (Outcome outcome = check_frame_size(frame_size, &samples); outcome.is_error()) {
        return outcome;
    }
    if (Outcome outcome = check_sample_rate(sample_rate); outcome.is_error()) {
        return outcome;
    }
    descriptor_->begin(descriptor_->instance, samples, sample_rate);
    return Outcome{};
}

Outcome ModelInstance::finish()
{
    if (Outcome outcome = check_alive("finish"); outcome.is_error()) {
        return outcome;
    }
    descriptor_->finish(descriptor_->instance);
    return Outcome{};
}

Outcome ModelInstance::set_property(const char* name, std::size_t length, const double* values, int64_t count,
                                    int position)
{
    if (Outcome outcome = check_alive("config"); outcome.is_error()) {
        return outcome;
    }
    if (descriptor_->property == nullptr) {
        return warning("config", "noProperties", "This module doesn't support Properties");
    }
    if (Outcome outcome = check_property_name(name, length, position); outcome.is_error()) {
        return outcome;
    }
    double declared = 0;
    const int32_t count_status = descriptor_->property(descriptor_->instance, name, &declared, PROP_COUNT);
    if (Outcome outcome = check_property_values(name, count_status, declared, count, position); outcome.is_error()) {
        return outcome;
    }
    // The model gets a copy: a property may write through the pointer. It
    // holds at least one double, room for the address that some store.
    std::vector<double> copy;
    try {
        copy.assign(static_cast<std::size_t>(std::max<int64_t>(count, 1)), 0.0);
    } catch (const std::bad_alloc&) {
        return error("config", "outOfMemory", "out of memory for a copy of argument #%d", position + 1);
    }
    std::copy_n(values, count, copy.begin());
    const int32_t status = descriptor_->property(descriptor_->instance, name, copy.data(), PROP_SET);
    return outcome_of_property_set(name, status);
}

Outcome ModelInstance::get_property(const char* name, std::vector<double>* values)
{
    if (Outcome outcome = check_alive("config"); outcome.is_error()) {
        return outcome;
    }
    if (descriptor_->property == nullptr) {
        return warning("config", "noProperties", "This module doesn't support Properties");
    }
    double declared = 0;
    if (descriptor_->property(descriptor_->instance, name, &declared, PROP_COUNT) != PROP_OK) {
        return warning("config", "unknownProperty", "This module doesn't support this Property.");
    }
    if (!(declared >= 0 && declared <= INT32_MAX)) {
        return error("config", "badOutput", "the model gave no usable count for '%s' (%g)", name, declared);
    }
    const auto count = static_cast<std::size_t>(declared);
    try {
        values->assign(std::max<std::size_t>(count, 1), 0.0);
    } catch (const std::bad_alloc&) {
        return error("config", "outOfMemory", "out of memory for the values of '%s'", name);
    }
    if (descriptor_->property(descriptor_->instance, name, values->data(), PROP_GET) != PROP_OK) {
        return warning("config", "unknownProperty", "This module doesn't support this Property.");
    }
    values->resize(count);
    return Outcome{};
}

Outcome ModelInstance::step(double* frame, int64_t count, StepOutput* output)
{
    if (Outcome outcome = check_alive("step"); outcome.is_error()) {
        return outcome;
    }
    double* in = frame;
    const InputVerdict verdict = model_.input_check(descriptor_->instance, in, count);
    if (Outcome outcome = refuse_step_input(verdict, in); outcome.is_error()) {
        return outcome;
    }
    // A model that promised a block of its own gets one spare double, which
    // only shows whether it kept the promise; any other gets a buffer as
    // long as its frame, as mdx_step gives, and its list is copied out.
    std::vector<double> buffer(model_.steps_return_own_block ? 1 : std::max<int64_t>(count, 1));
    double* out = buffer.data();
    const int32_t produced = descriptor_->step(descriptor_->instance, &in, &out);
    if (out == buffer.data()) {
        if (model_.steps_return_own_block || produced < 0 || produced > count) {
            return error("step", "badOutput", "the model gave no spike-time list it could hold");
        }
        out = static_cast<double*>(std::malloc(std::max<std::size_t>(produced, 1) * sizeof(double)));
        if (out != nullptr) {
            std::copy(buffer.begin(), buffer.begin() + produced, out);
        }
    }
    output->block.reset(out);
    if (out == nullptr) {
        return error("step", "outOfMemory", "out of memory for the model's output");
    }
    if (produced < 0) {
        return error("step", "badOutput", "the model returned a negative count (%d)", produced);
    }
    output->count = produced;
    return Outcome{};
}
