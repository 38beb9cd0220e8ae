/*
 * Builds the locale from the environment on the first call and hands later callers that same
 * object.
 */
#include "round/score_text.h"

#include <stdexcept>

namespace rules {

const std::locale& userLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

} // namespace rules
