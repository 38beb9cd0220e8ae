#pragma once

#include <vector>

namespace bench {

// Monotonic time stamps in nanoseconds, in the order they were taken.
using Stamps = std::vector<long long>;

// Prints the ticks from `start` to `end`, the smallest and largest gap
// between neighbouring ticks in that span (the gap reaching over `start`
// included) and how many gaps lie outside interval +/- tolerance.
void printTicks(const char* name, const Stamps& stamps, long long start, long long end,
                double intervalMs, double toleranceMs);

} // namespace bench
