/* Stand-in for MATLAB's c_mexapi_version.c, which matlab_add_mex adds to
 * every plug-in: the export by which MATLAB learns the API a plug-in uses. */
#include "mex.h"

__attribute__((visibility("default"))) void mexfilerequiredapiversion(unsigned int* built_by_release,
                                                                      unsigned int* target_api_version)
{
    *built_by_release = 0x2024a;
    *target_api_version = 0x08000000;
}
