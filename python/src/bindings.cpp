// spiking_elements._core: the models of the plug-ins behind Python objects.
// Arguments are converted and checked as the plug-ins check them; errors and
// warnings go to spiking_elements.errors with the plug-ins' identifiers.
//
// Locking: each model has a mutex, taken only with the GIL released, so a
// thread that holds a mutex never waits for one that holds the GIL and wants
// that mutex. Python code (conversions, warnings) runs only while no mutex
// is held, so a callback that reaches the same model cannot deadlock.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "commands/batch_run.h"
#include "models/common/loader_words.h"
#include "models/model_table.h"
#include "commands/step_checks.h"
#include "python/src/analysis_bindings.h"
#include "python/src/array_conversion.h"
#include "python/src/docstrings.h"
#include "python/src/interrupt_watch.h"
#include "python/src/model_instance.h"
#include "python/src/python_words.h"

namespace py = pybind11;

namespace {

// Raises an error as its exception, or issues a warning, in Python.
void report(const Outcome& outcome)
{
    // Lets callers pass on whatever outcome they have: success does nothing, a warning returns to
    // the caller, an error leaves by exception.
    if (outcome.kind == Outcome::NONE) {
        return;
    }
    // An interruption becomes a KeyboardInterrupt and never goes through the errors module.
    if (is_interruption(outcome)) {
        raise_keyboard_interrupt();
    }
    const py::module_ errors = py::module_::import("spiking_elements.errors");
    if (outcome.kind == Outcome::WARNING) {
        errors.attr("_warn")(outcome.identifier, outcome.message);
        return;
    }
    const py::object exception = errors.attr("_error")(outcome.identifier, outcome.message, outcome.wrong_type);
    // The exception object is already built, so it is set as Python's current error together with
    // its type; error_already_set then picks it up and carries it through the C++ frames to
    // pybind11.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception.ptr())), exception.ptr());
    throw py::error_already_set();
}

// Acts on errors alone: a warning passed here is dropped, so callers that want it issued use
// report().
void raise_if_error(const Outcome& outcome)
{
    if (outcome.is_error()) {
        report(outcome);
    }
}

// The model's mutex, taken with the GIL released.
class InstanceLock {
public:
    // defer_lock keeps the initialiser from blocking while the GIL is still held. The GIL is back
    // when the constructor ends, with the mutex kept until the object is destroyed. Blocking with
    // the GIL held could deadlock against another InstanceLock that owns the mutex and is waiting
    // to get the GIL back.
    explicit InstanceLock(ModelInstance& instance) : lock_(instance.mutex(), std::defer_lock)
    {
        const py::gil_scoped_release released;
        lock_.lock();
    }

private:
    std::unique_lock<std::mutex> lock_;
};

// The frame of the calling thread's last step, kept so that a step makes no
// allocation of its own once frames stop growing. Filled before the model's
// mutex is taken and read with the GIL released, so no other thread and no
// Python code can change it meanwhile.
std::vector<double>& thread_frame()
{
    thread_local std::vector<double> frame;
    return frame;
}

// `value` as exact doubles in `doubles`.
Outcome read_doubles(py::handle value, const CommandArgument& argument, std::vector<double>* doubles)
{
    py::array column;
    if (Outcome outcome = as_real_column(value, argument, &column); outcome.is_error()) {
        return outcome;
    }
    // The command is compared by its text. Only a step's frame has a length limit, and it is
    // tested before the copy is allocated.
    if (argument.command == std::string(STEP_COMMAND)) {
        if (Failure failure = check_frame_length(column.size())) {
            return outcome_of(failure);
        }
    }
    try {
        doubles->resize(static_cast<std::size_t>(column.size()));
    } catch (const std::bad_alloc&) {
        // Turned into an outcome so that running out of memory reaches Python with the command's
        // identifier, like the other refusals.
        return error(argument.command, "outOfMemory", "out of memory for a copy of argument #%d",
                     argument.argument.position);
    }
    return copy_exact(column, argument, doubles->data());
}

// A frame's rows and columns as mdx_step sees those of signal_in: a
// one-dimensional array (or a scalar) is one column; more than two
// dimensions are refused as mdx_step refuses them.
struct FrameShape {
    int64_t rows;
    int64_t columns;
};

// numpy gives () for a scalar, (5,) for a vector and (4, 3) for a matrix, which are read as 1 by
// 1, 5 by 1 and 4 by 3.
Outcome frame_shape(py::handle frame, FrameShape* read)
{
    const py::tuple shape = py::module_::import("numpy").attr("shape")(frame);
    std::vector<int64_t> sizes;
    for (const py::handle size : shape) {
        sizes.push_back(size.cast<int64_t>());
    }
    // Has to precede the resize, which would silently cut (2, 3, 4) down to (2, 3).
    if (Failure failure = check_frame_dimensions(sizes.data(), sizes.size())) {
        return outcome_of(failure);
    }
    // Pads missing dimensions with 1.
    sizes.resize(2, 1);
    *read = FrameShape{sizes[0], sizes[1]};
    return Outcome{};
}

// The block as a one-dimensional array that takes it over, or laid out in
// `ncols` columns as mdx_step returns them.
py::array spike_array(std::unique_ptr<double, decltype(&std::free)>& block, int32_t count, int32_t ncols)
{
    // One column needs no copy. The block leaves the unique_ptr first, so that it has a single
    // owner: the capsule, which the array keeps as its base and which frees the memory once the
    // last view of it is gone.
    if (ncols == 1) {
        double* taken = block.release();
        const py::capsule owner(taken, [](void* freed) { std::free(freed); });
        return py::array_t<double>({static_cast<py::ssize_t>(count)}, {static_cast<py::ssize_t>(sizeof(double))},
                                   taken, owner);
    }
    const auto rows = static_cast<py::ssize_t>(spike_rows(count, ncols));
    // Several columns are copied into a new array in column order; the block stays with the
    // caller's unique_ptr and is freed there.
    py::array_t<double, py::array::f_style> result({rows, static_cast<py::ssize_t>(ncols)});
    lay_out_spikes(block.get(), count, ncols, result.mutable_data());
    return std::move(result);
}

class Model {
public:
    Model(const std::string& name, const py::object& argument)
    {
        const ModelEntry* model = find_model(name.c_str());
        if (model == nullptr) {
            // The code below dereferences `model`, so it relies on report() throwing for this
            // refusal.
            report(outcome_of(refuse_argument("Model", "badArgument", {1, "name"},
                                              "spikesum, refgen or poissgen expected, got '%s'", name.c_str())));
        }
        const std::string text = argument.is_none() ? std::string() : argument.cast<std::string>();
        Outcome outcome;
        // None is passed as a null pointer, an empty string as a valid pointer with size 0. `text`
        // is a local, kept until open() has returned.
        instance_ = ModelInstance::open(*model, argument.is_none() ? nullptr : text.c_str(), text.size(), &outcome);
        report(outcome);
    }

