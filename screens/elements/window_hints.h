#pragma once

class QWindow;

namespace elements {

// Asks the window manager to leave a window that is not yet shown out of the
// taskbar and the pager. Only the X11 platform has such hints; elsewhere
// this does nothing.
void keepOutOfTaskbar(QWindow& window);

} // namespace elements
