/*
 * Runs one spikesum neuron over a list of spikes in a single step and hands back the list it
 * makes. The arguments are checked before a neuron exists; then one made for this call gets its
 * properties, begins, has its input checked and steps once. A failing stage returns its outcome at
 * once, and the neuron's destructor cleans up on those exits too. Property warnings do not stop
 * the run but collect in the caller's vector.
 */
#include "python/src/batch_run.h"

#include "module/build_descriptor.h"
#include "models/model_table.h"
#include "python/src/command_checks.h"

namespace {

constexpr const char* BATCH = "spikesum_batch";

// The private neuron: finished, destroyed and freed on every way out.
class PrivateNeuron {
public:
    PrivateNeuron() : descriptor_(build_descriptor(spikesum::fill_slots, nullptr)) {}
    ~PrivateNeuron()
    {
        if (descriptor_ != nullptr) {
            // Also reached when a property was refused, so finish can be called on a neuron that
            // never began.
            descriptor_->finish(descriptor_->instance);
            release_descriptor(descriptor_);
        }
    }
    // A copy would finish and release the same descriptor a second time.
    PrivateNeuron(const PrivateNeuron&) = delete;
    PrivateNeuron& operator=(const PrivateNeuron&) = delete;

    ModuleDescriptor* operator->() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ != nullptr; }

private:
    ModuleDescriptor* descriptor_;
};

// input is a copy, so the property slot gets writable addresses of channels and dead_time without
// reaching the caller's fields; para still points to the caller's array.
Outcome set_properties(PrivateNeuron& neuron, BatchInput input, std::vector<Outcome>* warnings)
{
    double threshold = 1.0;
    struct Setting {
        const char* name;
        void* value;
        int position;
        const char* argument;
        const char* expected;
    };
    // SynapseStrength goes as a bare pointer without a length, so check_batch_para() must have
    // compared its count with the channels beforehand.
    const Setting settings[] = {
        {"NumChannels", &input.channels, 2, "N", "channel count the model can hold"},
        {"Threshold", &threshold, 0, "threshold", "threshold"},
        {"SynapseStrength", const_cast<double*>(input.para), 3, "para", "positive finite time constants"},
        {"dead_time", &input.dead_time, 6, "dead_time", "dead time"},
    };
    for (const Setting& setting : settings) {
        const int32_t status = neuron->property(neuron->instance, setting.name, setting.value, PROP_SET);
        Outcome outcome = outcome_of_batch_property(status, setting.position, setting.argument, setting.expected);
        if (outcome.is_error()) {
            return outcome;
        }
        // Warnings gathered before a later setting fails stay in the vector.
        if (outcome.kind == Outcome::WARNING) {
            warnings->push_back(outcome);
        }
    }
    return Outcome{};
}

}  // namespace

Outcome run_spikesum_batch(const BatchInput& input, StepOutput* output, std::vector<Outcome>* warnings)
{
    if (Outcome outcome = check_batch_channels(input.channels); outcome.is_error()) {
        return outcome;
    }
    if (Outcome outcome = check_batch_para(input.para_count, input.channels); outcome.is_error()) {
        return outcome;
    }
    int32_t frame_size = 0;
    if (Outcome outcome = check_batch_timing(input.tdres, input.dur, &frame_size); outcome.is_error()) {
        return outcome;
    }
    if (Outcome outcome = check_batch_dead_time(input.dead_time); outcome.is_error()) {
        return outcome;
    }
    PrivateNeuron neuron;
    if (!neuron) {
        return error(BATCH, "outOfMemory", "Allocate Module Runtime Error");
    }
    if (Outcome outcome = set_properties(neuron, input, warnings); outcome.is_error()) {
        return outcome;
    }
    // begin takes a rate where the input holds a period: a tdres of 0.00001 gives about 100000.
    neuron->begin(neuron->instance, frame_size, 1.0 / input.tdres);
    // The check is given the instance, so it comes after the properties and begin, yet before step
    // reads a spike.
    const InputVerdict verdict = spikesum::input_check(neuron->instance, input.spikes, input.spike_count);
    if (Outcome outcome = refuse_batch_input(verdict, input.spikes); outcome.is_error()) {
        return outcome;
    }
    double* in = const_cast<double*>(input.spikes);
    double* out = nullptr;
    output->count = neuron->step(neuron->instance, &in, &out);
    // Handed over before the null test, so output holds the block whichever way the function
    // returns.
    output->block.reset(out);
    if (out == nullptr) {
        return error(BATCH, "outOfMemory", "Allocate Module Runtime Error");
    }
    return Outcome{};
}
