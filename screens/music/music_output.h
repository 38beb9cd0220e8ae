#pragma once

#include <QString>

namespace music {

// Where the game's music goes: the sound output, or a test's stand-in.
// Anything that keeps the music from playing leaves the game silent and is
// never reported.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;

    // Starts looping the file; returns whether it plays.
    virtual bool play(const QString& path) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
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
