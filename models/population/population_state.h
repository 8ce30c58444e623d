// The instance record of a generator with K fibres: K instances of the
// single-fibre generator, each with its own state and random stream, stepped
// together. Allocated zero-filled by population_create.
#pragma once

#include <cstdint>

#include "models/population/chunk_plan.h"
#include "models/population/fibre_model.h"
#include "models/population/worker_pool.h"

struct Population {
    const FibreModel* model;
    ModuleDescriptor fibre_slots;  // the single fibre's routines
    int64_t count;                 // K, at least 1
    void** fibres;                 // K single-fibre instances; fibre k is fibres[k - 1]
    void* records;                 // with K > 1, the block that holds them (see population_create)
    SpikeBlock* lists;             // each fibre's list of the current step, kept from step to step
    void* lists_block;             // the block that holds the lists
    int64_t chunk_count;           // pieces the threads take, see chunk_plan.h
    int64_t* chunk_starts;         // chunk c is the fibres from chunk_starts[c] to chunk_starts[c + 1]
    int64_t* chunk_offsets;        // by chunk: the values in its lists, then where they start in the output
    int64_t rate_stride;           // doubles from one fibre's rates to the next; 0: all read the same
    // 0 when the last begin started every fibre on the frame that lane
    // blocks share, else the first fibre (from 1) it could not: the
    // population then has no run.
    int64_t unstarted_fibre;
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
