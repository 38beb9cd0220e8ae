#pragma once

#include "screens/music/music_output.h"

#include <memory>

namespace music {

// Plays one wave file in an endless loop through Windows' own sound call
// (winmm's PlaySound, looping and asynchronous), as the game first did on
// Windows. The call is made on a thread of the player's own, never on the
// caller's: opening a file on a slow network share may take long, and the
// screens must not wait for it. A missing or unplayable file is silence.
class SystemSoundPlayer final : public MusicOutput {
public:
    SystemSoundPlayer();
    // Stops the music. Should the system still be opening the file, the
    // player does not wait for it: the sound is stopped as soon as it starts.
    ~SystemSoundPlayer() override;
    SystemSoundPlayer(const SystemSoundPlayer&) = delete;
    SystemSoundPlayer& operator=(const SystemSoundPlayer&) = delete;

    // Hands the file to the player's thread and returns at once; true unless
    // the path is empty. Whether the system could play it is known later
    // (isPlaying).
    bool play(const QString& path) override;

    // Ends the music; returns at once.
    void stop() override;

    // Whether the music was asked for and not stopped, and the system has not
    // refused the file.
    bool isPlaying() const override;

    // How the system's sound call is made: a test replaces it to see what
    // the player asks for, and when, without a sound device. Returns the
    // call's result. A null path stops the sound.
    using SoundCall = bool (*)(const wchar_t* path);
    static bool systemSoundCall(const wchar_t* path);

    // A test seam: the player with another sound call.
    explicit SystemSoundPlayer(SoundCall call);

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

} // namespace music
