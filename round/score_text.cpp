/*
 * Keeps the score as text: each change parses the text to a double, adds the points and writes it
 * back. Reading follows the given locale, while writing never uses one.
 */
#include "round/score_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace rules {

namespace {

bool readWithLocale(std::string_view text, const std::locale& locale, double& value) {
    std::istringstream in{std::string(text)};
    in.imbue(locale);
    in >> value;
    // Trailing blanks pass, but "20x" fails because the stream isn't at its end.
    return !in.fail() && (in >> std::ws).eof();
}

bool readPlain(std::string_view text, double& value) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc{} && ptr == end;
}

} // namespace

double readScore(std::string_view text, const std::locale& locale) {
    double value = 0;
    // The locale's reading wins: with dot grouping by threes, "1.500" is 1500, not 1.5.
    if (readWithLocale(text, locale, value) || readPlain(text, value))
        return value;
    throw ScoreTextError("The score \"" + std::string(text) + "\" is not a number");
}

// Negative zero also becomes "0".
std::string writeScore(double value) {
    // Every score a round can reach is a whole number far below 10^15, so it is
    // written as plain digits; general format with 15 digits covers the rest.
    if (value == 0)
        return "0";
    if (std::abs(value) < 1e15 && std::trunc(value) == value)
        return std::to_string(static_cast<long long>(value));
    // Fifteen digits with sign, point and exponent fit in 32 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    return std::string(buffer.data(), result.ptr);
}

// "20" with -30 gives "-10"; unreadable text throws ScoreTextError.
std::string applyPoints(std::string_view text, int points, const std::locale& locale) {
    return writeScore(readScore(text, locale) + points);
}

} // namespace rules
