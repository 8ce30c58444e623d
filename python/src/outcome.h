// What a command of the Python module says besides its result: nothing, a
// warning after which it goes on, or an error that ends it. Identifiers are
// those of the plug-ins, mdx:<command>:<mnemonic>, and messages name the
// argument, what was expected and what came.
#pragma once

#include <string>

#include "commands/failure.h"

struct Outcome {
    enum Kind { NONE, WARNING, ERROR };
    Kind kind = NONE;
    std::string identifier;
    std::string message;
    bool wrong_type = false;  // an error about the value's type, not its value: also a TypeError

    bool is_error() const { return kind == ERROR; }
};

// An error with identifier mdx:<command>:<mnemonic> and a printf-style message.
Outcome error(const char* command, const char* mnemonic, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A warning with identifier mdx:<command>:<mnemonic>.
Outcome warning(const char* command, const char* mnemonic, const char* text);

// The outcome of a failure or a warning of the commands' shared rules. A
// warning's closing line end, which only keeps the host from adding where it
// was raised, is dropped.
Outcome outcome_of(const Failure& failure);
Outcome outcome_of(const Warning& warning);

// The same error, marked as one about the value's type.
Outcome of_wrong_type(Outcome outcome);
