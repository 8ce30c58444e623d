/*
 * Groups rates by equal level and gives each group's mean, standard error and size. Sorting
 * indices instead of the values leaves the input untouched and lets every rate be mapped back to
 * its group, after which one pass sums the rates and a second sums the squared deviations from the
 * finished means.
 */
#include "analyses/rate_level.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "commands/argument.h"

Failure rate_level(const double* level, int64_t level_count, const double* rate, int64_t rate_count,
                   RateLevel* result)
{
    // The counts must agree first, since the loops below read rate with indices that run up to
    // level_count.
    if (level_count != rate_count) {
        return refuse_argument("rate_level", "badArgument", Argument{2, "rate"},
                               "%lld values, one per level, expected, got %lld", static_cast<long long>(level_count),
                               static_cast<long long>(rate_count));
    }
    std::vector<int64_t> order(static_cast<std::size_t>(level_count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [level](int64_t a, int64_t b) { return level[a] < level[b]; });

    // Each rate's group, in the order of the input, so that every sum runs
    // over the rates in the order they came.
    std::vector<std::size_t> group(order.size());
    *result = RateLevel{};
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Levels are grouped only when exactly equal. Levels 20, 10, 20 sort as indices 1, 0, 2,
        // giving levels 10, 20 and groups 1, 0, 1.
        if (k == 0 || level[order[k]] != result->levels.back()) {
            result->levels.push_back(level[order[k]]);
        }
        group[static_cast<std::size_t>(order[k])] = result->levels.size() - 1;
    }
    const std::size_t levels = result->levels.size();
    result->mean_rate.assign(levels, 0.0);
    result->count.assign(levels, 0.0);
    result->sem.assign(levels, 0.0);
    for (std::size_t k = 0; k < group.size(); ++k) {
        result->mean_rate[group[k]] += rate[k];
        result->count[group[k]] += 1;
    }
    for (std::size_t g = 0; g < levels; ++g) {
        result->mean_rate[g] /= result->count[g];
    }
    std::vector<double> squares(levels, 0.0);
    for (std::size_t k = 0; k < group.size(); ++k) {
        const double deviation = rate[k] - result->mean_rate[group[k]];
        squares[group[k]] += deviation * deviation;
    }
    for (std::size_t g = 0; g < levels; ++g) {
        // A single rate keeps the 0 assigned above instead of dividing 0 by 0. Rates 2 and 4 give
        // sqrt(2 / 1) / sqrt(2) = 1.
        if (result->count[g] > 1) {
            result->sem[g] = std::sqrt(squares[g] / (result->count[g] - 1)) / std::sqrt(result->count[g]);
        }
    }
    return Failure{};
}
