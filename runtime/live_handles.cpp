#include "runtime/live_handles.h"

#include <csignal>
#include <mutex>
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

// Every operation holds `lock`: a host may call plug-ins from several
// threads at once (MATLAB's thread-based pools).
struct Table {
    std::mutex lock;
    std::unordered_map<uint64_t, Stored> by_id;
    std::unordered_set<const void*> records;
    uint64_t origin = draw_id_origin();
    uint64_t ids_given = 0;
};

// Set in the child of a fork, whose copy of the table holds its parent's
// handles. Only a flag is set there; the next call in the child acts on it.
volatile std::sig_atomic_t forked = 0;

Table* make_table();

// Never destroyed: loaders empty it while the host shuts down, possibly
// after this library's static destructors would have run.
Table& the_table()
{
    static Table* live = make_table();
    return *live;
}

// A fork copies the lock as it stands: it is held across the fork, so that
// no other thread holds it in the child, whose only thread lets it go.
void before_fork()
{
    the_table().lock.lock();
}

void after_fork_in_parent()
{
    the_table().lock.unlock();
}

void after_fork_in_child()
{
    forked = 1;
    the_table().lock.unlock();
}

Table* make_table()
{
#if !defined(_WIN32)
    pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child);
#endif
    return new Table;
}

// The table with its lock held for the life of this record.
class LockedTable {
public:
    LockedTable() : live_(the_table()), held_(live_.lock)
    {
        if (forked) {
            // The parent's records stay where they are, in the parent's hands.
            forked = 0;
            live_.by_id.clear();
            live_.records.clear();
            live_.origin = draw_id_origin();
            live_.ids_given = 0;
        }
    }
    Table* operator->() { return &live_; }
    Table& operator*() { return live_; }

private:
    Table& live_;
    std::lock_guard<std::mutex> held_;
};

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
    LockedTable locked;
    Table& live = *locked;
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
    LockedTable live;
    const auto found = live->by_id.find(id);
    if (found == live->by_id.end()) {
        return 0;
    }
    if (entry != nullptr) {
        *entry = found->second.entry;
    }
    return 1;
}

InputShape mdx_handles_shape(uint64_t id)
{
    LockedTable live;
    const auto found = live->by_id.find(id);
    return found == live->by_id.end() ? nullptr : found->second.shape;
}

int mdx_handles_set_run_broken(uint64_t id, int broken)
{
    LockedTable live;
    const auto found = live->by_id.find(id);
    if (found == live->by_id.end()) {
        return 0;
    }
    found->second.run_broken = broken != 0;
    return 1;
}

int mdx_handles_run_broken(uint64_t id)
{
    LockedTable live;
    const auto found = live->by_id.find(id);
    return found != live->by_id.end() && found->second.run_broken ? 1 : 0;
}

int mdx_handles_remove(uint64_t id)
{
    LockedTable locked;
    Table& live = *locked;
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
    LockedTable locked;
    Table& live = *locked;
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
