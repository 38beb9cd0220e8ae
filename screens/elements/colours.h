#pragma once

#include <QColor>

namespace elements::colours {

// The named colours the screens use, as plain RGB.
inline constexpr QColor maroon{128, 0, 0};
inline constexpr QColor yellow{255, 255, 0};
inline constexpr QColor gray{128, 128, 128};
inline constexpr QColor navy{0, 0, 128};
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor white{255, 255, 255};
// The dark reddish fill behind the title, result and backdrop screens
// (written 2828100 in the old blue-green-red colour notation).
inline constexpr QColor darkFill{68, 39, 43};

} // namespace elements::colours
