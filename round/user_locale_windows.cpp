#include "round/score_text.h"

#include <string>
#include <windows.h>

namespace rules {

namespace {

// The C++ library of MinGW knows the classic locale alone, so the person's
// separators are asked of Windows, as its own programs ask for them.
class SystemNumbers : public std::numpunct<char> {
public:
    SystemNumbers(char decimalPoint, char thousandsSeparator)
        : decimalPoint_(decimalPoint), thousandsSeparator_(thousandsSeparator) {}

protected:
    char do_decimal_point() const override { return decimalPoint_; }
    char do_thousands_sep() const override { return thousandsSeparator_; }
    // Groups of three where the separator can be read at all.
    std::string do_grouping() const override { return thousandsSeparator_ ? "\3" : ""; }

private:
    char decimalPoint_;
    char thousandsSeparator_;
};

// A separator from the user's settings as one character of the score's text,
// or none where it is not one plain character (a narrow space, say).
char separator(LCTYPE which) {
    wchar_t text[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, which, text, 8);
    if (length != 2 || text[0] <= L' ' || text[0] > L'~')
        return 0;
    return static_cast<char>(text[0]);
}

} // namespace

const std::locale& userLocale() {
    static const std::locale locale = [] {
        const char decimalPoint = separator(LOCALE_SDECIMAL);
        if (decimalPoint == 0)
            return std::locale::classic();
        char thousands = separator(LOCALE_STHOUSAND);
        if (thousands == decimalPoint)
            thousands = 0;
        return std::locale(std::locale::classic(), new SystemNumbers(decimalPoint, thousands));
    }();
    return locale;
}

} // namespace rules
