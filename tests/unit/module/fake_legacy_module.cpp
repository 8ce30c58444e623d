/*
 * Supplies legacy routines that write their arguments to a log and answer with replies set by the
 * test. The constructor points two file-wide pointers at the members of the new fake and the
 * destructor clears them, so the routines work only while a fake is alive, and two fakes must not
 * overlap.
 */
#include "fake_legacy_module.h"

#include <cstdlib>

namespace {
// The routines are plain function pointers, so they reach the module under
// test through this one pointer; tests run one at a time.
LegacyCallLog* active_log = nullptr;
LegacyReplies* active_replies = nullptr;

// Frees nothing itself, so the record's memory is left to the code that called it.
int32_t record_release(LegacyModule* record, int32_t first, int32_t second)
{
    active_log->calls.push_back("release");
    active_log->release_record = record;
    active_log->release_first = first;
    active_log->release_second = second;
    return active_replies->release;
}

int32_t record_begin(void* instance, int32_t frame_size, float sample_rate)
{
    active_log->calls.push_back("begin");
    active_log->instance = instance;
    active_log->frame_size = frame_size;
    active_log->sample_rate = sample_rate;
    return active_replies->begin;
}

int32_t record_step(void* instance, double** in, double** out)
{
    active_log->calls.push_back("step");
    active_log->instance = instance;
    active_log->in = in;
    active_log->out = out;
    // Without a block the caller's pointer stays untouched, so a test can tell a replaced output
    // from one left alone.
    if (active_replies->step_block != nullptr) {
        *out = active_replies->step_block;
    }
    return active_replies->step;
}

int32_t record_finish(void* instance)
{
    active_log->calls.push_back("finish");
    active_log->instance = instance;
    return active_replies->finish;
}

int32_t record_property(void* instance, const char* name, void* value, int32_t op)
{
    active_log->calls.push_back("property");
    active_log->instance = instance;
    active_log->name = name;
    active_log->value = value;
    active_log->op = op;
    return active_replies->property;
}
}  // namespace

FakeLegacyModule::FakeLegacyModule()
    : record_(static_cast<LegacyModule*>(std::calloc(1, sizeof(LegacyModule))))
{
    active_log = &log_;
    active_replies = &replies_;
    *record_ = LegacyModule{&instance_state_, record_release, record_begin, record_step, record_finish,
                            record_property};
}

FakeLegacyModule::~FakeLegacyModule()
{
    // After forget_record this is free(nullptr), which does nothing; a destroyed record that was
    // not forgotten would be freed twice here.
    std::free(record_);
    active_log = nullptr;
    active_replies = nullptr;
}
