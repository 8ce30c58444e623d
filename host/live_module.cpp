/*
 * Takes a module through its stages: find fills entry_, open builds resolved_ from that record,
 * and release needs both.
 */
#include "host/live_module.h"

#include "mex/handle.h"

Failure LiveModule::find(const char* command, const mxArray* handle)
{
    return find_live_entry(command, handle, &entry_);
}

Failure LiveModule::open(const char* command)
{
    resolved_.emplace(entry_.record);
    if (!resolved_->ok()) {
        return fail(command, "outOfMemory", "out of memory for the adapter of a legacy module");
    }
    return Failure{};
}

Failure LiveModule::find_and_open(const char* command, const mxArray* handle)
{
    if (Failure failure = find(command, handle)) {
        return failure;
    }
    return open(command);
}

void LiveModule::release()
{
    // The entry goes first, so no lookup can still reach a record that is being destroyed.
    mdx_handles_remove(entry_.id);
    resolved_->release();
}
