/*
 * Runs a whole spike train through one neuron that lives only for the call, after separate checks
 * of the arguments. The check functions are for the caller to run first: run_batch repeats none of
 * them, and check_batch_duration divides by a tdres that check_batch_tdres must already have
 * passed. run_batch then sets the properties, begins the run, checks the input and steps once, in
 * that order, and the first Failure ends it.
 */
#include "commands/batch_run.h"

#include <cmath>

#include "commands/input_refusal.h"
#include "commands/interruption.h"
#include "module/build_descriptor.h"
#include "models/model_table.h"

namespace {

constexpr InputTerms BATCH_INPUT{BATCH_COMMAND, BATCH_SPIKE_IN, "-1", "finite spike times", "at"};

// Whether `value` after floor(value + offset) fits a signed 32-bit integer.
bool fits_int32_after(double value, double offset)
{
    // Flooring first makes the limits exact: with offset 0.5, 2147483647.4 still fits, while
    // 2147483647.5 becomes 2147483648 and does not. NaN fails both comparisons.
    const double whole = std::floor(value + offset);
    return whole >= static_cast<double>(INT32_MIN) && whole <= static_cast<double>(INT32_MAX);
}

Failure out_of_memory()
{
    return fail(BATCH_COMMAND, "outOfMemory", "Allocate Module Runtime Error");
}

// The private neuron: finished, destroyed and freed on every way out.
class PrivateNeuron {
public:
    PrivateNeuron() : descriptor_(build_descriptor(mdx::spikesum::fill_slots, nullptr)) {}
    ~PrivateNeuron()
    {
        // A descriptor that could not be built is null and has nothing to finish. Otherwise finish
        // comes first, since it is reached through the descriptor that is then released.
        if (descriptor_ != nullptr) {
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

// Takes `run` by value because a property is handed over as a writable void pointer, here to
// fields of this local copy.
Failure set_properties(const PrivateNeuron& neuron, BatchRun run, BatchResult* result)
{
    // Fixed for this command; the user passes no threshold, so its Argument has position 0.
    double threshold = 1.0;
    struct Setting {
        const char* name;
        void* value;
        Argument argument;
        const char* expected;
    };
    const Setting settings[] = {
        {"NumChannels", &run.channels, BATCH_CHANNELS, "channel count the model can hold"},
        {"Threshold", &threshold, {0, "threshold"}, "threshold"},
        {"SynapseStrength", const_cast<double*>(run.para), BATCH_PARA, "positive finite time constants"},
        {"dead_time", &run.dead_time, BATCH_DEAD_TIME, "dead time"},
    };
    for (const Setting& setting : settings) {
        const int32_t status = neuron->property(neuron->instance, setting.name, setting.value, PROP_SET);
        if (status == PROP_NO_MEMORY) {
            return out_of_memory();
        }
        if (status == PROP_REFUSED) {
            return refuse_argument(BATCH_COMMAND, "badArgument", setting.argument, "%s expected", setting.expected);
        }
        // Any other status only warns and the run goes on. Each setting adds at most one warning,
        // so the four slots of `warnings` suffice for these four rows; a fifth row needs a larger
        // array.
        if (status != PROP_OK) {
            result->warnings[result->warning_count++] =
                caution(BATCH_COMMAND, "propertyRefused", "This module doesn't support this Property.\n");
        }
    }
    return Failure{};
}

}  // namespace

Failure check_batch_channels(double channels)
{
    // Written as a negation so that NaN is refused too; 2.5 fails because its floor is 2.
    if (!(channels >= 1 && channels <= INT32_MAX && channels == std::floor(channels))) {
        return refuse_argument(BATCH_COMMAND, "badArgument", BATCH_CHANNELS,
                               "whole number of at least 1 expected, got %g", channels);
    }
    return Failure{};
}

bool holds_batch_para(int64_t given, double channels)
{
    // Computed in double, as 2 * 2147483647 would overflow a 32-bit integer.
    return static_cast<double>(given) >= 2 * channels;
}

Failure refuse_batch_para(double channels, const char* got)
{
    return refuse_argument(BATCH_COMMAND, "badArgument", BATCH_PARA,
                           "real double array of 2*N = %.0f values expected, got %s", 2 * channels, got);
}

Failure check_batch_tdres(double tdres)
{
    if (Failure failure = check_finite(BATCH_COMMAND, BATCH_TDRES, tdres)) {
        return failure;
    }
    if (!(tdres > 0)) {
        return refuse_argument(BATCH_COMMAND, "badArgument", BATCH_TDRES, "positive value expected, got %g", tdres);
    }
    return Failure{};
}

Failure check_batch_duration(double dur, double tdres, int32_t* frame_size)
{
    if (Failure failure = check_finite(BATCH_COMMAND, BATCH_DUR, dur)) {
        return failure;
    }
    if (!(dur >= 0)) {
        return refuse_argument(BATCH_COMMAND, "badArgument", BATCH_DUR, "value of at least 0 expected, got %g", dur);
    }
    // The quotient may overflow to infinity, which the next test refuses before the cast to
    // int32_t. With dur 0.625 and tdres 0.25 it is 2.5, giving 3 samples; a quotient below 0.5
    // gives a frame of 0.
    const double samples = dur / tdres;
    if (!fits_int32_after(samples, 0.5)) {
        return refuse_argument(BATCH_COMMAND, "badArgument", BATCH_DUR, "at most %d samples of tdres expected, got %g",
                               INT32_MAX, samples);
    }
    *frame_size = static_cast<int32_t>(std::floor(samples + 0.5));
    return Failure{};
}

Failure run_batch(const FrontWords& words, const BatchRun& run, BatchResult* result)
{
    PrivateNeuron neuron;
    if (!neuron) {
        return out_of_memory();
    }
    if (Failure failure = set_properties(neuron, run, result)) {
        return failure;
    }
    neuron->begin(neuron->instance, run.frame_size, run.sample_rate);
    // A run the neuron could not start had no memory for it.
    if (mdx::spikesum::input_check(neuron->instance, nullptr, 0).status == INPUT_NOT_STARTED) {
        return out_of_memory();
    }
    // Has to come before step, which receives the spikes as a bare pointer without their count.
    const InputVerdict verdict = mdx::spikesum::input_check(neuron->instance, run.spikes, run.spike_count);
    if (Failure failure = refuse_input(BATCH_INPUT, words, verdict, run.spikes)) {
        return failure;
    }
    double* in = const_cast<double*>(run.spikes);
    double* out = nullptr;
    result->count = neuron->step(neuron->instance, &in, &out);
    // The result takes ownership before any return below, so an interrupted run does not leak its
    // block.
    result->block.reset(out);
    // Asked before the null test, so that an interrupted run without output is reported as
    // interrupted and not as out of memory.
    if (Failure failure = end_interrupted_batch()) {
        return failure;
    }
    if (out == nullptr) {
        return out_of_memory();
    }
    return Failure{};
}
