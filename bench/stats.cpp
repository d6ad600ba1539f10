/*
 * Sorts a copy of the samples and reads the median and the 10th and 90th percentiles from it.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>

namespace
{
// Linear interpolation between the closest ranks.
double quantile(const std::vector<double> &sorted, double q)
{
    if (sorted.empty())
        return 0;
    // For 10, 20, 30, 40 and q 0.9, pos is 2.7, giving 30 + 10 * 0.7 = 37.
    const double pos = q * double(sorted.size() - 1);
    const size_t lo = size_t(std::floor(pos));
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - double(lo));
}
} // namespace

Spread spreadOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    Spread s;
    s.n = int(samples.size());
    s.median = quantile(samples, 0.5);
    s.p10 = quantile(samples, 0.1);
    s.p90 = quantile(samples, 0.9);
    return s;
}