    // Does not take the mutex, so it answers at once even while another thread is inside step().
    bool alive() const { return instance_->alive(); }
    std::string name() const { return instance_->model().name; }

    void begin(const py::object& frame_size, const py::object& sample_rate)
    {
        // Asked before the arguments are looked at, so a model that is no longer alive is reported
        // as such whatever was passed.
        raise_if_error(instance_->check_alive(BEGIN_COMMAND));
        double given = 0;
        raise_if_error(read_finite_scalar(frame_size, {BEGIN_COMMAND, BEGIN_FRAME_SIZE}, &given));
        FrameSize frame;
        raise_if_error(outcome_of(check_frame_size(given, &frame)));
        double rate = 0;
        raise_if_error(read_finite_scalar(sample_rate, {BEGIN_COMMAND, BEGIN_SAMPLE_RATE}, &rate));
        Outcome outcome;
        {
            // The arguments are converted by now, as that may run Python code. The inner scope
            // ends the lock before report(), which calls Python as well.
            const InstanceLock lock(*instance_);
            outcome = instance_->begin(frame, rate);
        }
        report(outcome);
    }

    py::array step(const py::object& frame, const py::object& ncols)
    {
        raise_if_error(instance_->check_alive(STEP_COMMAND));
        std::vector<double>& doubles = thread_frame();
        raise_if_error(read_doubles(frame, {STEP_COMMAND, STEP_SIGNAL}, &doubles));
        FrameShape shape{};
        raise_if_error(frame_shape(frame, &shape));
        // ncols shapes only the returned array, but it is checked before the model steps, so a
        // refused value does not use up the frame.
        int32_t columns = 1;
        if (!ncols.is_none()) {
            double value = 0;
            raise_if_error(read_finite_scalar(ncols, {STEP_COMMAND, STEP_NCOLS}, &value));
            raise_if_error(outcome_of(check_ncols(value, &columns)));
        }
        SteppedFrame output;
        Outcome outcome;
        {
            // The order of these three matters. They are undone in reverse, so the mutex is free
            // before this thread waits for the GIL. Unlike with InstanceLock, the GIL stays
            // released for the whole computation and other Python threads can run meanwhile.
            const py::gil_scoped_release released;
            const std::lock_guard<std::mutex> lock(instance_->mutex());
            const SigintWatch watch;
            outcome = instance_->step(doubles.data(), static_cast<int64_t>(doubles.size()), shape.rows, shape.columns, &output);
        }
        raise_if_error(outcome);
        return spike_array(output.block, output.count, columns);
    }

