// The Python module's words for what it drives and for its run methods.
#pragma once

#include "commands/front_words.h"

constexpr FrontWords PYTHON_WORDS{"model", "begin", "finish"};
