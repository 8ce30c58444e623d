// Test-only loader of modules whose every call can be seen from Octave:
//   h = open_recorder('legacy')  a registered LegacyModule that logs each call
//   h = open_recorder('writer')  a module that writes frame_size values 1, 2, ...
//                                into the caller's buffer and returns 99
//   h = open_recorder('checked_writer')  the writer with an input check
//                                that takes every input, and no promise of
//                                a block of its own
//   h = open_recorder('block')   a module that returns its own block of
//                                frame_size values 0, 1, ...
//   h = open_recorder('own_block')  the block module, registered with the
//                                promise that it always returns its own block
//   h = open_recorder('broken_promise')  a module registered with that
//                                promise whose step stores no block
//   h = open_recorder('unstartable')  the block module with an input check
//                                that always answers that it has no run
//   h = open_recorder('wide')    a module whose property 'Table' reports
//                                2^31 values, one more than INT32_MAX; its
//                                property calls are logged too
//   [calls, names] = open_recorder('log')  the log of the legacy and wide
//                                modules since the last read:
//                                one row [routine, arg1, arg2, arg3] per call
//                                (routine 1 release, 2 begin, 3 step, 4 finish,
//                                5 property) and the property names
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mex/array_data.h"
#include "mex/handle.h"
#include "mex/mex_api.h"
#include "module/legacy_module.h"
#include "module/resolved_module.h"
#include "runtime/live_handles.h"

