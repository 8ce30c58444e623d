#include "runtime/live_handles.h"

#include <csignal>
#include <new>
#include <unordered_map>
#include <unordered_set>

#if !defined(_WIN32)
#  include <pthread.h>
#endif

#include "runtime/id_origin.h"

namespace {

// The n-th id of a table is scramble(origin + n): with a random origin, ids
// of other processes and of earlier loads are no ids here.
// An entry with what commands look up by a call of their own.
struct Stored {
    MdxHandleEntry entry;
    InputShape shape;
    bool run_broken;
};

struct Table {
    std::unordered_map<uint64_t, Stored> by_id;
    std::unordered_set<const void*> records;
    uint64_t origin = draw_id_origin();
    uint64_t ids_given = 0;
};

// Set in the child of a fork, whose copy of the table holds its parent's
// handles. Only a flag is set there; the next call in the child acts on it.
volatile std::sig_atomic_t forked = 0;

void note_fork()
{
    forked = 1;
}

Table* make_table()
{
#if !defined(_WIN32)
    pthread_atfork(nullptr, nullptr, note_fork);
#endif
    return new Table;
}

Table& table()
{
    // Never destroyed: loaders empty it while the host shuts down, possibly
    // after this library's static destructors would have run.
    static Table* live = make_table();
    if (forked) {
        // The parent's records stay where they are, in the parent's hands.
        forked = 0;
        live->by_id.clear();
        live->records.clear();
        live->origin = draw_id_origin();
        live->ids_given = 0;
    }
    return *live;
}

// A bijection of the 64-bit words that maps only 0 to 0, so distinct counts
// give distinct ids and neighbouring ids are far apart.
uint64_t scramble(uint64_t word)
{
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9ULL;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EBULL;
    return word ^ (word >> 31);
}

// Every call gives a new id, never 0, whether or not it is then used.
uint64_t next_id(Table& live)
{
    uint64_t id = 0;
    while (id == 0) {
        id = scramble(live.origin + ++live.ids_given);
    }
    return id;
}

}  // namespace

uint64_t mdx_handles_add_shaped(void* record, const void* owner, InputCheck check, InputShape shape,
                                uint32_t flags)
{
    Table& live = table();
    if (record == nullptr || live.records.count(record) != 0 || (flags & ~uint32_t{MDX_HANDLE_KNOWN_FLAGS}) != 0) {
        return 0;
    }
    const uint64_t id = next_id(live);
    try {
        live.by_id.emplace(id, Stored{MdxHandleEntry{id, record, owner, check, flags}, shape, false});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    try {
        live.records.insert(record);
    } catch (const std::bad_alloc&) {
        live.by_id.erase(id);
        return 0;
    }
    return id;
}

uint64_t mdx_handles_add_flagged(void* record, const void* owner, InputCheck check, uint32_t flags)
{
    return mdx_handles_add_shaped(record, owner, check, nullptr, flags);
}

uint64_t mdx_handles_add(void* record, const void* owner, InputCheck check)
{
    return mdx_handles_add_flagged(record, owner, check, 0);
}

int mdx_handles_find(uint64_t id, MdxHandleEntry* entry)
{
    const auto found = table().by_id.find(id);
    if (found == table().by_id.end()) {
        return 0;
    }
    if (entry != nullptr) {
        *entry = found->second.entry;
    }
    return 1;
}

InputShape mdx_handles_shape(uint64_t id)
{
    const auto found = table().by_id.find(id);
    return found == table().by_id.end() ? nullptr : found->second.shape;
}

int mdx_handles_set_run_broken(uint64_t id, int broken)
{
    const auto found = table().by_id.find(id);
    if (found == table().by_id.end()) {
        return 0;
    }
    found->second.run_broken = broken != 0;
    return 1;
}

int mdx_handles_run_broken(uint64_t id)
{
    const auto found = table().by_id.find(id);
    return found != table().by_id.end() && found->second.run_broken ? 1 : 0;
}

int mdx_handles_remove(uint64_t id)
{
    Table& live = table();
    const auto found = live.by_id.find(id);
    if (found == live.by_id.end()) {
        return 0;
    }
    live.records.erase(found->second.entry.record);
    live.by_id.erase(found);
    return 1;
}

size_t mdx_handles_remove_owner(const void* owner, void (*release)(void* record))
{
    Table& live = table();
    size_t removed = 0;
    for (auto it = live.by_id.begin(); it != live.by_id.end();) {
        if (it->second.entry.owner != owner) {
            ++it;
            continue;
        }
        void* record = it->second.entry.record;
        live.records.erase(record);
        it = live.by_id.erase(it);
        ++removed;
        if (release != nullptr) {
            release(record);
        }
    }
    return removed;
}
