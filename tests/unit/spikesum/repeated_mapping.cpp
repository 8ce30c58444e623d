/*
 * Lays one chunk-sized memory file end to end over a long address range. The constructor fills the
 * file with the pattern, reserves the whole range, then maps the file over it chunk by chunk. If a
 * step fails, base_ stays or becomes null, which the destructor takes as nothing to unmap.
 */
#include "repeated_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
bool fill_chunk(int file, std::size_t chunk_bytes, const void* pattern, std::size_t pattern_bytes)
{
    std::vector<unsigned char> chunk(chunk_bytes);
    // The last copy is cut to fit: a 24-byte pattern in a 4096-byte chunk gives 170 whole copies
    // and 16 bytes more. pattern_bytes must not be zero, or offset never advances.
    for (std::size_t offset = 0; offset < chunk_bytes; offset += pattern_bytes) {
        std::memcpy(chunk.data() + offset, pattern, std::min(pattern_bytes, chunk_bytes - offset));
    }
    return ftruncate(file, static_cast<off_t>(chunk_bytes)) == 0
           && write(file, chunk.data(), chunk_bytes) == static_cast<ssize_t>(chunk_bytes);
}
}  // namespace

RepeatedMapping::RepeatedMapping(std::size_t bytes, std::size_t chunk_bytes, const void* pattern,
                                 std::size_t pattern_bytes, Writes writes)
{
    const int file = memfd_create("repeated_mapping", 0);
    if (file < 0) {
        return;
    }
    // Rounds up: 10000 bytes in chunks of 4096 take 3 chunks.
    const std::size_t chunks = (bytes + chunk_bytes - 1) / chunk_bytes;
    void* reserved = MAP_FAILED;
    if (fill_chunk(file, chunk_bytes, pattern, pattern_bytes)) {
        // Reserving first finds one free contiguous range, so that MAP_FIXED below replaces only
        // pages of this reservation.
        reserved = mmap(nullptr, chunks * chunk_bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    }
    if (reserved != MAP_FAILED) {
        base_ = reserved;
        bytes_ = chunks * chunk_bytes;
        // Shared pages are mapped at once: faulting them in one by one on
        // first write costs more than the writes. Private ones are left to
        // fault, or every page would be copied.
        const int sharing = writes == SHARED_BY_EVERY_REPEAT ? MAP_SHARED | MAP_POPULATE : MAP_PRIVATE;
        for (std::size_t chunk = 0; chunk < chunks && base_ != nullptr; ++chunk) {
            void* at = static_cast<unsigned char*>(base_) + chunk * chunk_bytes;
            if (mmap(at, chunk_bytes, PROT_READ | PROT_WRITE, MAP_FIXED | sharing, file, 0) == MAP_FAILED) {
                munmap(base_, bytes_);
                base_ = nullptr;
            }
        }
    }
    // The mappings keep the file's memory alive without the descriptor.
    close(file);
}

RepeatedMapping::~RepeatedMapping()
{
    if (base_ != nullptr) {
        munmap(base_, bytes_);
    }
}
