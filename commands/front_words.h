// How a front names what it drives and the calls that start and end a run,
// so that a message tells its user what to call in the user's own terms:
// the plug-ins say "module" and "mdx_begin", the Python module "model" and
// "begin".
#pragma once

struct FrontWords {
    const char* module;
    const char* begin;
    const char* finish;
};
