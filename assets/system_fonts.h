#pragma once

// Fontconfig lists every font installed on the machine, and Qt reads that whole list the first
// time a text is laid out: the more fonts a desktop has, the later the first screen appears.
// The game's screens need none of them, only the embedded fonts (assets/fonts.h). So the game
// starts with the system's fonts held back and takes them in once its first screen is painted,
// for what does need them: characters the embedded fonts lack, and the error box, which is drawn
// in the desktop's own font.

namespace assets {

// Makes fontconfig show the process the system's rules (hinting, antialiasing, aliases) but no
// installed font. Call before the QGuiApplication is created, while fontconfig is unused. Should
// fontconfig refuse, nothing is held back.
void holdBackSystemFonts();

// Gives the process the installed fonts and makes Qt read them anew, the embedded ones still
// first: no installed font of a family the screens use (assets::ownFamilies) is taken in, so the
// screens keep their look. Call once the QGuiApplication exists; later calls, and calls without
// holdBackSystemFonts() before, do nothing. Should fontconfig fail to read its configuration or
// the installed fonts, they stay out for the rest of the run, whenever that is found: the screens
// never need them, and only the error box's text then falls back to the embedded fonts. Throws
// std::runtime_error only if an embedded font cannot be loaded again.
void takeInSystemFonts();

// Whether the installed fonts are held back at this moment.
bool systemFontsHeldBack();

} // namespace assets
