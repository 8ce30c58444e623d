// The routines and the table entry of the model, as every model shows them.
#pragma once

#include "models/model_face.h"

MDX_MODEL_FACE(refgen)
