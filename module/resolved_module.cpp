/*
 * Picks the descriptor a command works through and frees it by ownership: an adapter at scope end,
 * either kind in release().
 */
#include "module/resolved_module.h"

#include <cstdlib>

#include "module/legacy_module.h"

ResolvedModule::ResolvedModule(void* record)
    : is_legacy_(is_legacy_record(record)),
      descriptor_(is_legacy_ ? wrap_legacy_module(static_cast<LegacyModule*>(record))
                             : static_cast<ModuleDescriptor*>(record))
{
}

ResolvedModule::~ResolvedModule()
{
    if (is_legacy_) {
        // free() ignores null, so a failed adapter or an earlier release() needs no test.
        std::free(descriptor_);
    }
}

void ResolvedModule::release()
{
    if (descriptor_ == nullptr) {
        return;
    }
    descriptor_->destroy(descriptor_->instance);
    std::free(descriptor_);
    descriptor_ = nullptr;
}
