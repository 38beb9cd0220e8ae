#pragma once

#include <QString>

namespace music {

// Where the game sends its music at Start. The game plays through the sound
// server (MusicPlayer); tests give the screens an output that records what it
// was asked to do, so that the music can be checked without a sound server.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;

    // Starts looping the sound file at `path`; returns whether it could be
    // started. Anything that keeps the music from playing leaves the game
    // silent and is never reported.
    virtual bool play(const QString& path) = 0;

    // Ends the music, if any.
    virtual void stop() = 0;

    virtual bool isPlaying() const = 0;

protected:
    MusicOutput() = default;
    MusicOutput(const MusicOutput&) = default;
    MusicOutput& operator=(const MusicOutput&) = default;
};

// Plays nothing: for tools and benchmarks that show the screens without
// sound.
class Silence : public MusicOutput {
public:
    bool play(const QString&) override { return false; }
    void stop() override {}
    bool isPlaying() const override { return false; }
};

} // namespace music
