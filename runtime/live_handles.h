/* The live-handle table: the one piece of state shared by all plug-ins of a
 * process. It holds every record that a handle may designate, under the id
 * that its handle carries, with the loader that owns it and the model's input
 * check (or none). A command looks the id up before it touches anything; an
 * id that is not here is refused.
 *
 * Ids are never given twice in a process, so a released handle stays dead
 * even when its record's memory is reused. The library stays loaded for the
 * life of the process (on ELF systems; elsewhere a reload starts afresh at
 * a random place), so that holds whatever the host unloads. Ids start at a
 * random place in each process, so the ids of another process are no
 * handles here; a forked child starts with an empty table, since the records
 * it inherited belong to its parent.
 *
 * Loaders add a record when they hand out its handle and, when the host
 * unloads them, remove all records they own. mdx_release removes the record
 * it destroys. A loader outside this toolkit that makes LegacyModule records
 * registers each with mdx_handles_add (check null: legacy input is trusted)
 * and passes its own unique owner address.
 *
 * Calls come on the host's one command thread; nothing here locks. */
#ifndef MDX_RUNTIME_LIVE_HANDLES_H
#define MDX_RUNTIME_LIVE_HANDLES_H

#include <stddef.h>
#include <stdint.h>

#include "module/input_check.h"

#if defined(_WIN32)
#  if defined(MDX_RUNTIME_BUILD)
#    define MDX_RUNTIME_API __declspec(dllexport)
#  else
#    define MDX_RUNTIME_API __declspec(dllimport)
#  endif
#else
#  define MDX_RUNTIME_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MdxHandleEntry {
    uint64_t id;        /* what the handle carries */
    void* record;       /* a ModuleDescriptor or a LegacyModule */
    const void* owner;  /* the loader that made it */
    InputCheck check;   /* null: the model's input is not checked. A model
                         * with a check returns its output in a block of its
                         * own and never writes into the caller's buffer. */
} MdxHandleEntry;

/* Adds a record and returns its new id, never 0; or 0 when the record is
 * null, already present or the table cannot grow (nothing is added then). */
MDX_RUNTIME_API uint64_t mdx_handles_add(void* record, const void* owner, InputCheck check);

/* Returns 1 and fills *entry (which may be null) when the id is live, else 0. */
MDX_RUNTIME_API int mdx_handles_find(uint64_t id, MdxHandleEntry* entry);

/* Removes the record of an id. Returns 1 when it was present, else 0. */
MDX_RUNTIME_API int mdx_handles_remove(uint64_t id);

/* Removes every record of `owner`, handing each to `release` (which may be
 * null and must not call back into the table) after it has left the table.
 * Returns how many were removed. */
MDX_RUNTIME_API size_t mdx_handles_remove_owner(const void* owner, void (*release)(void* record));

#ifdef __cplusplus
}
#endif

#endif
