// The fixture's one plug-in: it links every file, so that each is built.
#include "mex.h"

int plain_model();
int laned_model();
int laned_avx2();
int laned_avx512();
int sourced_model();
int sourced_scalar();
int sourced_avx2();
int sourced_avx512();
int chooser();
extern "C" int mdx_fixture_runtime();

void mexFunction(int, mxArray* outputs[], int, const mxArray*[])
{
    outputs[0] = mxCreateDoubleScalar(plain_model() + laned_model() + laned_avx2() + laned_avx512() + sourced_model() +
                                      sourced_scalar() + sourced_avx2() + sourced_avx512() + chooser() +
                                      mdx_fixture_runtime());
}
