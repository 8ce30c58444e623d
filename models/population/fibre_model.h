// What a population needs of the generator its fibres are made of. Each
// generator that can run as fibres defines one (its fibres.cpp) and names
// it in its model-table entry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "models/common/frame_check.h"
#include "models/population/lane_path.h"
#include "module/build_descriptor.h"
#include "module/input_check.h"

struct FibreModel {
    FillSlots fill_slots;                 // one fibre's routines
    InputCheck input_check;               // one fibre's input check
    FillSlots fill_population_slots;      // the routines of population.h over this model
    int32_t (*frame_size)(const void* fibre);            // samples one fibre's step reads
    RateFrameOutput (*frame_output)(const void* fibre);  // what one fibre's step gives per frame
    LaneStep step_fibres;                 // many fibres side by side
    const char* const* per_fibre_properties;  // names with one value per fibre, null-ended
    // The size of one fibre's instance record, which owns no other memory,
    // so that a copy byte for byte is the same fibre and a record made by
    // fill_slots' create is released by std::free.
    std::size_t record_bytes;
};
