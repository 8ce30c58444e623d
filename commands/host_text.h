// A host's character array as the bytes the commands read. Octave's
// characters are bytes already; MATLAB's are UTF-16 code units, each of
// which may take up to three bytes in UTF-8 (a surrogate pair four). The
// bytes are sized by what the text turns into, never by its count of
// characters, so that no text is cut; NUL characters are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes as they stand.
std::string text_bytes(const char* characters, std::size_t count);

// UTF-16 code units as UTF-8; a lone surrogate becomes U+FFFD.
std::string text_bytes(const char16_t* characters, std::size_t count);

inline std::string text_bytes(const uint16_t* characters, std::size_t count)
{
    return text_bytes(reinterpret_cast<const char16_t*>(characters), count);
}
