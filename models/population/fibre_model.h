// What a population needs of the generator its fibres are made of.
#pragma once

#include <cstdint>

#include "models/population/lane_kernels.h"
#include "module/frame_check.h"
#include "module/input_check.h"
#include "module/module_descriptor.h"

using LaneStep = bool (*)(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates, LanePath path);

struct FibreModel {
    void (*fill_slots)(ModuleDescriptor* descriptor);  // one fibre's routines
    InputCheck input_check;                            // one fibre's input check
    int32_t (*frame_size)(const void* fibre);          // samples one fibre's step reads
    RateFrameOutput (*frame_output)(const void* fibre);  // what one fibre's step gives per frame
    LaneStep step_fibres;                              // many fibres side by side
    const char* const* per_fibre_properties;           // names with one value per fibre, null-ended
};
