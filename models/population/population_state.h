// The instance record of a generator with K fibres: K instances of the
// single-fibre generator, each with its own state and random stream, stepped
// together. Allocated zero-filled by population_create.
#pragma once

#include <cstdint>

#include "models/population/fibre_model.h"
#include "models/population/worker_pool.h"

struct Population {
    const FibreModel* model;
    ModuleDescriptor fibre_slots;  // the single fibre's routines
    int64_t count;                 // K, at least 1
    void** fibres;                 // K single-fibre instances; fibre k is fibres[k - 1]
    SpikeBlock* lists;             // each fibre's list of the current step, kept from step to step
    int64_t rate_stride;           // doubles from one fibre's rates to the next; 0: all read the same
    LanePath path;                 // the lanes the step runs on
    WorkerPool* workers;           // null when the step runs on the caller's thread alone
};

inline Population& population_of(void* instance)
{
    return *static_cast<Population*>(instance);
}

inline const Population& population_of(const void* instance)
{
    return *static_cast<const Population*>(instance);
}

// With one fibre every routine is the single generator's own.
inline bool is_single(const Population& population)
{
    return population.count == 1;
}

// Fibres a thread takes at a time: whole lane blocks of every path, and
// enough of them to make taking a chunk cheap against stepping it.
constexpr int64_t CHUNK_FIBRES = 64;

// Whole chunks of fibres, so that no thread waits long for a slow one.
inline int64_t chunks_of(int64_t fibres)
{
    return (fibres + CHUNK_FIBRES - 1) / CHUNK_FIBRES;
}
