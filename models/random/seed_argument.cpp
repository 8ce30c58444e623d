/*
 * Parses the seed in stages, prefix, first characters, then the number, and assigns it only after
 * the last test has passed.
 */
#include "models/random/seed_argument.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
constexpr char SEED_PREFIX[] = "seed=";
// Leaves out the terminating null, so strncmp compares just the five characters before the number.
constexpr std::size_t SEED_PREFIX_LENGTH = sizeof(SEED_PREFIX) - 1;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// strtoll would also take leading blanks; the form allows a sign and digits only.
bool starts_integer(const char* text)
{
    const char* digits = (text[0] == '-' || text[0] == '+') ? text + 1 : text;
    return is_digit(digits[0]);
}
}  // namespace

bool parse_seed_argument(const char* argument, int64_t& seed)
{
    if (argument == nullptr || std::strncmp(argument, SEED_PREFIX, SEED_PREFIX_LENGTH) != 0) {
        return false;
    }
    const char* number = argument + SEED_PREFIX_LENGTH;
    if (!starts_integer(number)) {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise refuse a good seed.
    errno = 0;
    const long long value = std::strtoll(number, &end, 10);
    // Text after the digits is refused too: "seed=12x" stops at the x.
    if (errno == ERANGE || *end != '\0') {
        return false;
    }
    seed = static_cast<int64_t>(value);
    return true;
}
