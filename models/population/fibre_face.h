// The face of a generator that runs as the fibres of a population, declared
// in the generator's namespace by its state.h (MDX_FIBRE_FACE) and defined
// by its fibres.cpp (MDX_FIBRE_MODEL): the PopulationModel that its
// model-table entry names, and its lanes, which its lanes.cpp defines once
// per width (models/population/lanes/width_lanes.h).
#pragma once

#include <cstdint>

#include "models/common/frame_check.h"
#include "models/population/population_model.h"
#include "models/population/population.h"

#define MDX_FIBRE_FACE(model)                                                                            \
    namespace mdx::model {                                                                                    \
    extern const PopulationModel FIBRES;                                                                      \
    /* One fibre made as create makes it from an argument holding `seed`. */                             \
    void* create_seeded(const SeedWord& seed);                                                           \
    /* What one fibre's step gives per frame, for the output guard. */                                   \
    RateFrameOutput frame_output(const void* fibre);                                                     \
    /* Many fibres side by side (see LaneStep), on the path asked for. */                                \
    bool step_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates, LanePath path); \
    bool step_fibres_scalar(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);   \
    /* Built on x86 only (MDX_AVX2_LANES, MDX_AVX512_LANES): call only where */                          \
    /* lane_path_runs says the processor runs them. */                                                   \
    bool step_fibres_avx2(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);     \
    bool step_fibres_avx512(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates);   \
    }

// The lanes a step takes on `path`: the vector ones only where they are
// built, the scalar ones otherwise.
#if defined(MDX_AVX2_LANES)
#define MDX_AVX2_LANES_OR(model, path, otherwise) ((path) == LanePath::avx2 ? mdx::model::step_fibres_avx2 : (otherwise))
#else
#define MDX_AVX2_LANES_OR(model, path, otherwise) (otherwise)
#endif
#if defined(MDX_AVX512_LANES)
#define MDX_AVX512_LANES_OR(model, path, otherwise) \
    ((path) == LanePath::avx512 ? mdx::model::step_fibres_avx512 : (otherwise))
#else
#define MDX_AVX512_LANES_OR(model, path, otherwise) (otherwise)
#endif
#define MDX_LANES_ON(model, path) \
    ((void)(path), MDX_AVX512_LANES_OR(model, path, MDX_AVX2_LANES_OR(model, path, mdx::model::step_fibres_scalar)))

// Defines the PopulationModel of `model`, whose instance record is `State`:
// `property_slot` is population_property or nullptr for a model without
// properties, `per_fibre` the null-ended names of its properties that take
// one value per fibre.
#define MDX_FIBRE_MODEL(model, State, property_slot, per_fibre)                                          \
    namespace mdx::model {                                                                                    \
    namespace {                                                                                          \
    int32_t frame_size(const void* fibre)                                                                \
    {                                                                                                    \
        return static_cast<const State*>(fibre)->frame_size;                                             \
    }                                                                                                    \
    bool step_instances(void* const* fibres, SpikeBlock* blocks, int64_t count, InstanceInput input,     \
                        LanePath path)                                                                   \
    {                                                                                                    \
        return step_fibres(fibres, blocks, count, input.rates, path);                                    \
    }                                                                                                    \
    }                                                                                                    \
    bool step_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates, LanePath path) \
    {                                                                                                    \
        return MDX_LANES_ON(model, path)(fibres, blocks, count, rates);                                  \
    }                                                                                                    \
    const PopulationModel FIBRES{fill_slots,    input_check,  fill_population_slots<FIBRES, property_slot>,      \
                                 ModelInput::rate_samples, frame_size, frame_output, nullptr, step_instances,     \
                                 per_fibre,     nullptr,      sizeof(State),        create_seeded};                \
    }
