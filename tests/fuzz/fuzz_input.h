// Reads a fuzzer's bytes as the values a harness needs. Every reader works
// to the end of the input and beyond it, where it gives zeros, so a harness
// never has to test how much is left before it reads.
//
// number() leans towards the values that break numerical code: a first
// byte below 64 picks one of a table of special values (zeros of both
// signs, terminators, NaN, infinities, denormals, the ends of the double and
// 32-bit integer ranges); below 128 a small whole or half number; below 192
// a time of up to 65 ms in microseconds; anything else the next eight bytes
// taken as a double, bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return position_ >= size_; }

    uint8_t byte();
    uint16_t word();
    int32_t int32();
    double number();
    std::vector<double> numbers(std::size_t count);
    // Up to `longest` bytes, ended early by a zero byte.
    std::string text(std::size_t longest);

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
