/*
 * Owns one model's descriptor and passes calls on to the function pointers in it, turning each
 * Failure or Warning of the shared rules into an Outcome. A run goes through begin, step for each
 * frame, then finish; release may come at any point and makes later calls answer deadHandle. An
 * interrupted step marks the run as broken, and only begin lifts that mark. Methods test for a
 * released model before they touch the descriptor, which is null from then on.
 */
#include "python/src/model_instance.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "commands/interruption.h"
#include "commands/property_warning.h"
#include "commands/step_call.h"
#include "commands/step_checks.h"
#include "python/src/python_words.h"

namespace {

// Atomic because each instance has a mutex of its own, so none of them guards a count shared by
// all.
std::atomic<int64_t> open_instances{0};

}  // namespace

std::unique_ptr<ModelInstance> ModelInstance::open(const ModelEntry& model, const char* argument, std::size_t length,
                                                   Outcome* outcome)
{
    OpenedModel opened;
    if (Failure failure = open_model(model, argument, length, &opened)) {
        *outcome = outcome_of(failure);
        return nullptr;
    }
    // The nothrow form gives null instead of throwing, and the constructor then does not run, so
    // the count of open instances stays right.
    std::unique_ptr<ModelInstance> instance(new (std::nothrow) ModelInstance(model, opened));
    if (instance == nullptr) {
        // No instance took the descriptor over, so it has to be released here or it would leak.
        release_descriptor(opened.descriptor);
        *outcome = error(model.loader, "outOfMemory", "Allocate Module Runtime Error");
        return nullptr;
    }
    *outcome = outcome_of(opened.warning);
    return instance;
}

ModelInstance::ModelInstance(const ModelEntry& model, const OpenedModel& opened)
    : model_(model), descriptor_(opened.descriptor), input_check_(opened.input_check), input_shape_(opened.input_shape)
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
    // Cleared before the descriptor is freed, so a thread that asks alive() without the mutex is
    // not told true about a model already gone.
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

Outcome ModelInstance::begin(const FrameSize& frame, double sample_rate)
{
    if (Outcome outcome = check_alive(BEGIN_COMMAND); outcome.is_error()) {
        return outcome;
    }
    // Checked before the model is called, so a refused rate leaves the earlier run and its broken
    // mark as they were.
    if (Failure failure = check_sample_rate(frame.samples, sample_rate, false)) {
        return outcome_of(failure);
    }
    descriptor_->begin(descriptor_->instance, frame.samples, sample_rate);
    run_broken_ = false;
    // The begin call above yields no result that is used here; whether the run really started is
    // asked separately.
    if (Failure failure = check_run_started(PYTHON_WORDS, input_check_, descriptor_->instance, frame.samples,
                                            sample_rate)) {
        return outcome_of(failure);
    }
    return outcome_of(empty_frame_warning(frame));
}

Outcome ModelInstance::finish()
{
    if (Outcome outcome = check_alive("finish"); outcome.is_error()) {
        return outcome;
    }
    descriptor_->finish(descriptor_->instance);
    return Outcome{};
}

Outcome ModelInstance::set_property(const PropertyPair& pair)
{
    if (Outcome outcome = check_alive(CONFIG_COMMAND); outcome.is_error()) {
        return outcome;
    }
    if (descriptor_->property == nullptr) {
        return outcome_of(no_properties_warning());
    }
    Warning warning;
    if (Failure failure = set_property_pair(*descriptor_, false, PYTHON_WORDS, pair, &warning)) {
        return outcome_of(failure);
    }
    return outcome_of(warning);
}

// Asks the model twice: PROP_COUNT for the number of values, then PROP_GET to fill a vector of
// that size.
Outcome ModelInstance::get_property(const char* name, std::vector<double>* values)
{
    if (Outcome outcome = check_alive("config"); outcome.is_error()) {
        return outcome;
    }
    if (descriptor_->property == nullptr) {
        return outcome_of(no_properties_warning());
    }
    double declared = 0;
    if (descriptor_->property(descriptor_->instance, name, &declared, PROP_COUNT) != PROP_OK) {
        return warning(CONFIG_COMMAND, "unknownProperty", NOT_SUPPORTED);
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too;
    // converting NaN or a negative number to size_t would be undefined.
    if (!(declared >= 0 && declared <= INT32_MAX)) {
        return error("config", "badOutput", "the model gave no usable count for '%s' (%g)", name, declared);
    }
    const auto count = static_cast<std::size_t>(declared);
    try {
        // At least one element, so that data() points at real storage even for a count of 0; the
        // resize below drops the extra one.
        values->assign(std::max<std::size_t>(count, 1), 0.0);
    } catch (const std::bad_alloc&) {
        return error("config", "outOfMemory", "out of memory for the values of '%s'", name);
    }
    if (descriptor_->property(descriptor_->instance, name, values->data(), PROP_GET) != PROP_OK) {
        return warning(CONFIG_COMMAND, "unknownProperty", NOT_SUPPORTED);
    }
    values->resize(count);
    return Outcome{};
}

Outcome ModelInstance::step(double* frame, int64_t count, int64_t rows, int64_t columns, SteppedFrame* output)
{
    if (Outcome outcome = check_alive("step"); outcome.is_error()) {
        return outcome;
    }
    double* in = frame;
    if (run_broken_) {
        return outcome_of(refuse_broken_run(PYTHON_WORDS));
    }
    if (Failure failure =
            check_step_input(PYTHON_WORDS, input_shape_, input_check_, descriptor_->instance, rows, columns, in, count)) {
        return outcome_of(failure);
    }
    // A model that did not promise a block of its own gets a buffer as long
    // as its frame, as mdx_step gives, and its list is copied out.
    const bool returns_own_block = model_.steps_return_own_block;
    // The minimum of one keeps the pointer valid for an empty frame.
    std::vector<double> buffer(returns_own_block ? 0 : std::max<int64_t>(count, 1));
    SteppedFrame stepped;
    const Failure failure = call_step(PYTHON_WORDS, *descriptor_, returns_own_block, in, buffer.data(), &stepped);
    // Stored before the failure is returned, or an interrupted step that also reports a failure
    // would leave the run looking usable.
    run_broken_ = stepped.interrupted;
    if (failure) {
        return outcome_of(failure);
    }
    if (stepped.block == nullptr) {
        // The buffer holds max(count, 1) values, so a longer list could not be copied without
        // reading past its end: a frame of 5 values allows a list of 0 to 5.
        if (stepped.count < 0 || stepped.count > count) {
            return error("step", "badOutput", "the model gave no spike-time list it could hold");
        }
        // Asks for at least one double because malloc(0) may return null, which would pass for
        // lack of memory.
        stepped.block.reset(static_cast<double*>(std::malloc(std::max<std::size_t>(stepped.count, 1) * sizeof(double))));
        if (stepped.block == nullptr) {
            return error("step", "outOfMemory", "out of memory for the model's output");
        }
        std::copy(buffer.begin(), buffer.begin() + stepped.count, stepped.block.get());
    }
    // Reached only on success, so a refused step leaves `output` untouched.
    output->block = std::move(stepped.block);
    output->count = stepped.count;
    return Outcome{};
}
