/*
 * Parses a seed's decimal text into a 64-bit word and reports whether it was absent, given or
 * malformed. read_seed_word matches the prefix and hands the rest to read_seed_value, which takes
 * off one sign and has read_magnitude check and accumulate the digits. No state is kept between
 * calls.
 */
#include "models/common/seed_argument.h"

#include <cstring>
#include <limits>

const char SEED_EXPECTED[] = "seed=<integer from -9223372036854775808 to 18446744073709551615>";

namespace {

constexpr char SEED_PREFIX[] = "seed=";
constexpr std::size_t SEED_PREFIX_LENGTH = sizeof(SEED_PREFIX) - 1;
constexpr uint64_t LARGEST_MAGNITUDE = std::numeric_limits<uint64_t>::max();
constexpr uint64_t LARGEST_NEGATIVE_MAGNITUDE = uint64_t{1} << 63;

constexpr SeedWord MALFORMED{SeedVerdict::malformed, 0};

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal digits only, at least one, with no more than `largest` as value.
bool read_magnitude(const char* digits, std::size_t length, uint64_t largest, uint64_t& magnitude)
{
    if (length == 0) {
        return false;
    }
    magnitude = 0;
    for (std::size_t k = 0; k < length; ++k) {
        if (!is_digit(digits[k])) {
            return false;
        }
        const uint64_t digit = static_cast<uint64_t>(digits[k] - '0');
        // Tested before multiplying, so the product cannot wrap: with `largest`
        // 18446744073709551615, a magnitude of 1844674407370955161 still takes the digit 5 but
        // refuses 6.
        if (magnitude > (largest - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

}  // namespace

SeedWord read_seed_word(const char* text, std::size_t length)
{
    if (text == nullptr || length < SEED_PREFIX_LENGTH || std::memcmp(text, SEED_PREFIX, SEED_PREFIX_LENGTH) != 0) {
        return SeedWord{SeedVerdict::absent, 0};
    }
    return read_seed_value(text + SEED_PREFIX_LENGTH, length - SEED_PREFIX_LENGTH);
}

SeedWord read_seed_value(const char* text, std::size_t length)
{
    const char* number = text;
    std::size_t digits = length;
    const bool negative = digits > 0 && number[0] == '-';
    if (digits > 0 && (number[0] == '-' || number[0] == '+')) {
        ++number;
        --digits;
    }
    uint64_t magnitude = 0;
    // The sign picks the bound: after '-', 9223372036854775808 is accepted and 9223372036854775809
    // is not. A lone sign leaves zero digits and is malformed.
    if (!read_magnitude(number, digits, negative ? LARGEST_NEGATIVE_MAGNITUDE : LARGEST_MAGNITUDE, magnitude)) {
        return MALFORMED;
    }
    // Unsigned arithmetic wraps: -m becomes 2^64 - m, the seed modulo 2^64.
    return SeedWord{SeedVerdict::given, negative ? 0 - magnitude : magnitude};
}
