// The instance record of a population: K instances of one model, each with
// its own state (and, for a generator, its own random stream), stepped
// together. Allocated zero-filled by population_create.
#pragma once

#include <cstdint>

#include "models/population/chunk_plan.h"
#include "models/population/population_model.h"
#include "models/population/train_wiring.h"
#include "models/population/worker_pool.h"

struct Population {
    const PopulationModel* model;
    ModuleDescriptor instance_slots;  // the single instance's routines
    int64_t count;                    // K, at least 1
    void** instances;                 // K single instances; instance k is instances[k - 1]
    void* records;                    // with K > 1 and a model whose records own nothing, the block that holds them
    SpikeBlock* lists;                // each instance's list of the current step, kept from step to step
    void* lists_block;                // the block that holds the lists
    int64_t chunk_count;              // pieces the threads take, see chunk_plan.h
    int64_t* chunk_starts;            // chunk c is the instances from chunk_starts[c] to chunk_starts[c + 1]
    int64_t* chunk_offsets;           // by chunk: the values in its lists, then where they start in the output
    int64_t rate_stride;              // models of rates: doubles from one column to the next; 0: one shared
    TrainWiring wiring;               // models of trains: which train of the input each channel reads
    // 0 when the last begin started every instance (models of rates: on the
    // frame that lane blocks share), else the first instance (from 1) it
    // could not: the population then has no run.
    int64_t unstarted;
    // Models of trains: the first verdict short of INPUT_OK and
    // INPUT_TOO_SHORT that an instance's check of no data gives, else
    // INPUT_OK, as the last create, begin, finish or property call left
    // them (a step changes none of that).
    InputVerdict readiness;
    LanePath path;                    // the lanes the step runs on
    WorkerPool* workers;              // null when the step runs on the caller's thread alone
};

inline Population& population_of(void* instance)
{
    return *static_cast<Population*>(instance);
}

inline const Population& population_of(const void* instance)
{
    return *static_cast<const Population*>(instance);
}

// Notes the readiness of every instance afresh; called after each routine
// that can change it, so that the input check of every frame need not ask
// each instance, whose record another thread wrote last.
void note_readiness(Population& population);

// A generator of one fibre runs every routine as the single generator's
// own; a population of trains keeps its wiring whatever its count.
inline bool is_single(const Population& population)
{
    return population.count == 1 && population.model->input == ModelInput::rate_samples;
}
