/*
 * Words the warning for a property pair that a module did not take. The status of the refused pair
 * picks the branch: an unknown name leads to a suggestion or a list of the known names, a refused
 * value to what was given, what was expected and what the property still holds. These details are
 * asked of the module itself, and each answer it cannot give leaves a shorter text rather than an
 * error.
 */
#include "commands/property_warning.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/property_setting.h"
#include "module/property_text.h"

namespace {
// Longer names are shown cut, with an ellipsis.
constexpr int SHOWN_NAME_LENGTH = 40;

struct NumberText {
    char text[32];
};

// A whole number in full, any other with the fewest digits that read back
// as the same double.
NumberText shortest(double value)
{
    // Returned by value, with its text inside, so that a call can stand directly among the
    // arguments of snprintf: the temporary lives until that statement ends.
    NumberText number{};
    if (std::isnan(value)) {
        std::snprintf(number.text, sizeof number.text, "NaN");
    } else if (std::isinf(value)) {
        std::snprintf(number.text, sizeof number.text, value > 0 ? "Inf" : "-Inf");
    } else if (value == std::floor(value) && std::fabs(value) < 1e15) {
        // Below 1e15 a double holds whole numbers exactly, so 100000 is printed as such and not as
        // 1e+05.
        std::snprintf(number.text, sizeof number.text, "%.0f", value);
    } else {
        // 0.25 first gives "0.2", which reads back as another number, then "0.25", which matches.
        // 17 digits are enough for any double, so the loop ends with an exact text.
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(number.text, sizeof number.text, "%.*g", digits, value);
            if (std::strtod(number.text, nullptr) == value) {
                break;
            }
        }
    }
    return number;
}

struct NameText {
    // Room for the 40 characters, the three dots and the NUL.
    char text[SHOWN_NAME_LENGTH + 4];
};

NameText shown_name(const char* name)
{
    NameText shown{};
    const bool cut = std::strlen(name) > SHOWN_NAME_LENGTH;
    std::snprintf(shown.text, sizeof shown.text, "%.*s%s", SHOWN_NAME_LENGTH, name, cut ? "..." : "");
    return shown;
}

void describe_unknown(const ModuleDescriptor& module, const char* name, Warning& warning)
{
    PropertyText names{};
    // A module that cannot list its names gets the plain text, since there is nothing to compare
    // the name with.
    if (!ask_property_text(module, name, PROP_NAMES, names)) {
        std::snprintf(warning.text, sizeof warning.text, "%s", NOT_SUPPORTED);
        return;
    }
    PropertyText closest{};
    // One close match replaces the whole list of names, which is built only when nothing comes
    // near.
    if (closest_property_name(name, names, closest)) {
        std::snprintf(warning.text, sizeof warning.text, "%s (no property '%s'; did you mean '%s'?)", NOT_SUPPORTED,
                      shown_name(name).text, closest.text);
        return;
    }
    // Each line end becomes ", ": at most twice the text, and its NUL.
    char listed[2 * PROP_TEXT_SIZE] = "";
    std::size_t used = 0;
    for (const char* c = names.text; *c != '\0'; ++c) {
        if (*c == '\n') {
            listed[used++] = ',';
            listed[used++] = ' ';
        } else {
            listed[used++] = *c;
        }
    }
    listed[used] = '\0';
    // A list that does not fit in the warning's text is cut at its end, so the refused name,
    // standing first, is still shown.
    std::snprintf(warning.text, sizeof warning.text, "%s (no property '%s'; the properties are %s)", NOT_SUPPORTED,
                  shown_name(name).text, listed);
}

// What the property holds after the refusal: a scalar is read back and
// shown, a longer value only said to be unchanged.
struct StaysText {
    char text[48];
};

StaysText what_stays(const ModuleDescriptor& module, const RefusedPair& pair)
{
    StaysText stays{};
    double present = 0.0;
    // Only a property that declares exactly one value is read back: PROP_GET is given the address
    // of a single double, which a longer property would write past.
    if (pair.declared_count == 1.0 && module.property(module.instance, pair.name, &present, PROP_GET) == PROP_OK) {
        std::snprintf(stays.text, sizeof stays.text, "%s", shortest(present).text);
    } else {
        std::snprintf(stays.text, sizeof stays.text, "as it was");
    }
    return stays;
}

void describe_refused_value(const ModuleDescriptor& module, const RefusedPair& pair, Warning& warning)
{
    char given[48];
    // One value is quoted, as in " 0.25"; any other number, 0 included, is given as a count, as in
    // " of 3 values". The leading space belongs to the text because it follows the name directly.
    if (pair.count == 1) {
        std::snprintf(given, sizeof given, " %s", shortest(pair.values[0]).text);
    } else {
        std::snprintf(given, sizeof given, " of %zu values", pair.count);
    }
    PropertyText expected{};
    // The 16 extra characters hold ": ", " expected" and the NUL around the module's description.
    // Without a description the reason stays empty and drops out of the sentence.
    char reason[PROP_TEXT_SIZE + 16] = "";
    if (ask_property_text(module, pair.name, PROP_DESCRIBE, expected)) {
        std::snprintf(reason, sizeof reason, ": %s expected", expected.text);
    }
    const NameText name = shown_name(pair.name);
    std::snprintf(warning.text, sizeof warning.text, "%s (%s%s refused%s; %s stays %s)", NOT_SUPPORTED, name.text,
                  given, reason, name.text, what_stays(module, pair).text);
}
}  // namespace

Warning refusal_warning(const ModuleDescriptor& module, bool legacy, const RefusedPair& pair)
{
    // The caution sets the identifier and a plain text; the describing functions replace only the
    // text. A status that is neither refused nor unknown keeps both as set here.
    Warning warning = caution(CONFIG_COMMAND, pair.status == PROP_REFUSED ? "valueRefused" : "unknownProperty", "%s",
                              NOT_SUPPORTED);
    // A legacy module is asked nothing further, so its warning is the plain text alone.
    if (legacy) {
        return warning;
    }
    if (pair.status == PROP_UNKNOWN) {
        describe_unknown(module, pair.name, warning);
    } else if (pair.status == PROP_REFUSED) {
        describe_refused_value(module, pair, warning);
    }
    return warning;
}

Warning name_with_nul_warning()
{
    return caution(CONFIG_COMMAND, "unknownProperty", "%s (a name holding a NUL character names no property)",
                   NOT_SUPPORTED);
}
