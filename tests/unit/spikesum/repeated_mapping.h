// Address space far larger than the machine's memory, whose content is one
// small chunk seen again and again: a table of billions of values costs the
// memory of that chunk alone. Linux only (memfd and fixed mappings).
#pragma once

#include <cstddef>

class RepeatedMapping {
public:
    enum Writes { SHARED_BY_EVERY_REPEAT, PRIVATE_TO_EACH_PAGE };

    // At least `bytes` bytes, each chunk of `chunk_bytes` (a multiple of the
    // page size) starting as a copy of `pattern`, repeated to fill the chunk.
    // SHARED_BY_EVERY_REPEAT: a write lands in every repeat at once and costs
    // no memory. PRIVATE_TO_EACH_PAGE: a write copies the one page it hits.
    RepeatedMapping(std::size_t bytes, std::size_t chunk_bytes, const void* pattern, std::size_t pattern_bytes,
                    Writes writes);
    ~RepeatedMapping();
    RepeatedMapping(const RepeatedMapping&) = delete;
    RepeatedMapping& operator=(const RepeatedMapping&) = delete;

    // Null when the mapping could not be made.
    void* data() const { return base_; }

private:
    void* base_ = nullptr;
    std::size_t bytes_ = 0;
};
