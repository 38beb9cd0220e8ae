#pragma once

#include "screens/music/music_output.h"

#include <memory>

namespace music {

// Plays one sound file in an endless loop through the sound server
// (PulseAudio, or PipeWire's PulseAudio service), on a main loop thread of
// libpulse's own. libpulse and libsndfile are loaded by the first play():
// where either, a sound server or the file is missing, the game is silent.
class MusicPlayer final : public MusicOutput {
public:
    MusicPlayer();
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Returns once the connection to the sound server is under way: the
    // game never waits for the server. A server that turns out to be missing
    // or goes away later ends the music quietly (see isPlaying()).
    bool play(const QString& path) override;

    // Closes the stream and the connection and ends the main loop's thread;
    // returns when nothing of the music runs any more.
    void stop() override;

    // Whether the music was started and neither the server nor the stream
    // has failed since.
    bool isPlaying() const override;

private:
    class Session;
    std::unique_ptr<Session> session_;
};

} // namespace music