    void finish()
    {
        Outcome outcome;
        {
            const InstanceLock lock(*instance_);
            outcome = instance_->finish();
        }
        report(outcome);
    }

    // Waits for a step running on another thread, since that holds the mutex. The ModelInstance
    // object itself stays, so `alive` can still be asked afterwards.
    void release()
    {
        const InstanceLock lock(*instance_);
        instance_->release();
    }

    // One pair of mdx_config: the name stands where its argument #2 stands.
    void set_property(const py::object& name, const py::object& value)
    {
        // The values then count as argument #3 in messages.
        constexpr int position = 2;
        raise_if_error(instance_->check_alive(CONFIG_COMMAND));
        if (!py::isinstance<py::str>(name)) {
            raise_if_error(of_wrong_type(outcome_of(refuse_name_type())));
        }
        const std::string text = name.cast<std::string>();
        raise_if_error(outcome_of(check_property_name(text.size(), position)));
        std::vector<double> values;
        raise_if_error(read_doubles(value, {CONFIG_COMMAND, {position + 1, "values"}}, &values));
        // c_str() ends at the first zero character, so a name with one inside would look shorter
        // than it is; the flag passes that on. The pair holds pointers into `text` and `values`,
        // which therefore must outlive the call.
        const PropertyPair pair{text.c_str(), text.find('\0') != std::string::npos, values.data(), values.size(),
                                position};
        Outcome outcome;
        {
            const InstanceLock lock(*instance_);
            outcome = instance_->set_property(pair);
        }
        report(outcome);
    }

