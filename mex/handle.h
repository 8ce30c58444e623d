// The handle: a 1x1 real array of unsigned integers as wide as an address,
// holding the address of a record in the live-handle table. A handle is
// only ever a key into that table: nothing reads through its address
// before the table has said the record is live.
#pragma once

#include <cstdint>
#include <type_traits>

#include "mex/failure.h"
#include "mex/mex_api.h"
#include "runtime/live_handles.h"

static_assert(sizeof(void*) == 8 || sizeof(void*) == 4, "addresses are 32 or 64 bits");
using HandleWord = std::conditional_t<sizeof(void*) == 8, uint64_t, uint32_t>;
constexpr mxClassID HANDLE_CLASS = sizeof(void*) == 8 ? mxUINT64_CLASS : mxUINT32_CLASS;

mxArray* make_handle(const void* record);

// The live entry that `handle` designates, or why there is none: mnemonic
// badHandle for an array that is no handle, deadHandle for one whose record
// was released, whose loader was cleared, or that no loader made.
Failure find_live_entry(const char* command, const mxArray* handle, MdxHandleEntry* entry);
