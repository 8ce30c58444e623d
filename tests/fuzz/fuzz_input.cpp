/*
 * Decodes a byte string into numbers and text. The readers all draw on byte(), which alone
 * advances the position and stops at the end, so a truncated value is filled up with zero bytes.
 * Integers and raw doubles are assembled high byte first.
 */
#include "tests/fuzz/fuzz_input.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const double SPECIAL_VALUES[] = {
    0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 2.5, -0.5, 0.1, 0.95, -0.05,
    1e-6, 1e-4, 1e-3, 0.0007, 0.00075, 2e-8, 3e-8, 50.0, 100.0, 1000.0, 1e4, 1e5,
    1e6, 1e9, 1e15, 1e300, -1e300, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN,
    std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    2147483647.0, 2147483647.5, 2147483648.0, -2147483648.0, -2147483648.5, -2147483649.0, 4294967296.0,
    static_cast<double>(FLT_MAX), 3.5e38, 1e39, 1e-300, 1e-320, -7.0, 3.0, 16.0, 255.95, 255.85,
    1.0 / 3.0, 1e-9, 12.5e-3, 1e12, 1e20, 9007199254740993.0, -1e-4, 600.0,
};
constexpr std::size_t SPECIAL_COUNT = sizeof SPECIAL_VALUES / sizeof SPECIAL_VALUES[0];

}  // namespace

uint8_t FuzzInput::byte()
{
    return position_ < size_ ? data_[position_++] : 0;
}

uint16_t FuzzInput::word()
{
    // Read in a statement of its own because the operands of | have no fixed order; 0x12 then 0x34
    // gives 0x1234.
    const uint16_t high = byte();
    return static_cast<uint16_t>(high << 8 | byte());
}

int32_t FuzzInput::int32()
{
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) {
        bits = bits << 8 | byte();
    }
    int32_t value = 0;
    // Keeps the bit pattern: FF FF FF FE becomes -2.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double FuzzInput::number()
{
    const uint8_t kind = byte();
    if (kind < 64) {
        // The table has 63 entries, so 63 wraps to the first; entries past the 64th would not be
        // reached.
        return SPECIAL_VALUES[kind % SPECIAL_COUNT];
    }
    if (kind < 128) {
        // Halves from -32 (byte 0) to 95.5 (byte 255).
        return (static_cast<int>(byte()) - 64) * 0.5;
    }
    if (kind < 192) {
        return word() * 1e-6;
    }
    uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) {
        bits = bits << 8 | byte();
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<double> FuzzInput::numbers(std::size_t count)
{
    std::vector<double> values(count);
    for (double& value : values) {
        value = number();
    }
    return values;
}

std::string FuzzInput::text(std::size_t longest)
{
    std::string result;
    while (result.size() < longest) {
        const char c = static_cast<char>(byte());
        // Exhausted input also reads as zero, so the loop ends there too; the zero byte is
        // consumed but not stored.
        if (c == '\0') {
            break;
        }
        result.push_back(c);
    }
    return result;
}
