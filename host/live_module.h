// The module a host command drives: the handle argument checked against the
// live-handle table, then, once the command has checked its other
// arguments, resolved into a descriptor. Built in a command's scope, it
// frees an adapter on every way out of that scope.
#pragma once

#include <optional>

#include "mex/failure.h"
#include "mex/mex_api.h"
#include "module/legacy_module.h"
#include "module/resolved_module.h"
#include "runtime/live_handles.h"

class LiveModule {
public:
    // Finds the handle's record in the table; fails with badHandle or
    // deadHandle. Allocates nothing and calls no slot.
    Failure find(const char* command, const mxArray* handle);

    // After find(): resolves the record, building the adapter of a legacy
    // module; fails with outOfMemory when there is no memory for it, and no
    // slot has been called then.
    Failure open(const char* command);

    // find() and open() for a command whose only argument is the handle.
    Failure find_and_open(const char* command, const mxArray* handle);

    // From find() on.
    bool is_legacy() const { return is_legacy_record(entry_.record); }

    // The model's input check, or null when its input is trusted.
    InputCheck input_check() const { return entry_.check; }

    // The model's input shape, or null when it reads every input as one column.
    InputShape input_shape() const { return mdx_handles_shape(entry_.id); }

    // True when its loader promised that every step returns a block of its
    // own; only then may a command spare the frame-sized buffer.
    bool steps_return_own_block() const { return (entry_.flags & MDX_HANDLE_OWN_BLOCK) != 0; }

    // Whether the last step was interrupted and no begin came since.
    bool run_broken() const { return mdx_handles_run_broken(entry_.id) != 0; }
    void set_run_broken(bool broken) const { mdx_handles_set_run_broken(entry_.id, broken ? 1 : 0); }

    // From open() on.
    const ModuleDescriptor& descriptor() const { return *resolved_->descriptor(); }
    void* instance() const { return resolved_->descriptor()->instance; }

    // Takes the record out of the table, destroys the module and frees the
    // descriptor it went through. The handle is dead from then on.
    void release();

private:
    MdxHandleEntry entry_{};
    std::optional<ResolvedModule> resolved_;
};