namespace {

const char owner_token = 0;

struct Call {
    double routine, first, second, third;
};
std::vector<Call> calls;
std::vector<std::string> property_names;

struct Counter {
    int32_t frame_size;
};

// The legacy routines. Each logs whether it got the instance it should.
Counter legacy_instance{0};

int32_t record_release(LegacyModule* record, int32_t zero, int32_t minus_one)
{
    calls.push_back({1, record->instance == &legacy_instance ? 1.0 : 0.0, double(zero), double(minus_one)});
    return 7;
}

int32_t record_begin(void* instance, int32_t frame_size, float sample_rate)
{
    calls.push_back({2, instance == &legacy_instance ? 1.0 : 0.0, double(frame_size), double(sample_rate)});
    legacy_instance.frame_size = frame_size;
    return frame_size;
}

int32_t fill_block(const Counter& counter, double** out, double first)
{
    const int32_t count = counter.frame_size;
    auto* block = static_cast<double*>(std::malloc((count + 1) * sizeof(double)));
    for (int32_t k = 0; k < count; ++k) {
        block[k] = first + k;
    }
    *out = block;
    return count;
}

int32_t record_step(void* instance, double** in, double** out)
{
    calls.push_back({3, instance == &legacy_instance ? 1.0 : 0.0, *in != nullptr ? 1.0 : 0.0, 0});
    return fill_block(legacy_instance, out, 0);
}

int32_t record_finish(void* instance)
{
    calls.push_back({4, instance == &legacy_instance ? 1.0 : 0.0, 0, 0});
    return 0;
}

int32_t record_property(void* instance, const char* name, void* value, int32_t op)
{
    auto* number = static_cast<double*>(value);
    calls.push_back({5, instance == &legacy_instance ? 1.0 : 0.0, double(op), op == PROP_SET ? *number : 0});
    property_names.emplace_back(name);
    if (std::strcmp(name, "Gain") != 0) {
        return PROP_UNKNOWN;
    }
    if (op == PROP_COUNT) {
        *number = 1.0;
    }
    return PROP_OK;
}

// As large as SynapseStrength of 2^30 channels.
constexpr double WIDE_TABLE_COUNT = 2147483648.0;

// Logs the call; reads no value, so that a call it should never have had
// shows in the log instead of crashing the test.
int32_t wide_property(void*, const char* name, void* value, int32_t op)
{
    calls.push_back({5, 0, double(op), 0});
    property_names.emplace_back(name);
    if (std::strcmp(name, "Table") != 0) {
        return PROP_UNKNOWN;
    }
    if (op == PROP_COUNT) {
        *static_cast<double*>(value) = WIDE_TABLE_COUNT;
    }
    return PROP_OK;
}

// The current-layout modules: begin sets the count, step fills it.
void* counter_create(const char*) { return std::calloc(1, sizeof(Counter)); }
int32_t counter_destroy(void* instance) { std::free(instance); return 0; }
int32_t counter_finish(void*) { return 0; }
int32_t counter_begin(void* instance, int32_t frame_size, double)
{
    static_cast<Counter*>(instance)->frame_size = frame_size;
    return frame_size;
}
int32_t writer_step(void* instance, double**, double** out)
{
    for (int32_t k = 0; k < static_cast<Counter*>(instance)->frame_size; ++k) {
        (*out)[k] = k + 1;
    }
    return 99;
}
int32_t block_step(void* instance, double**, double** out)
{
    return fill_block(*static_cast<Counter*>(instance), out, 0);
}

int32_t storeless_step(void*, double**, double**)
{
    return 0;
}

InputVerdict never_started(const void*, const double*, int64_t)
{
    return InputVerdict{INPUT_NOT_STARTED, INPUT_UNIT_VALUES, 0, 0};
}

InputVerdict take_everything(const void*, const double*, int64_t available)
{
    return InputVerdict{INPUT_OK, INPUT_UNIT_VALUES, available, available};
}

// A status that no version of the contract defines.
InputVerdict unknown_verdict(const void*, const double*, int64_t)
{
    return InputVerdict{99, INPUT_UNIT_VALUES, 0, 0};
}

struct CounterKind {
    const char* name;
    StepSlot step;
    PropertySlot property;
    InputCheck check;
    uint32_t handle_flags;
};

const CounterKind counter_kinds[] = {
    {"writer", writer_step, nullptr, nullptr, 0},
    {"checked_writer", writer_step, nullptr, take_everything, 0},
    {"block", block_step, nullptr, nullptr, 0},
    {"own_block", block_step, nullptr, nullptr, MDX_HANDLE_OWN_BLOCK},
    {"broken_promise", storeless_step, nullptr, nullptr, MDX_HANDLE_OWN_BLOCK},
    {"unstartable", block_step, nullptr, never_started, 0},
    {"unknown_verdict", block_step, nullptr, unknown_verdict, 0},
    {"wide", block_step, wide_property, nullptr, 0},
};

const CounterKind* find_counter_kind(const char* name)
{
    for (const CounterKind& kind : counter_kinds) {
        if (std::strcmp(kind.name, name) == 0) {
            return &kind;
        }
    }
    return nullptr;
}

void* make_counter_module(StepSlot step, PropertySlot property = nullptr)
{
    auto* descriptor = static_cast<ModuleDescriptor*>(std::calloc(1, sizeof(ModuleDescriptor)));
    clear_descriptor_words(descriptor);
    descriptor->create = counter_create;
    descriptor->destroy = counter_destroy;
    descriptor->begin = counter_begin;
    descriptor->step = step;
    descriptor->finish = counter_finish;
    descriptor->property = property;
    descriptor->instance = counter_create(nullptr);
    return descriptor;
}

void* make_legacy_module()
{
    auto* record = static_cast<LegacyModule*>(std::calloc(1, sizeof(LegacyModule)));
    *record = LegacyModule{&legacy_instance, record_release, record_begin, record_step, record_finish,
                           record_property};
    return record;
}

void release_record(void* record)
{
    ResolvedModule(record).release();
}

void release_all_owned()
{
    mdx_handles_remove_owner(&owner_token, release_record);
}

// The names are made only when the caller asks for them: a plug-in may
// write no output past the count the host asked for.
mxArray* take_log(int nlhs, mxArray* plhs[])
{
    mxArray* log = mxCreateDoubleMatrix(calls.size(), 4, mxREAL);
    double* cells = real_doubles(log);
    for (std::size_t row = 0; row < calls.size(); ++row) {
        const double values[] = {calls[row].routine, calls[row].first, calls[row].second, calls[row].third};
        for (std::size_t column = 0; column < 4; ++column) {
            cells[column * calls.size() + row] = values[column];
        }
    }
    if (nlhs > 1) {
        plhs[1] = mxCreateCellMatrix(property_names.size(), 1);
        for (std::size_t k = 0; k < property_names.size(); ++k) {
            mxSetCell(plhs[1], k, mxCreateString(property_names[k].c_str()));
        }
    }
    calls.clear();
    property_names.clear();
    return log;
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    mexAtExit(release_all_owned);
    char kind[16] = {};
    if (nrhs < 1 || mxGetString(prhs[0], kind, sizeof kind) != 0) {
        mexErrMsgIdAndTxt("test:recorder:usage", "open_recorder(kind)");
    }
    if (std::strcmp(kind, "log") == 0) {
        plhs[0] = take_log(nlhs, plhs);
        return;
    }
    if (std::strcmp(kind, "legacy") == 0) {
        plhs[0] = make_handle(mdx_handles_add(make_legacy_module(), &owner_token, nullptr));
        return;
    }
    const CounterKind* counter = find_counter_kind(kind);
    if (counter == nullptr) {
        mexErrMsgIdAndTxt("test:recorder:usage", "open_recorder(kind): no kind '%s'", kind);
    }
    void* record = make_counter_module(counter->step, counter->property);
    plhs[0] = make_handle(mdx_handles_add_flagged(record, &owner_token, counter->check, counter->handle_flags));
}
