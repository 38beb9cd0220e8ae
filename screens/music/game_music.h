#pragma once

// The music output the game plays through on each system: on Windows the
// system's own sound call, elsewhere the sound server.

#ifdef _WIN32
#include "screens/music/system_sound_player.h"
namespace music {
using GameMusic = SystemSoundPlayer;
}
#else
#include "screens/music/music_player.h"
namespace music {
using GameMusic = MusicPlayer;
}
#endif
