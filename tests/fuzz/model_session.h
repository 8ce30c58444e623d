// One model driven by a fuzzer's bytes through its descriptor, the way the
// commands drive it: property values as mdx_config passes them (a private
// copy, refused when shorter than the property occupies), begin arguments
// as mdx_begin accepts them, and steps only on input that the model's own
// check accepted, as mdx_step and spikesum_batch call them. Direct property
// calls with any name, operation code and values come besides, and the
// fuzzer may make any allocation fail.
//
// The input, byte by byte: one byte that gives create no argument when even
// and otherwise is followed by its text, and whose upper seven bits seed a
// model's random stream unless that text is a seed argument; then operations, each a byte that
// picks config, direct property call, begin, step, finish or a failing
// allocation, followed by that operation's values (see model_session.cpp).
//
// Every answer is held against the contract: a refused property call reads
// and writes nothing and leaves the property as it was; a step's list is
// made of times and terminators and ends with one; a null block comes with
// a count of 0. The model's own checks of its lists come on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "module/model_entry.h"

struct FuzzedModel {
    const ModelEntry& model;                  // its entry in the model table
    std::vector<const char*> property_names;  // the model's own: chosen more often than any other text
    const char* address_property;             // the one that writes an address for every code, or null
    // Checks a step's list beyond the contract, given the instance after the
    // step, the frame it read, and whether every allocation of the step was
    // granted (else the list may have ended early).
    void (*check_list)(const void* instance, const std::vector<double>& frame, const std::vector<double>& list,
                       bool complete);
    // Seeds the random stream of a model that draws one, or null. Called
    // right after create with a seed taken from the input, so that a saved
    // input repeats its run: left to the clock, it would not.
    void (*seed)(void* instance, uint64_t seed);
};

// Runs one fuzzer input against `model`; returns 0 as libFuzzer asks.
int run_model_session(const FuzzedModel& model, const uint8_t* data, std::size_t size);
