// One model behind the Python module: its descriptor, built and driven as
// the loaders and host commands do, owned here instead of in the live-handle
// table. Every call is checked as the plug-ins check it and answers with an
// Outcome; after release() every call is refused as a dead handle's.
//
// Not locked: the caller serialises the calls on one instance (the binding
// holds mutex() around each), and may call step() of different instances
// from different threads at once. alive() alone may be asked at any time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "commands/begin_checks.h"
#include "commands/model_opening.h"
#include "commands/property_setting.h"
#include "commands/step_call.h"
#include "module/module_descriptor.h"
#include "models/model_table.h"
#include "python/src/outcome.h"

class ModelInstance {
public:
    // A new instance of `model` from `length` characters of argument text at
    // `argument` (null for none), read as its loader reads them: a single
    // model, or a population for more than one fibre. Null, with `outcome`
    // set to the loader's refusal, for words it refuses or a model that
    // cannot be allocated; else `outcome` holds the warning of the opening,
    // if any.
    static std::unique_ptr<ModelInstance> open(const ModelEntry& model, const char* argument, std::size_t length,
                                               Outcome* outcome);

    ~ModelInstance();
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    const ModelEntry& model() const { return model_; }
    bool alive() const { return alive_.load(); }
    bool has_properties() const { return alive() && descriptor_->property != nullptr; }

    // Destroys the model and frees its descriptor; does nothing when done before.
    void release();

    // The deadHandle refusal of `command` once released, else nothing.
    Outcome check_alive(const char* command) const;

    // Starts a run with frames of `frame`, already checked, at `sample_rate`;
    // warns of a frame size that rounded to no sample.
    Outcome begin(const FrameSize& frame, double sample_rate);
    Outcome finish();

    // Sets the pair, its name already checked; a pair the model does not
    // take is a warning.
    Outcome set_property(const PropertyPair& pair);

    // The values of `name`, as many as PROP_COUNT reports.
    Outcome get_property(const char* name, std::vector<double>* values);

    // Checks the `count` doubles at `frame`, `rows` x `columns` of them
    // column by column, with the model's input shape and input check and
    // steps the model on them. The frame is read, never changed.
    Outcome step(double* frame, int64_t count, int64_t rows, int64_t columns, SteppedFrame* output);

    std::mutex& mutex() { return mutex_; }

    // Instances open in this process, for tests of release.
    static int64_t live_count();

private:
    ModelInstance(const ModelEntry& model, const OpenedModel& opened);

    const ModelEntry& model_;
    ModuleDescriptor* descriptor_ = nullptr;
    InputCheck input_check_ = nullptr;
    InputShape input_shape_ = nullptr;
    std::atomic<bool> alive_{true};
    bool run_broken_ = false;  // the last step was interrupted and no begin came since
    std::mutex mutex_;
};
