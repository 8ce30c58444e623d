// A model's namespace lies inside the project's own, so that a model may be
// named like a standard function: the faces of models called clock, div and
// time compile beside <ctime> and <cstdlib>, whose names stay usable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "models/model_face.h"

MDX_MODEL_FACE(clock)
MDX_MODEL_FACE(div)
MDX_MODEL_FACE(time)

namespace {

TEST(ModelNames, AModelMayBeNamedLikeAStandardFunction)
{
    EXPECT_GT(time(nullptr), 0);
    EXPECT_EQ(div(7, 2).quot, 3);
    EXPECT_GE(clock(), 0);
}

}  // namespace
