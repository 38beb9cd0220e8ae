#pragma once

// The name the desktop knows the game by: the .desktop file, the AppStream
// metainfo and the icon in the hicolor theme all carry it.
inline constexpr const char* desktopFileId = "io.github.mirelunda.Mirelunda";
