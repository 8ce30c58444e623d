#include "module/property_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
PropertyText& as_text(void* value)
{
    return *static_cast<PropertyText*>(value);
}

bool printable(const char* text, bool lines_allowed)
{
    for (const char* c = text; *c != '\0'; ++c) {
        const bool line_end = lines_allowed && *c == '\n';
        if (!line_end && !(*c >= ' ' && *c <= '~')) {
            return false;
        }
    }
    return true;
}

// A property that answers every code alike, as HelpInfo hands out an
// address for any, describes nothing: what it writes is no text, however
// printable its bytes happen to be. Code 5, which no property knows, tells
// it apart.
bool answers_every_code(const ModuleDescriptor& module, const char* name)
{
    constexpr int32_t CODE_NO_PROPERTY_KNOWS = 5;
    PropertyText scratch{};
    return module.property(module.instance, name, &scratch, CODE_NO_PROPERTY_KNOWS) == PROP_OK;
}

bool same_letter(char a, char b)
{
    // std::tolower is undefined for negative values other than EOF, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Edits (insertions, deletions, replacements) that turn `name` into the
// `length` characters at `line`, ignoring case. A line holds fewer than
// PROP_TEXT_SIZE characters, so one row of that size serves.
std::size_t edit_distance(const char* name, const char* line, std::size_t length)
{
    std::size_t row[PROP_TEXT_SIZE];
    for (std::size_t j = 0; j <= length; ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; name[i - 1] != '\0'; ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= length; ++j) {
            // diagonal is the previous row's value at j - 1, saved before row[j - 1] was
            // overwritten. "gain" against "gian" gives 2, since a swap costs two replacements.
            const std::size_t replaced = diagonal + (same_letter(name[i - 1], line[j - 1]) ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, replaced});
        }
    }
    return row[length];
}
}  // namespace

int32_t write_property_text(void* value, const char* text)
{
    as_text(value).text[0] = '\0';
    append_property_text(value, text);
    return PROP_OK;
}

void append_property_text(void* value, const char* piece)
{
    PropertyText& text = as_text(value);
    // A buffer without a terminator counts as full: room is then 0, nothing is copied and the last
    // byte becomes the terminator.
    const std::size_t used = strnlen(text.text, PROP_TEXT_SIZE - 1);
    const std::size_t room = PROP_TEXT_SIZE - 1 - used;
    const std::size_t length = std::min(std::strlen(piece), room);
    std::memcpy(text.text + used, piece, length);
    text.text[used + length] = '\0';
}

bool ask_property_text(const ModuleDescriptor& module, const char* name, int32_t op, PropertyText& text)
{
    std::memset(text.text, 0, PROP_TEXT_SIZE);
    const int32_t status = module.property(module.instance, name, &text, op);
    text.text[PROP_TEXT_SIZE - 1] = '\0';
    if (status != PROP_OK || text.text[0] == '\0' || !printable(text.text, op == PROP_NAMES) ||
        answers_every_code(module, name)) {
        std::memset(text.text, 0, PROP_TEXT_SIZE);
        return false;
    }
    return true;
}

bool closest_property_name(const char* name, const PropertyText& names, PropertyText& closest)
{
    std::size_t best = 0;
    bool found = false;
    for (const char* line = names.text; *line != '\0';) {
        const std::size_t length = std::strcspn(line, "\n");
        const std::size_t distance = edit_distance(name, line, length);
        // A line of 10 characters allows 3 edits, one of 4 allows 1. On a tie the earlier line
        // stays.
        if (length > 0 && distance <= std::max<std::size_t>(1, length / 3) && (!found || distance < best)) {
            found = true;
            best = distance;
            std::memcpy(closest.text, line, length);
            closest.text[length] = '\0';
        }
        // Steps over a line end but not over the terminator, which has to stop the loop.
        line += line[length] == '\n' ? length + 1 : length;
    }
    return found;
}
