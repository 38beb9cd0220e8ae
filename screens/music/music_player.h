#pragma once

#include "screens/music/music_output.h"

#include <memory>

namespace music {

// Plays one sound file in an endless loop through the sound server
// (PulseAudio, or PipeWire's PulseAudio service), on a main loop thread of
// libpulse's own. libpulse and libsndfile are loaded by the first play():
// where either or the file is missing, the game is silent. A sound server
// that is missing, or goes away, is looked for again every second and a half
// until the player stops: the music starts once it is there.
class MusicPlayer final : public MusicOutput {
public:
    MusicPlayer();
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Returns once the connection to the sound server is under way: the
    // game never waits for the server. Returns false where the file or a
    // sound library is missing.
    bool play(const QString& path) override;

    // Closes the stream and the connection and ends the main loop's thread;
    // returns when nothing of the music runs any more.
    void stop() override;

    // Whether the music was started and not given up on: it plays, or waits
    // for the sound server. A file that cannot be opened again after the
    // server came back, or that the server refuses, ends it.
    bool isPlaying() const override;

private:
    class Session;
    std::unique_ptr<Session> session_;
};

} // namespace music
