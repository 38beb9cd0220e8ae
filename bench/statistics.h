#pragma once

#include <string>
#include <vector>

namespace bench {

struct Summary {
    double median = 0;
    double min = 0;
    double max = 0;
    std::size_t count = 0;
};

// Median, smallest and largest of the samples. Throws std::invalid_argument
// for no samples.
Summary summarise(std::vector<double> samples);

// One line: "<label> median=.. min=.. max=.. n=..".
void printSummary(const std::string& label, const Summary& summary);

} // namespace bench
