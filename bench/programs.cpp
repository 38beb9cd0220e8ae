/*
 * Splits command words into label and path pairs, kept in the order given.
 */
#include "bench/programs.h"

#include <stdexcept>

namespace bench {

std::vector<LabelledProgram> labelledPrograms(std::span<char* const> arguments) {
    std::vector<LabelledProgram> programs;
    for (const char* argument : arguments) {
        const std::string text = argument;
        // The first "=" splits, so "a=/x=y" gives label "a" and path "/x=y".
        const auto eq = text.find('=');
        if (eq == std::string::npos)
            throw std::invalid_argument("expected LABEL=PROGRAM, got " + text);
        programs.push_back({text.substr(0, eq), text.substr(eq + 1)});
    }
    return programs;
}

} // namespace bench
