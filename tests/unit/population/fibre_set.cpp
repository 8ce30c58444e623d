/*
 * Makes a set of generators through one slot table, steps each of them by itself and copies out
 * its spikes, and keeps the lists that a lane step fills. Instances come from the table's create
 * and go back through its destroy. The random frames come from the caller's engine, so the same
 * seed gives the same rates again.
 */
#include "tests/unit/population/fibre_set.h"

#include <cstdlib>

FibreSet::FibreSet(FillSlots fill_slots, int64_t count, uint64_t first_seed)
{
    clear_descriptor_words(&slots_);
    fill_slots(&slots_);
    for (int64_t k = 0; k < count; ++k) {
        // The sum wraps modulo 2^64: from 2^64 - 2 the seeds run on to 2^64 - 1, 0 and 1.
        const std::string argument = "seed=" + std::to_string(first_seed + static_cast<uint64_t>(k));
        instances_.push_back(slots_.create(argument.c_str()));
    }
}

FibreSet::~FibreSet()
{
    for (void* instance : instances_) {
        slots_.destroy(instance);
    }
}

void FibreSet::begin(int32_t frame_size, double sample_rate)
{
    for (void* instance : instances_) {
        slots_.begin(instance, frame_size, sample_rate);
    }
}

void FibreSet::set(const char* name, double value)
{
    for (int64_t k = 0; k < count(); ++k) {
        set(k, name, value);
    }
}

void FibreSet::set(int64_t fibre, const char* name, double value)
{
    slots_.property(instances_[fibre], name, &value, PROP_SET);
}

std::vector<std::vector<double>> FibreSet::step_each(const double* rates, int64_t stride)
{
    std::vector<std::vector<double>> lists;
    for (int64_t k = 0; k < count(); ++k) {
        // The slot takes its input through a non-const pointer. A stride of 0 gives every fibre
        // the same rates.
        double* in = const_cast<double*>(rates + k * stride);
        double* out = nullptr;
        const int32_t values = slots_.step(instances_[k], &in, &out);
        // The step hands over a block that the caller must free, so the values are copied out
        // first.
        lists.emplace_back(out, out + values);
        std::free(out);
    }
    return lists;
}

FibreLists::FibreLists(int64_t count) : blocks_(static_cast<std::size_t>(count))
{
    for (SpikeBlock& block : blocks_) {
        block_start(block);
    }
}

FibreLists::~FibreLists()
{
    for (SpikeBlock& block : blocks_) {
        std::free(block.values);
    }
}

void FibreLists::clear()
{
    for (SpikeBlock& block : blocks_) {
        // The value buffer stays with its block for the next frame; the destructor frees it.
        block.count = 0;
    }
}

std::vector<std::vector<double>> FibreLists::values() const
{
    std::vector<std::vector<double>> lists;
    for (const SpikeBlock& block : blocks_) {
        lists.emplace_back(block.values, block.values + block.count);
    }
    return lists;
}

std::vector<double> random_frame(std::mt19937& engine, int64_t samples, double highest_rate)
{
    std::uniform_real_distribution<double> rate(-0.1 * highest_rate, highest_rate);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<double> frame(static_cast<std::size_t>(samples));
    for (double& value : frame) {
        const int k = kind(engine);
        // With a highest rate of 3000, about a tenth of the samples are 0, a tenth are 30000, and
        // the rest lie between -300 and 3000.
        value = k == 0 ? 0.0 : k == 1 ? 10.0 * highest_rate : rate(engine);
    }
    return frame;
}
