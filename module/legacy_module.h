/* The older record layout that a handle may designate, and the adapter that
 * lets a command drive such a record through a ModuleDescriptor. A C99
 * header, so that loaders written in C can make these records.
 *
 * THE RECORD
 *
 * A LegacyModule is six address-wide words: the module's instance, then its
 * five routines. Loaders outside this toolkit make these records and
 * register each in the live-handle table (runtime/live_handles.h). The
 * loader allocates the record with the standard allocator (malloc, calloc
 * or realloc); from then on it is released only by the adapter's destroy,
 * which calls the record's release routine and then frees the record with
 * free(). All five routines must be present: none is tested for null.
 *
 * THE ADAPTER
 *
 * An adapter is a ModuleDescriptor whose instance is the LegacyModule
 * itself and whose slots forward to the record's routines, reading them
 * from the record on every call. It holds no other state, lives for one
 * command, and its owner frees it with free(); the record stays owned by
 * whoever owned it before. */
#ifndef MDX_MODULE_LEGACY_MODULE_H
#define MDX_MODULE_LEGACY_MODULE_H

#ifdef __cplusplus
#  include <cstddef>
#  include <cstdint>
#else
#  include <stdbool.h>
#  include <stddef.h>
#  include <stdint.h>
#endif

#include "module/module_descriptor.h"

typedef struct LegacyModule LegacyModule;

/* release: releases what the instance owns and leaves the record itself
 * allocated; the adapter frees the record right after. Called once, with
 * the record's own address (not its instance) and the fixed arguments 0
 * and -1. Its result is handed back as the adapter's destroy result. */
typedef int32_t (*LegacyReleaseRoutine)(LegacyModule* record, int32_t zero, int32_t minus_one);

/* begin: as the begin slot, but the sample rate is single precision (the
 * double rounded to the nearest single). Returns frame_size on success. */
typedef int32_t (*LegacyBeginRoutine)(void* instance, int32_t frame_size, float sample_rate);

/* step: the contract of the step slot (module_descriptor.h), the caller's
 * buffer and the own block alike. Legacy records are registered without an
 * input check, so their step is given the input as it comes. */
typedef int32_t (*LegacyStepRoutine)(void* instance, double** in, double** out);

/* finish: as the finish slot; no caller reads the result. */
typedef int32_t (*LegacyFinishRoutine)(void* instance);

/* property: the contract of the property slot. */
typedef int32_t (*LegacyPropertyRoutine)(void* instance, const char* name, void* value, int32_t op);

struct LegacyModule {
    /* Never null. Its first 32 bits are what tells this record from a
     * ModuleDescriptor; on little-endian 64-bit that is the pointer's low
     * half, so a pointer whose low 32 bits are zero cannot be used here. */
    void* instance;
    LegacyReleaseRoutine release;
    LegacyBeginRoutine begin;
    LegacyStepRoutine step;
    LegacyFinishRoutine finish;
    LegacyPropertyRoutine property;
};

MDX_LAYOUT_CHECK(offsetof(LegacyModule, instance) == 0, instance_is_word_0);
MDX_LAYOUT_CHECK(offsetof(LegacyModule, release) == 1 * sizeof(void*), release_is_word_1);
MDX_LAYOUT_CHECK(offsetof(LegacyModule, begin) == 2 * sizeof(void*), begin_is_word_2);
MDX_LAYOUT_CHECK(offsetof(LegacyModule, step) == 3 * sizeof(void*), step_is_word_3);
MDX_LAYOUT_CHECK(offsetof(LegacyModule, finish) == 4 * sizeof(void*), finish_is_word_4);
MDX_LAYOUT_CHECK(offsetof(LegacyModule, property) == 5 * sizeof(void*), property_is_word_5);
MDX_LAYOUT_CHECK(sizeof(LegacyModule) == 6 * sizeof(void*), six_address_wide_words);

#ifdef __cplusplus
extern "C" {
#endif

/* True when the first 32-bit word at `record` is not 0, that is when the
 * record is a LegacyModule rather than a ModuleDescriptor. `record` is not
 * null and holds at least 32 bits; nothing is written. */
bool is_legacy_record(const void* record);

/* A new adapter for `record`, allocated with calloc and owned by the
 * caller, who frees it with free(); or null when it cannot be allocated.
 * The record is neither read nor changed. */
ModuleDescriptor* wrap_legacy_module(LegacyModule* record);

/* The adapter's slots. Each takes the LegacyModule as its instance. */

/* Calls nothing; returns null. No command calls it. */
void* legacy_create(const char* argument);

/* Calls release(record, 0, -1), then frees the record. Returns what
 * release returned. */
int32_t legacy_destroy(void* record);

/* Calls begin with the sample rate rounded to the nearest single. Returns 0
 * when begin returned frame_size, else 1. */
int32_t legacy_begin(void* record, int32_t frame_size, double sample_rate);

/* Calls step with `in` and `out` untouched, so a replaced output pointer
 * reaches the caller. Returns step's count. */
int32_t legacy_step(void* record, double** in, double** out);

/* Calls finish. Returns its result. */
int32_t legacy_finish(void* record);

/* Calls property with all four arguments unchanged. Returns its status. */
int32_t legacy_property(void* record, const char* name, void* value, int32_t op);

#ifdef __cplusplus
}
#endif

#endif
