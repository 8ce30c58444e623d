// The older record layout that a handle may designate, and the adapter that
// lets a command drive such a record through a ModuleDescriptor.
//
// A LegacyModule is six address-wide words: the module's instance, then its
// five routines. Loaders outside this toolkit make these records; all five
// routines must be present (none is tested for null), and the record comes
// from the standard allocator because destroying it frees it with free().
//
// An adapter is a ModuleDescriptor whose instance is the LegacyModule
// itself and whose slots forward to the record's routines, reading them
// from the record on every call. It holds no other state, lives for one
// command, and its owner frees it with std::free; the record stays owned by
// whoever owned it before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/module_descriptor.h"

struct LegacyModule;

// Releases what the instance owns and leaves the record itself allocated.
// Called with the record's own address and the fixed arguments 0 and -1.
using LegacyReleaseRoutine = int32_t (*)(LegacyModule* record, int32_t, int32_t);

// Returns frame_size on success. The sample rate is single precision.
using LegacyBeginRoutine = int32_t (*)(void* instance, int32_t frame_size, float sample_rate);

// Same contract as the step slot.
using LegacyStepRoutine = int32_t (*)(void* instance, double** in, double** out);

using LegacyFinishRoutine = int32_t (*)(void* instance);

// Same contract as the property slot.
using LegacyPropertyRoutine = int32_t (*)(void* instance, const char* name, void* value, int32_t op);

struct LegacyModule {
    // Never null. Its first 32 bits are what tells this record from a
    // ModuleDescriptor; on little-endian 64-bit that is the pointer's low half,
    // so a pointer whose low 32 bits are zero cannot be used here.
    void* instance;
    LegacyReleaseRoutine release;
    LegacyBeginRoutine begin;
    LegacyStepRoutine step;
    LegacyFinishRoutine finish;
    LegacyPropertyRoutine property;
};

static_assert(offsetof(LegacyModule, instance) == 0, "instance is word 0");
static_assert(offsetof(LegacyModule, release) == 1 * sizeof(void*), "release is word 1");
static_assert(offsetof(LegacyModule, begin) == 2 * sizeof(void*), "begin is word 2");
static_assert(offsetof(LegacyModule, step) == 3 * sizeof(void*), "step is word 3");
static_assert(offsetof(LegacyModule, finish) == 4 * sizeof(void*), "finish is word 4");
static_assert(offsetof(LegacyModule, property) == 5 * sizeof(void*), "property is word 5");
static_assert(sizeof(LegacyModule) == 6 * sizeof(void*), "six address-wide words");

// True when the first 32-bit word at `record` is not 0, that is when the
// record is a LegacyModule rather than a ModuleDescriptor.
bool is_legacy_record(const void* record);

// A new adapter for `record`, or null when it cannot be allocated.
ModuleDescriptor* wrap_legacy_module(LegacyModule* record);

// The adapter's slots. Each takes the LegacyModule as its instance.

// Calls nothing; returns null.
void* legacy_create(const char* argument);

// Calls release(record, 0, -1), then frees the record. Returns what
// release returned.
int32_t legacy_destroy(void* record);

// Calls begin with the sample rate rounded to the nearest single. Returns 0
// when begin returned frame_size, else 1.
int32_t legacy_begin(void* record, int32_t frame_size, double sample_rate);

// Calls step with `in` and `out` untouched, so a replaced output pointer
// reaches the caller. Returns step's count.
int32_t legacy_step(void* record, double** in, double** out);

// Calls finish. Returns its result.
int32_t legacy_finish(void* record);

// Calls property with all four arguments unchanged. Returns its status.
int32_t legacy_property(void* record, const char* name, void* value, int32_t op);
