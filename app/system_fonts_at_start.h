#pragma once

namespace elements {
class Window;
}

// When the game takes in the machine's installed fonts (assets/system_fonts.h): not before the
// first screen is painted, and always before an error box is shown. A fontconfig that fails
// then is reported in neither place: the fonts stay out.

namespace startup {

// Holds the installed fonts back. Call before the QApplication is created.
void holdBackSystemFonts();

// Takes the installed fonts in right after the first paint of `first`, the first screen shown.
void takeInSystemFontsAfterFirstPaint(elements::Window& first);

} // namespace startup
