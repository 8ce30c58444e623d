// The refractory generator as fibres of a population.
#pragma once

#include "models/population/fibre_face.h"

MDX_FIBRE_FACE(refgen)
