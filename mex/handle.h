// The handle: a 1x1 real uint64 array holding the id under which the
// live-handle table keeps a record. A handle is only ever a key into that
// table, never an address: a forged, released or unloaded one finds nothing.
#pragma once

#include <cstdint>

#include "mex/failure.h"
#include "mex/mex_api.h"
#include "runtime/live_handles.h"

mxArray* make_handle(uint64_t id);

// The live entry that `handle` designates, or why there is none: mnemonic
// badHandle for an array that is no handle, deadHandle for one whose record
// was released, whose loader was cleared, or that no loader made.
Failure find_live_entry(const char* command, const mxArray* handle, MdxHandleEntry* entry);
