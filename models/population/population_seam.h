// Test-only: makes a population run on a chosen lane path, such as the
// scalar one on a processor with AVX2. Production code never includes this
// header.
#pragma once

#include "models/population/population_state.h"

inline void population_use_path(void* instance, LanePath path)
{
    static_cast<Population*>(instance)->path = path;
}