    py::object get_property(const py::object& name)
    {
        raise_if_error(instance_->check_alive(CONFIG_COMMAND));
        if (!py::isinstance<py::str>(name)) {
            raise_if_error(of_wrong_type(outcome_of(refuse_name_type())));
        }
        const std::string text = name.cast<std::string>();
        std::vector<double> values;
        Outcome outcome;
        {
            const InstanceLock lock(*instance_);
            outcome = instance_->get_property(text.c_str(), &values);
        }
        report(outcome);
        // An error has already been thrown by report(), so this is the case of a warning: there is
        // no value, and the caller gets None.
        if (outcome.kind != Outcome::NONE) {
            return py::none();
        }
        // Without a base object pybind11 copies the values, so the local vector may go.
        return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
    }

private:
    std::unique_ptr<ModelInstance> instance_;
};

// The arguments are checked in an order the later ones depend on: `para` is measured against the
// checked channel count, and the duration against the checked sample period. The run belongs to
// this call alone, so no mutex is needed.
py::array spikesum_batch(const py::object& spike_in, const py::object& channels, const py::object& para,
                         const py::object& tdres, const py::object& dur, const py::object& dead_time)
{
    std::vector<double> spikes;
    raise_if_error(read_doubles(spike_in, {BATCH_COMMAND, BATCH_SPIKE_IN}, &spikes));
    BatchRun run{};
    raise_if_error(read_real_scalar(channels, {BATCH_COMMAND, BATCH_CHANNELS}, &run.channels));
    raise_if_error(outcome_of(check_batch_channels(run.channels)));
    std::vector<double> strengths;
    raise_if_error(read_doubles(para, {BATCH_COMMAND, BATCH_PARA}, &strengths));
    if (!holds_batch_para(static_cast<int64_t>(strengths.size()), run.channels)) {
        raise_if_error(outcome_of(refuse_batch_para(run.channels, std::to_string(strengths.size()).c_str())));
    }
    double seconds_per_sample = 0;
    raise_if_error(read_real_scalar(tdres, {BATCH_COMMAND, BATCH_TDRES}, &seconds_per_sample));
    raise_if_error(outcome_of(check_batch_tdres(seconds_per_sample)));
    double duration = 0;
    raise_if_error(read_real_scalar(dur, {BATCH_COMMAND, BATCH_DUR}, &duration));
    raise_if_error(outcome_of(check_batch_duration(duration, seconds_per_sample, &run.frame_size)));
    raise_if_error(read_finite_scalar(dead_time, {BATCH_COMMAND, BATCH_DEAD_TIME}, &run.dead_time));
    // Only pointers are handed over; both vectors must stay unchanged until run_batch() returns.
    run.spikes = spikes.data();
    run.spike_count = static_cast<int64_t>(spikes.size());
    run.para = strengths.data();
    // Samples per second from seconds per sample, so 0.001 gives 1000; tdres has passed its check
    // by this point.
    run.sample_rate = 1.0 / seconds_per_sample;

    BatchResult result;
    Failure failure;
    {
        // No Python code can run while the GIL is released, so warnings are gathered in `result`
        // and issued afterwards.
        const py::gil_scoped_release released;
        const SigintWatch watch;
        failure = run_batch(PYTHON_WORDS, run, &result);
    }
    // Issued ahead of the failure, so that a failed run still shows them. If issuing one raises in
    // Python, the rest and the result are abandoned.
    for (int k = 0; k < result.warning_count; ++k) {
        report(outcome_of(result.warnings[k]));
    }
    raise_if_error(outcome_of(failure));
    return spike_array(result.block, result.count, 1);
}

// The model table as Python sees it: one dict per model, in table order.
py::list model_table()
{
    py::list entries;
    for (std::size_t k = 0; k < MODEL_COUNT; ++k) {
        const ModelEntry& model = *MODEL_TABLE[k];
        py::list properties;
        // The property names end with a null pointer, not with a count.
        for (const char* const* name = model.properties; *name != nullptr; ++name) {
            properties.append(*name);
        }
        py::list words;
        // Visits the bits from the lowest up: for 5 it looks at 1, 2 and 4, takes 1 and 4 if they
        // have names, and stops at 8. With the top bit set, the shift after it gives 0, and
        // without the test for 0 the loop would never end.
        for (uint32_t bit = 1; bit != 0 && bit <= model.loader_words; bit <<= 1) {
            if ((model.loader_words & bit) != 0 && loader_key_name(bit) != nullptr) {
                words.append(loader_key_name(bit));
            }
        }
        py::dict entry;
        entry["name"] = model.name;
        entry["python_class"] = model.python_class;
        entry["loader"] = model.loader;
        entry["properties"] = py::tuple(properties);
        entry["loader_words"] = py::tuple(words);
        // Python learns only whether the model has a population entry, not what it is.
        entry["population"] = model.population != nullptr;
        entry["lanes"] = model.has_lanes;
        entries.append(entry);
    }
    return entries;
}

}  // namespace

// Most arguments are bound as plain objects, so that the functions above refuse bad ones with the
// plug-ins' identifiers instead of pybind11's own TypeError. The model's name is the exception: it
// is a std::string, converted by pybind11 before the constructor runs.
PYBIND11_MODULE(_core, module)
{
    module.doc() = docstrings::MODULE;
    module.attr("__version__") = MDX_VERSION;
    bind_analyses(module);
    py::class_<Model>(module, "Model", docstrings::MODEL)
        .def(py::init<const std::string&, const py::object&>(), py::arg("name"), py::arg("argument") = py::none(),
             docstrings::MODEL_INIT)
        .def("begin", &Model::begin, py::arg("frame_size"), py::arg("sample_rate"), docstrings::BEGIN)
        .def("step", &Model::step, py::arg("frame"), py::arg("ncols") = py::none(), docstrings::STEP)
        .def("finish", &Model::finish, docstrings::FINISH)
        .def("release", &Model::release, docstrings::RELEASE)
        .def("set_property", &Model::set_property, py::arg("name"), py::arg("value"), docstrings::SET_PROPERTY)
        .def("get_property", &Model::get_property, py::arg("name"), docstrings::GET_PROPERTY)
        .def_property_readonly("alive", &Model::alive, docstrings::ALIVE)
        .def_property_readonly("model_name", &Model::name, docstrings::MODEL_NAME);
    // The keyword for `channels` is N in Python; renaming it here would break calls that pass it
    // by name.
    module.def("spikesum_batch", &spikesum_batch, py::arg("spike_in"), py::arg("N"), py::arg("para"),
               py::arg("tdres"), py::arg("dur"), py::arg("dead_time") = 0.0, docstrings::SPIKESUM_BATCH);
    module.def("live_instances", &ModelInstance::live_count, docstrings::LIVE_INSTANCES);
    module.def("model_table", &model_table, docstrings::MODEL_TABLE);
}
