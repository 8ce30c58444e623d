// The module a host command drives: the handle argument checked against the
// live-handle table and resolved into a descriptor. Built in a command's
// scope, it frees an adapter on every way out of that scope.
#pragma once

#include <optional>

#include "mex/failure.h"
#include "mex/mex_api.h"
#include "module/resolved_module.h"
#include "runtime/live_handles.h"

class LiveModule {
public:
    // Fails with badHandle, deadHandle or outOfMemory (no adapter); no slot
    // has been called then.
    Failure open(const char* command, const mxArray* handle);

    const ModuleDescriptor& descriptor() const { return *resolved_->descriptor(); }
    void* instance() const { return resolved_->descriptor()->instance; }

    bool is_legacy() const { return resolved_->is_legacy(); }

    // The model's input check, or null when its input is trusted.
    InputCheck input_check() const { return entry_.check; }

    // True when its loader promised that every step returns a block of its
    // own; only then may a command spare the frame-sized buffer.
    bool steps_return_own_block() const { return (entry_.flags & MDX_HANDLE_OWN_BLOCK) != 0; }

    // Takes the record out of the table, destroys the module and frees the
    // descriptor it went through. The handle is dead from then on.
    void release();

private:
    MdxHandleEntry entry_{};
    std::optional<ResolvedModule> resolved_;
};
