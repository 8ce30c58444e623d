/*
 * Finds which equal-width bin holds a time and how many bins cover a span; count_bins relies on
 * bin_of, so both treat edges alike.
 */
#include "analyses/bins.h"

#include <algorithm>
#include <cmath>

namespace {

// The distance from |x| to the next larger double.
double spacing_at(double x)
{
    const double magnitude = std::fabs(x);
    return std::nextafter(magnitude, INFINITY) - magnitude;
}

}  // namespace

double bin_of(double time, double width, bool* on_edge)
{
    // For 0.3 and 0.1 the nearest edge is 3 * 0.1, one unit off, so the bin is 4, not 3.
    const double nearest = std::round(time / width);
    const double edge = nearest * width;
    *on_edge = std::fabs(time - edge) <= 4 * spacing_at(edge);
    return *on_edge ? nearest + 1 : std::floor(time / width) + 1;
}

double bin_of(double time, double width)
{
    bool on_edge = false;
    return bin_of(time, width, &on_edge);
}

Failure count_bins(const char* command, double span, double width, int64_t* bins)
{
    bool on_edge = false;
    const double covering = std::max(1.0, bin_of(span, width, &on_edge) - (on_edge ? 1 : 0));
    // Compared as a double, because a huge or infinite quotient could not be converted to int64_t.
    if (!(covering <= MOST_BINS)) {
        return fail(command, "tooManyBins",
                    "%.0f bins of %g s over %g s: at most %.0f bins can be held (wider bins or a shorter span "
                    "expected)",
                    covering, width, span, MOST_BINS);
    }
    *bins = static_cast<int64_t>(covering);
    return Failure{};
}
