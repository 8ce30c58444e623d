#include "models/population/lanes/lane_path.h"

#include <cstdlib>
#include <cstring>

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

constexpr LanePath WIDEST_FIRST[] = {LanePath::avx512, LanePath::avx2, LanePath::scalar};

LanePath chosen_path()
{
    const char* asked = std::getenv("MDX_LANES");
    for (const LanePath path : WIDEST_FIRST) {
        if (asked != nullptr && std::strcmp(asked, lane_path_name(path)) == 0 && lane_path_runs(path)) {
            return path;
        }
    }
    for (const LanePath path : WIDEST_FIRST) {
        if (lane_path_runs(path)) {
            return path;
        }
    }
    return LanePath::scalar;
}

}  // namespace

LanePath best_lane_path()
{
    static const LanePath path = chosen_path();
    return path;
}
