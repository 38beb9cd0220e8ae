#pragma once

#include <QColor>

class QWindow;

namespace elements {

// Asks the window manager to leave a window that is not yet shown out of the
// taskbar and the pager. Only the X11 platform has such hints; elsewhere
// this does nothing.
void keepOutOfTaskbar(QWindow& window);

// Has the X server fill the window with `colour` wherever it is uncovered,
// so that the program keeps no pixels for it and never paints it. Only for
// a window whose pixels are all that colour, before it is shown. Returns
// false where that cannot be done (not X11, or a screen whose pixels are
// not plain red, green and blue); the program must then paint it itself.
bool letServerFill(QWindow& window, QColor colour);

} // namespace elements
