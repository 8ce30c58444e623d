/*
 * Picks the lane width populations run on. The first call of lane_setting reads MDX_LANES, matches
 * it against the path names, and keeps the outcome for the life of the process; best_lane_path
 * then just reads it.
 */
#include "models/population/lanes/lane_path.h"

#include <cctype>
#include <cstdlib>
#include <string>

const char* lane_path_name(LanePath path)
{
    switch (path) {
    case LanePath::scalar:
        return "scalar";
    case LanePath::avx2:
        return "avx2";
    case LanePath::avx512:
        return "avx512";
    }
    return "scalar";
}

// GCC's and Clang's run-time check of AVX-512F also asks the system
// (XGETBV) whether it saves the wide registers.
bool lane_path_runs(LanePath path)
{
    switch (path) {
    case LanePath::scalar:
        return true;
    case LanePath::avx2:
#if defined(MDX_AVX2_LANES)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case LanePath::avx512:
#if defined(MDX_AVX512_LANES)
        return __builtin_cpu_supports("avx512f");
#else
        return false;
#endif
    }
    return false;
}

namespace {

bool same_ignoring_case(const char* text, const char* name)
{
    for (; *text != '\0' && *name != '\0'; ++text, ++name) {
        // Only the text is lowered, so path names must be lower case.
        if (std::tolower(static_cast<unsigned char>(*text)) != *name) {
            return false;
        }
    }
    // Equal only if both ended together: "avx" against "avx2" stops at the terminator against '2'
    // and fails.
    return *text == *name;
}

LaneSetting read_setting()
{
    static std::string asked;
    const char* variable = std::getenv("MDX_LANES");
    if (variable != nullptr) {
        // Copied because a later change to the environment may overwrite what getenv returned; the
        // static string keeps the pointer in LaneSetting valid.
        asked = variable;
    }
    return LaneSetting{choose_lane_path(variable), variable != nullptr ? asked.c_str() : nullptr};
}

}  // namespace

LaneChoice choose_lane_path(const char* asked, bool (*runs)(LanePath))
{
    const bool requested = asked != nullptr && *asked != '\0';
    for (const LanePath path : WIDEST_FIRST) {
        if (requested && same_ignoring_case(asked, lane_path_name(path)) && runs(path)) {
            return LaneChoice{path, true};
        }
    }
    // Reached without a request or when it could not be met, and only the latter clears honoured:
    // "avx512" on an AVX2-only processor gives avx2 and false.
    for (const LanePath path : WIDEST_FIRST) {
        if (runs(path)) {
            return LaneChoice{path, !requested};
        }
    }
    return LaneChoice{LanePath::scalar, !requested};
}

const LaneSetting& lane_setting()
{
    static const LaneSetting setting = read_setting();
    return setting;
}

LanePath best_lane_path()
{
    return lane_setting().choice.path;
}
