#include "runtime/live_handles.h"

#include <new>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Table {
    std::unordered_map<uint64_t, MdxHandleEntry> by_id;
    std::unordered_set<const void*> records;
    uint64_t ids_given = 0;
};

Table& table()
{
    // Never destroyed: loaders empty it while the host shuts down, possibly
    // after this library's static destructors would have run.
    static auto* live = new Table;
    return *live;
}

// A bijection of the 64-bit words that maps only 0 to 0: the n-th id is
// unique and never 0, and small numbers typed by hand are no live handle.
uint64_t scramble(uint64_t word)
{
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9ULL;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EBULL;
    return word ^ (word >> 31);
}

}  // namespace

uint64_t mdx_handles_add(void* record, const void* owner, InputCheck check)
{
    Table& live = table();
    if (record == nullptr || live.records.count(record) != 0) {
        return 0;
    }
    const uint64_t id = scramble(live.ids_given + 1);
    try {
        live.by_id.emplace(id, MdxHandleEntry{id, record, owner, check});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    try {
        live.records.insert(record);
    } catch (const std::bad_alloc&) {
        live.by_id.erase(id);
        return 0;
    }
    ++live.ids_given;
    return id;
}

int mdx_handles_find(uint64_t id, MdxHandleEntry* entry)
{
    const auto found = table().by_id.find(id);
    if (found == table().by_id.end()) {
        return 0;
    }
    if (entry != nullptr) {
        *entry = found->second;
    }
    return 1;
}

int mdx_handles_remove(uint64_t id)
{
    Table& live = table();
    const auto found = live.by_id.find(id);
    if (found == live.by_id.end()) {
        return 0;
    }
    live.records.erase(found->second.record);
    live.by_id.erase(found);
    return 1;
}

size_t mdx_handles_remove_owner(const void* owner, void (*release)(void* record))
{
    Table& live = table();
    size_t removed = 0;
    for (auto it = live.by_id.begin(); it != live.by_id.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        void* record = it->second.record;
        live.records.erase(record);
        it = live.by_id.erase(it);
        ++removed;
        if (release != nullptr) {
            release(record);
        }
    }
    return removed;
}
