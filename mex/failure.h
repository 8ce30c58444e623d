// Raising a command's failures and warnings in the host, once the command's
// scope has closed (see commands/failure.h).
#pragma once

#include "commands/failure.h"

// Raises the failure as the host's error; returns only when there is none.
void raise_if_failed(const Failure& failure);

// Prints the warning, when there is one; the command goes on.
void warn(const Warning& warning);
