// What a window asks of Windows beyond Qt's flags: nothing. A window with an
// owner (the backdrop, for every other screen) stays out of the taskbar by
// itself, and no system fills a window's pixels for the program.

#include "screens/elements/window_hints.h"

namespace elements {

void keepOutOfTaskbar(QWindow&) {}

bool letServerFill(QWindow&, QColor) {
    return false;
}

} // namespace elements
