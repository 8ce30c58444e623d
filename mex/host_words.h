// The plug-ins' words for what they drive and for their run commands.
#pragma once

#include "commands/front_words.h"

constexpr FrontWords HOST_WORDS{"module", "mdx_begin", "mdx_finish"};
