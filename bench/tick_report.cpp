/*
 * Finds the ticks between two moments by binary search, which needs the stamps in ascending order,
 * and measures the gaps between neighbours.
 */
#include "bench/tick_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

void printTicks(const char* name, const Stamps& stamps, long long start, long long end,
                double intervalMs, double toleranceMs) {
    const auto first = std::lower_bound(stamps.begin(), stamps.end(), start);
    const auto last = std::upper_bound(stamps.begin(), stamps.end(), end);
    double minGap = 1e9, maxGap = 0;
    int outside = 0;
    // Starts one tick early if there is one: stamps at 100, 300 and 500 ms with start 250 count
    // two ticks but also two gaps, 200 ms each.
    for (auto it = (first == stamps.begin() ? first : first - 1); it + 1 < last; ++it) {
        const double gap = static_cast<double>(*(it + 1) - *it) / 1e6;
        minGap = std::min(minGap, gap);
        maxGap = std::max(maxGap, gap);
        if (std::abs(gap - intervalMs) > toleranceMs)
            ++outside;
    }
    std::printf("timing %s_ticks=%td %s_min_interval_ms=%.2f %s_max_interval_ms=%.2f "
                "%s_intervals_outside=%d\n",
                name, last - first, name, minGap, name, maxGap, name, outside);
}

} // namespace bench
