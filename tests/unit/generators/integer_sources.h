// Chosen integers for a generator's draws, fed through the random seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "models/common/random_generator.h"

class IntegerSource {
public:
    virtual ~IntegerSource() = default;
    int32_t draw()
    {
        ++draws_;
        return produce();
    }
    std::size_t draws() const { return draws_; }

    // Makes every draw of `generator` come from this source.
    void feed(RandomGenerator& generator);

protected:
    virtual int32_t produce() = 0;
    std::size_t draws_ = 0;

private:
    static int32_t next_of(void* source);
};

// The given integers in order, then `after_end` for ever.
class ScriptedIntegers : public IntegerSource {
public:
    explicit ScriptedIntegers(std::vector<int32_t> values, int32_t after_end = 16384)
        : values_(std::move(values)), after_end_(after_end) {}
private:
    int32_t produce() override;
    std::vector<int32_t> values_;
    int32_t after_end_;
};

// A reproducible uniform stream on 0..32767, independent of the model's own.
class SeededIntegers : public IntegerSource {
public:
    explicit SeededIntegers(uint32_t seed) : engine_(seed) {}
private:
    int32_t produce() override;
    std::mt19937 engine_;
};

// The threshold that integer `r` gives at `sample_period`, as both models draw it.
double threshold_for(int32_t r, double sample_period);
