#pragma once

#include <functional>
#include <vector>

namespace elements {
class Window;
}

// When the game takes in the machine's installed fonts (assets/system_fonts.h): not before the
// first screen is painted, and always before an error box is shown. A fontconfig that fails
// then is reported in neither place: the fonts stay out.

namespace startup {

// Holds the installed fonts back. Call before the QApplication is created.
void holdBackSystemFonts();

// The windows that exist at a moment: their fonts are made again once the installed ones are in.
using WindowsNow = std::function<std::vector<elements::Window*>()>;

// Takes the installed fonts in right after the first paint of `first`, the first screen shown,
// and makes the fonts of `windows` again.
void takeInSystemFontsAfterFirstPaint(elements::Window& first, WindowsNow windows);

} // namespace startup
