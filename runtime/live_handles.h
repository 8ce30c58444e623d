/* The live-handle table: the one piece of state shared by all plug-ins of a
 * process. It holds every record that a handle may designate, under the id
 * that its handle carries, with the loader that owns it, the model's input
 * check and input shape (or none) and the flags the loader promised. A command looks the id
 * up before it touches anything; an id that is not here is refused.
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
 * and passes its own unique owner address. A C99 header: such a loader may
 * be written in C.
 *
 * Every call is safe from any thread: the table takes a lock of its own
 * for the length of each call. */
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

/* Handle flags: promises a loader makes about a record's model, which a
 * command may rely on only when they are set. */
enum {
    /* Every step stores a block of its own in *out and neither reads nor
     * writes through the incoming *out (module_descriptor.h), so mdx_step
     * supplies no frame-sized buffer. Without it mdx_step supplies one. */
    MDX_HANDLE_OWN_BLOCK = 1
};

/* Every flag this table knows. */
enum { MDX_HANDLE_KNOWN_FLAGS = MDX_HANDLE_OWN_BLOCK };

/* One live record, as a command sees it. A copy: changing it changes
 * nothing in the table. */
typedef struct MdxHandleEntry {
    uint64_t id;        /* what the handle carries, never 0 */
    void* record;       /* a ModuleDescriptor or a LegacyModule */
    const void* owner;  /* the loader that made it */
    InputCheck check;   /* null: the model's input is trusted */
    uint32_t flags;     /* MDX_HANDLE_* flags, 0 for none */
} MdxHandleEntry;

/* Adds a record and returns its new id, never 0.
 *   record  a ModuleDescriptor or a LegacyModule that the caller built; the
 *           table stores its address and neither reads nor frees it. It
 *           stays the caller's until mdx_release or the owner's removal
 *           takes it out.
 *   owner   any address unique to the loader, never dereferenced; the
 *           loader passes it again to mdx_handles_remove_owner.
 *   check   the model's input check, or null when its input is trusted.
 *           Commands call it with the descriptor's instance, which for a
 *           LegacyModule is the record itself.
 *   flags   MDX_HANDLE_* flags that hold for the model on every call.
 * Returns 0 when the record is null, already present, the flags hold a bit
 * this table does not know, or the table cannot grow; nothing is added
 * then, and the caller still owns the record. */
MDX_RUNTIME_API uint64_t mdx_handles_add_flagged(void* record, const void* owner, InputCheck check,
                                                 uint32_t flags);

/* mdx_handles_add_flagged with the model's input shape too, called by
 * commands before the check (module/input_check.h); null for none. The
 * shape is kept beside the entry, not in it, so that MdxHandleEntry has the
 * one layout that every loader copying it knows, those built outside this
 * toolkit included. */
MDX_RUNTIME_API uint64_t mdx_handles_add_shaped(void* record, const void* owner, InputCheck check,
                                                InputShape shape, uint32_t flags);

/* mdx_handles_add_flagged with no flags: the model's step may write into
 * a caller's buffer, so mdx_step always supplies one. */
MDX_RUNTIME_API uint64_t mdx_handles_add(void* record, const void* owner, InputCheck check);

/* Returns 1 and copies the id's entry into *entry (which may be null) when
 * the id is live, else 0 with *entry untouched. */
MDX_RUNTIME_API int mdx_handles_find(uint64_t id, MdxHandleEntry* entry);

/* The input shape of a live id, or null when the id is not live or its
 * model has none. */
MDX_RUNTIME_API InputShape mdx_handles_shape(uint64_t id);

/* Notes that the run of a live id was broken off (broken 1: a step was
 * interrupted, so the model's state is part of the way through a frame) or
 * that a begin started a run afresh (broken 0). Returns 1 when the id is
 * live, else 0. */
MDX_RUNTIME_API int mdx_handles_set_run_broken(uint64_t id, int broken);

/* 1 when the run of a live id was broken off and no begin came since, else 0. */
MDX_RUNTIME_API int mdx_handles_run_broken(uint64_t id);

/* Removes the record of an id; the record itself is neither read nor freed,
 * it passes back to the caller. Returns 1 when it was present, else 0. */
MDX_RUNTIME_API int mdx_handles_remove(uint64_t id);

/* Removes every record of `owner`, handing each to `release` (which may be
 * null and must not call back into the table, whose lock this call holds)
 * after it has left the table; `release` then owns the record. Returns how
 * many were removed. */
MDX_RUNTIME_API size_t mdx_handles_remove_owner(const void* owner, void (*release)(void* record));

#ifdef __cplusplus
}
#endif

#endif
