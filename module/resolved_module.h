// Handle resolution: the descriptor a host command drives, from the address
// of a record that the command has already found live.
//
// A record whose first 32-bit word is 0 is a ModuleDescriptor and is used as
// it is. Any other record is a LegacyModule: an adapter is built for it and
// freed when the resolution goes out of scope, so no adapter outlives the
// command on any of its exits. When the adapter cannot be allocated the
// resolution has failed: there is no descriptor and no slot may be called.
#pragma once

#include "module/module_descriptor.h"

class ResolvedModule {
public:
    explicit ResolvedModule(void* record);
    ~ResolvedModule();

    ResolvedModule(const ResolvedModule&) = delete;
    ResolvedModule& operator=(const ResolvedModule&) = delete;

    // False when the adapter could not be allocated, and after release().
    bool ok() const { return descriptor_ != nullptr; }

    // The descriptor whose slots the command calls, each with its instance
    // as first argument; null when !ok().
    const ModuleDescriptor* descriptor() const { return descriptor_; }

    // True when the record is a LegacyModule.
    bool is_legacy() const { return is_legacy_; }

    // Destroys the module: calls the destroy slot, then frees the descriptor
    // it went through, the loader's descriptor for a current record and the
    // adapter for a legacy one (whose destroy slot has freed the record).
    // Afterwards the resolution holds nothing and the destructor frees
    // nothing. Does nothing when !ok().
    void release();

private:
    bool is_legacy_;
    ModuleDescriptor* descriptor_;  // owned when is_legacy_
};
