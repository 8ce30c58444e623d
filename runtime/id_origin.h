// Where the ids of one live-handle table start.
#pragma once

#include <cstdint>

// A random 64-bit word from the system's entropy source, mixed with the
// process id, the time and an address, so that no two processes, and no two
// loads of the table, start their ids at the same place.
uint64_t draw_id_origin();
