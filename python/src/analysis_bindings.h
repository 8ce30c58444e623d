// The analyses of spike trains in spiking_elements._core, over the same
// host-free layer as the analysis plug-in: _train_rate and so on, called by
// spiking_elements.analyses, which checks the Python arguments and gives
// these functions float64 arrays only.
#pragma once

#include <pybind11/pybind11.h>

void bind_analyses(pybind11::module_& module);
