// How a population's fibres are cut into chunks, the pieces that threads
// take one at a time. Any cut gives the same bits, since fibres are
// independent; this one keeps the work even. Each part's home range of
// chunks (see WorkerPool::for_each_chunk) covers an equal share of the
// fibres, in whole lane blocks of 64 fibres, and ends in two smaller
// chunks so that the threads finish a frame close together; shorter
// ranges are padded with empty chunks, since the pool gives every part the
// same number of chunks.
#pragma once

#include <cstdint>

// Fibres one chunk holds at most: one lane block of the widest path.
constexpr int64_t CHUNK_FIBRES = 64;

// Neurons one chunk holds at most. A neuron's frame is worth thousands of
// a fibre's, and one that is held back holds the whole frame: small chunks
// let the threads that finish first take over what it had not begun.
constexpr int64_t CHUNK_NEURONS = 4;

// Fibres per thread at least: a thread's share is worth its start.
constexpr int64_t FIBRES_PER_THREAD = 16;

// Fills starts[0..count] so that chunk c holds the fibres from starts[c] to
// starts[c + 1] (one past), at most `size` of them (a multiple of four),
// and returns count; with null starts it returns count only.
int64_t plan_chunks(int64_t fibres, int64_t parts, int64_t size, int64_t* starts);
