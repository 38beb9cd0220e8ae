// Windows lists its installed fonts to Qt without fontconfig, and a process
// cannot be shown only some of them: the fonts are never held back, and the
// screens' texts keep to the built-in fonts through the families they ask for
// (elements::toQFont).

#include "assets/system_fonts.h"

namespace assets {

void holdBackSystemFonts() {}

void takeInSystemFonts() {}

bool systemFontsHeldBack() {
    return false;
}

} // namespace assets
