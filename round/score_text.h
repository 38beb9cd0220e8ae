#pragma once

#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rules {

// The score has no variable of its own: it is the text of the game screen's
// score label. A catch reads that text, adds the points and writes it back.

class ScoreTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number format of the person's own locale, or the classic one when the
// environment names a locale this machine does not have.
const std::locale& userLocale();

// Reads the score text, first in the given locale, then with '.' as the
// decimal separator. Throws ScoreTextError when neither reading is a number.
double readScore(std::string_view text, const std::locale& locale = userLocale());

// Writes a score as the game shows it: "-30", "0" (never "-0"), "125"; no
// grouping, no decimal separator, whatever the locale says.
std::string writeScore(double value);

// Reads the text, adds the points (negative to take points away) and returns
// the new text.
std::string applyPoints(std::string_view text, int points,
                        const std::locale& locale = userLocale());

} // namespace rules
