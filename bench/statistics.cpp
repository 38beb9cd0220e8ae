/*
 * Reduces samples to their median, extremes and count, and prints these as one line. Sorting works
 * on a by-value copy, so the caller's order survives.
 */
#include "bench/statistics.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench {

Summary summarise(std::vector<double> samples) {
    if (samples.empty())
        throw std::invalid_argument("no samples to summarise");
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    // An even count averages the middle two: 1, 2, 4, 9 gives 3.
    const double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, samples.front(), samples.back(), n};
}

void printSummary(const std::string& label, const Summary& summary) {
    std::printf("%.*s median=%.1f min=%.1f max=%.1f n=%zu\n", static_cast<int>(label.size()),
                label.data(), summary.median, summary.min, summary.max, summary.count);
}

} // namespace bench
