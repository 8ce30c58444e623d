/*
 * Builds each Outcome from its parts: identifiers are joined from command and mnemonic, or copied
 * from a Failure or Warning that already carries one. An empty Failure or Warning becomes an
 * Outcome of kind NONE.
 */
#include "python/src/outcome.h"

#include <cstdarg>
#include <cstdio>

namespace {

// "step" and "badOutput" give mdx:step:badOutput.
std::string identifier_of(const char* command, const char* mnemonic)
{
    return std::string("mdx:") + command + ":" + mnemonic;
}

}  // namespace

Outcome error(const char* command, const char* mnemonic, const char* format, ...)
{
    // A longer message is cut to 511 characters and its terminator.
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    return Outcome{Outcome::ERROR, identifier_of(command, mnemonic), message};
}

Outcome warning(const char* command, const char* mnemonic, const char* text)
{
    return Outcome{Outcome::WARNING, identifier_of(command, mnemonic), text};
}

Outcome outcome_of(const Failure& failure)
{
    if (!failure) {
        return Outcome{};
    }
    return Outcome{Outcome::ERROR, failure.identifier, failure.message};
}

Outcome of_wrong_type(Outcome outcome)
{
    outcome.wrong_type = true;
    return outcome;
}

Outcome outcome_of(const Warning& warning)
{
    if (!warning) {
        return Outcome{};
    }
    std::string text = warning.text;
    // Drops one line end at most; the empty test must come first, as back() needs a character.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return Outcome{Outcome::WARNING, warning.identifier, text};
}
