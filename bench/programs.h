#pragma once

#include <span>
#include <string>
#include <vector>

namespace bench {

// A program a benchmark starts, with the name its figures are printed under.
struct LabelledProgram {
    std::string label;
    std::string path;
};

// Reads "LABEL=PROGRAM" arguments. Throws std::invalid_argument for one
// without "=".
std::vector<LabelledProgram> labelledPrograms(std::span<char* const> arguments);

} // namespace bench
