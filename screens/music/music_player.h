#pragma once

#include "screens/music/wave_stream.h"

#include <QObject>

#include <memory>

class QAudioSink;

namespace music {

// Plays one sound file in an endless loop on the default sound output.
// Anything that keeps the music from playing (no file, a bad file, no sound
// card or sound server) leaves the game silent and is never reported.
class MusicPlayer : public QObject {
public:
    explicit MusicPlayer(QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Starts looping the file; returns whether playback could be started.
    bool play(const QString& path);

    // Stops the output. The process must still end through
    // exitSkippingLibraryTeardown(): see there why.
    void stop();

    bool isPlaying() const;

private:
    std::unique_ptr<WaveStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace music
