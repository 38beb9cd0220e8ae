#pragma once

#include "screens/music/music_output.h"
#include "screens/music/wave_stream.h"

#include <QObject>

#include <memory>

class QAudioSink;

namespace music {

// Plays one sound file in an endless loop on the default sound output.
// Anything that keeps the music from playing (no file, a bad file, no sound
// card or sound server) leaves the game silent and is never reported.
class MusicPlayer final : public QObject, public MusicOutput {
    Q_OBJECT

public:
    explicit MusicPlayer(QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Starts looping the file; returns whether playback could be started.
    bool play(const QString& path) override;

    // Stops the output. The process must still end through
    // exitSkippingLibraryTeardown(): see there why.
    void stop() override;

    bool isPlaying() const override;

private:
    std::unique_ptr<WaveStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace music
