// Windows' own sound call, for SystemSoundPlayer.

#include "screens/music/system_sound_player.h"

#include <windows.h>

#include <mmsystem.h>

namespace music {

// Looping and asynchronous, as the game first played its music. Without
// SND_NODEFAULT the system would ring its default sound, over and over, for
// a file that is missing or that it cannot play: the game is silent then.
// The wide form of the call takes any folder name the player's system does.
bool SystemSoundPlayer::systemSoundCall(const wchar_t* path) {
    if (path == nullptr)
        return PlaySoundW(nullptr, nullptr, 0) != FALSE;
    return PlaySoundW(path, nullptr, SND_FILENAME | SND_LOOP | SND_ASYNC | SND_NODEFAULT) != FALSE;
}

SystemSoundPlayer::SystemSoundPlayer() : SystemSoundPlayer(&systemSoundCall) {}

} // namespace music
