// The host's MEX interface. Included through here so that the gateway,
// mexFunction, keeps default visibility while everything else is hidden.
#pragma once

#pragma GCC visibility push(default)
#include <mex.h>
#pragma GCC visibility pop
