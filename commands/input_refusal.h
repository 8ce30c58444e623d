// What a command says when a model's input check does not pass its input:
// one mapping from verdicts to refusals for every command that steps a
// model, each in its own terms. A verdict the mapping does not know is an
// error of its own, never taken for another.
#pragma once

#include "commands/argument.h"
#include "commands/front_words.h"
#include "module/input_check.h"

struct InputTerms {
    const char* command;
    Argument argument;          // where the input stands
    const char* train_end;      // what ends a train: "a negative value", "-1"
    const char* finite_values;  // what must be finite: "finite values", "finite spike times"
    const char* at_element;     // before the index of a value: "at element", "at"
};

// Nothing for INPUT_OK; else the refusal, quoting `data`, the input the
// check read, where the verdict points into it.
Failure refuse_input(const InputTerms& terms, const FrontWords& words, const InputVerdict& verdict,
                     const double* data);
