#include "runtime/live_handles.h"

#include <new>
#include <unordered_map>

namespace {

struct Owned {
    const void* owner;
    InputCheck check;
};

std::unordered_map<const void*, Owned>& table()
{
    // Never destroyed: loaders empty it while the host shuts down, possibly
    // after this library's static destructors would have run.
    static auto* live = new std::unordered_map<const void*, Owned>;
    return *live;
}

}  // namespace

int mdx_handles_add(void* record, const void* owner, InputCheck check)
{
    if (record == nullptr) {
        return -1;
    }
    try {
        return table().emplace(record, Owned{owner, check}).second ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int mdx_handles_find(const void* record, MdxHandleEntry* entry)
{
    auto found = table().find(record);
    if (found == table().end()) {
        return 0;
    }
    if (entry != nullptr) {
        *entry = MdxHandleEntry{const_cast<void*>(found->first), found->second.owner, found->second.check};
    }
    return 1;
}

int mdx_handles_remove(const void* record)
{
    return table().erase(record) == 1 ? 1 : 0;
}

size_t mdx_handles_remove_owner(const void* owner, void (*release)(void* record))
{
    size_t removed = 0;
    for (auto it = table().begin(); it != table().end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        void* record = const_cast<void*>(it->first);
        it = table().erase(it);
        ++removed;
        if (release != nullptr) {
            release(record);
        }
    }
    return removed;
}
