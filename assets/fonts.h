#pragma once

// The screens ask for the Windows families "Comic Sans MS", "Arial" and "Cir Arial", which
// most Linux machines lack. The game carries open look-alikes and maps the names onto them.

namespace assets {

// Loads the embedded fonts and, for each family the screens ask for that is not installed,
// makes Qt use the embedded look-alike instead. Call once, after the QGuiApplication exists
// and before the first window is created. Throws std::runtime_error if an embedded font
// cannot be loaded.
void registerFonts();

} // namespace assets
