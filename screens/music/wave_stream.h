#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

struct sf_private_tag;

namespace music {

// A sound file read block by block as 16-bit samples, starting again at its
// beginning whenever it ends, so the sound card can pull it for ever without
// the whole file ever being decoded into memory.
class WaveStream : public QIODevice {
    Q_OBJECT

public:
    ~WaveStream() override;

    // Opens the file if it is a regular, readable sound file with at least one
    // frame; returns nothing for anything else (missing, a directory, a FIFO or
    // device, not a sound file, empty). Never blocks on the file.
    static std::unique_ptr<WaveStream> open(const QString& path);

    int sampleRate() const { return sampleRate_; }
    int channelCount() const { return channelCount_; }
    qint64 frameCount() const { return frameCount_; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    WaveStream(int fd, sf_private_tag* file, int sampleRate, int channelCount, qint64 frameCount);

    int fd_;
    sf_private_tag* file_;
    int sampleRate_;
    int channelCount_;
    qint64 frameCount_;
};

} // namespace music
