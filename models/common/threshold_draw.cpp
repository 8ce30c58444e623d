/*
 * Fills the logarithm table once, during static initialization, so initializers in other files
 * must not count on its values being there yet.
 */
#include "models/common/threshold_draw.h"

namespace {

std::array<double, RANDOM_INTEGER_MAX + 1> every_negative_log_uniform()
{
    std::array<double, RANDOM_INTEGER_MAX + 1> table{};
    for (int32_t r = 0; r <= RANDOM_INTEGER_MAX; ++r) {
        table[static_cast<std::size_t>(r)] = negative_log_uniform(r);
    }
    return table;
}

}  // namespace

const std::array<double, RANDOM_INTEGER_MAX + 1> NEGATIVE_LOG_UNIFORMS = every_negative_log_uniform();
