// The circuit's rows of model_bench: 1000 Poisson fibres feeding shot-noise
// neurons, each neuron reading 20 distinct fibres, at 100 kHz in frames of
// 10 ms; the neurons alone per input spike and channel, as one population
// and as single neurons; the neuron population on N threads beside N
// independent one-thread populations of 1/N of its neurons, wired as they
// are and reading the same frames, every frame checked as a front checks
// it.
#pragma once

#include <cstdint>

// Frames of the circuit's work: 1 s of 10 ms frames at 100 kHz.
constexpr int64_t CIRCUIT_FRAME = 1000;
constexpr int64_t CIRCUIT_FRAMES = 100;

// Registers every circuit row, their names starting with "circuit/",
// "neurons/", "neuron_threads/" and "neuron_independent/". Threaded rows
// go up to `cores` threads.
void register_circuit_rows(int32_t cores);
