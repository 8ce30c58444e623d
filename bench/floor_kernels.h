// The floors the generators' lanes are judged against, written once for
// every lane width `L` with the lanes' own operations: the least a kernel
// of K fibres over the shared rates must do per sample, with no spike ever.
// Included by one file per width (floors_<width>.cpp): the templates have
// internal linkage, so no width's copy stands in for another's.
#pragma once

#include <cstdint>

namespace {

// K chains of the Poisson rule: subtract the rate from what is left,
// unless it reaches that; then start again (over rates far below the
// threshold: never). Returns the restarts.
template <class L, int K>
int64_t chains_floor(const double* rates, int64_t count, double threshold)
{
    using Value = typename L::Value;
    Value left[K / L::WIDTH];
    for (Value& chain : left) {
        chain = L::broadcast(threshold);
    }
    int64_t restarts = 0;
    for (int64_t sample = 0; sample < count; ++sample) {
        const Value rate = L::broadcast(rates[sample]);
        auto reached = L::not_greater(left[0], rate);
        for (int g = 1; g < K / L::WIDTH; ++g) {
            reached = L::either(reached, L::not_greater(left[g], rate));
        }
        if (L::any(reached)) {
            ++restarts;
            for (Value& chain : left) {
                chain = L::broadcast(threshold);
            }
            continue;
        }
        for (Value& chain : left) {
            chain = L::sub(chain, rate);
        }
    }
    return restarts;
}

// K live lanes of the refractory rule: both recovery terms decay, the rate
// scaled by what they leave is taken from the threshold, the time since
// the spike grows by a sample; a reached threshold starts its lane again.
// Returns the restarts and the lanes' times.
template <class L, int K>
double refractory_floor(const double* rates, int64_t count, double threshold, double fast_decay,
                        double slow_decay, double sample_period)
{
    using Value = typename L::Value;
    constexpr int GROUPS = K / L::WIDTH;
    const Value one = L::broadcast(1.0);
    const Value zero = L::broadcast(0.0);
    const Value fast_factor = L::broadcast(fast_decay);
    const Value slow_factor = L::broadcast(slow_decay);
    const Value period = L::broadcast(sample_period);
    Value left[GROUPS], fast[GROUPS], slow[GROUPS], age[GROUPS];
    for (int g = 0; g < GROUPS; ++g) {
        left[g] = L::broadcast(threshold);
        fast[g] = slow[g] = L::broadcast(0.5);
        age[g] = zero;
    }
    int64_t restarts = 0;
    for (int64_t sample = 0; sample < count; ++sample) {
        const Value rate = L::broadcast(rates[sample]);
        auto reached = L::not_greater(left[0], zero);
        for (int g = 0; g < GROUPS; ++g) {
            fast[g] = L::mul(fast[g], fast_factor);
            slow[g] = L::mul(slow[g], slow_factor);
            left[g] = L::sub(left[g], L::mul(rate, L::sub(L::sub(one, fast[g]), slow[g])));
            age[g] = L::add(age[g], period);
            reached = L::either(reached, L::not_greater(left[g], zero));
        }
        if (L::any(reached)) {
            ++restarts;
            for (Value& chain : left) {
                chain = L::broadcast(threshold);
            }
        }
    }
    double ages[L::WIDTH];
    double total = static_cast<double>(restarts);
    for (const Value& time : age) {
        L::store(ages, time);
        for (const double lane : ages) {
            total += lane;
        }
    }
    return total;
}

// The floors of one width for K = 16, 32 and 64 lanes.
template <class L>
struct WidthFloors {
    static int64_t chains(int lanes, const double* rates, int64_t count, double threshold)
    {
        return lanes == 16 ? chains_floor<L, 16>(rates, count, threshold)
             : lanes == 32 ? chains_floor<L, 32>(rates, count, threshold)
                           : chains_floor<L, 64>(rates, count, threshold);
    }
    static double refractory(int lanes, const double* rates, int64_t count, double threshold, double fast_decay,
                             double slow_decay, double sample_period)
    {
        return lanes == 16 ? refractory_floor<L, 16>(rates, count, threshold, fast_decay, slow_decay, sample_period)
             : lanes == 32 ? refractory_floor<L, 32>(rates, count, threshold, fast_decay, slow_decay, sample_period)
                           : refractory_floor<L, 64>(rates, count, threshold, fast_decay, slow_decay, sample_period);
    }
};

}  // namespace
