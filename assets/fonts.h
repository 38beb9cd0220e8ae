#pragma once

#include <QStringList>

// The screens ask for the Windows families "Comic Sans MS", "Arial" and "Cir Arial", which
// most Linux machines lack. The game carries open look-alikes and always draws its texts with
// them, so that the screens look the same on every machine, whatever fonts it has.

namespace assets {

// Loads the embedded fonts and makes Qt use the look-alikes for the families the screens ask
// for. Call after the QGuiApplication exists and before the first window is created. Throws
// std::runtime_error if an embedded font cannot be loaded.
void registerFonts();

// Every family the screens' texts come in: the asked ones and their look-alikes. An installed
// font of one of these names must not stand in for the embedded files.
QStringList ownFamilies();

} // namespace assets
