/*
 * Calls a generator through its descriptor: the constructor fills the slots and creates the
 * instance, step runs a frame and takes over the block it hands out, and the destructor destroys
 * the instance. begin has to come before step for there to be a run.
 */
#include "tests/unit/generators/generator_harness.h"

#include <malloc.h>

#include <cstdlib>


Generator::Generator(FillSlots fill_slots, const char* argument)
{
    clear_descriptor_words(&descriptor_);
    fill_slots(&descriptor_);
    descriptor_.instance = descriptor_.create(argument);
}

Generator::~Generator()
{
    // Creation may have failed and left null, and then there is nothing to destroy.
    if (created()) {
        descriptor_.destroy(descriptor_.instance);
    }
}

int32_t Generator::begin(int32_t frame_size, double sample_rate)
{
    return descriptor_.begin(descriptor_.instance, frame_size, sample_rate);
}

StepOutput Generator::step(const double* rates)
{
    double* in = const_cast<double*>(rates);
    // Its address marks the output pointer as untouched, so null, no change and a new block can be
    // told apart afterwards.
    double caller_buffer = 0.0;
    double* out = &caller_buffer;
    StepOutput output;
    output.count = descriptor_.step(descriptor_.instance, &in, &out);
    output.out_is_null = out == nullptr;
    output.block_handed_over = out != &caller_buffer && out != nullptr;
    if (output.block_handed_over) {
        // The block now belongs to the caller: its values are copied and its size read before it
        // is freed.
        output.values.assign(out, out + output.count);
        output.block_bytes = malloc_usable_size(out);
        std::free(out);
    }
    return output;
}

int32_t Generator::property(const char* name, double* value, int32_t op)
{
    return descriptor_.property(descriptor_.instance, name, value, op);
}

std::vector<std::vector<double>> split_trains(const std::vector<double>& list)
{
    std::vector<std::vector<double>> trains(1);
    for (double value : list) {
        if (value == END_OF_TRAIN) {
            trains.emplace_back();
        } else {
            trains.back().push_back(value);
        }
    }
    // A tail without its terminator stays, so a malformed list shows.
    if (trains.back().empty()) {
        trains.pop_back();
    }
    return trains;
}
