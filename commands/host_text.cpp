/*
 * Turns host text into bytes: char input is copied, while UTF-16 is walked unit by unit, surrogate
 * pairs are joined into one code point, and append_utf8 writes each point as one to four bytes.
 */
#include "commands/host_text.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_high_surrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void append_utf8(char32_t point, std::string& bytes)
{
    if (point < 0x80) {
        bytes += static_cast<char>(point);
    } else if (point < 0x800) {
        bytes += static_cast<char>(0xC0 | (point >> 6));
        bytes += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        bytes += static_cast<char>(0xE0 | (point >> 12));
        bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (point >> 18));
        bytes += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::string text_bytes(const char* characters, std::size_t count)
{
    // For a count of 0 the pointer is not used, so an empty text may come with a null one.
    return count == 0 ? std::string() : std::string(characters, count);
}

std::string text_bytes(const char16_t* characters, std::size_t count)
{
    std::string bytes;
    bytes.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const char32_t unit = characters[k];
        // The bound check comes before the look-ahead: a high surrogate in the last place has no
        // partner and counts as lone.
        if (is_high_surrogate(unit) && k + 1 < count && is_low_surrogate(characters[k + 1])) {
            const char32_t low = characters[++k];
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600, four bytes.
            append_utf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), bytes);
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            append_utf8(REPLACEMENT, bytes);
        } else {
            append_utf8(unit, bytes);
        }
    }
    return bytes;
}
