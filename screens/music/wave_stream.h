#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace music {

struct SndfileFunctions;

// A sound file read block by block as 16-bit samples, starting again at its
// beginning whenever it ends, so the sound output can pull it for ever
// without the whole file ever being decoded into memory.
class WaveStream {
public:
    ~WaveStream();
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    // Opens the file if it is a regular, readable sound file with at least one
    // frame; returns nothing for anything else (missing, a directory, a FIFO or
    // device, not a sound file, empty) and where libsndfile cannot be loaded.
    // Never blocks on the file.
    static std::unique_ptr<WaveStream> open(const QString& path);

    int sampleRate() const { return sampleRate_; }
    int channelCount() const { return channelCount_; }
    std::int64_t frameCount() const { return frameCount_; }

    // Fills `samples` with up to `frames` frames of interleaved samples,
    // going on from the file's start at its end. Returns the frames written:
    // fewer only when the file yields nothing even from its start.
    std::size_t readFrames(std::int16_t* samples, std::size_t frames);

private:
    WaveStream(const SndfileFunctions& library, int fd, sf_private_tag* file, int sampleRate,
               int channelCount, std::int64_t frameCount, bool floatingPoint);
    std::int64_t readSome(std::int16_t* samples, std::int64_t frames);

    const SndfileFunctions& library_;
    int fd_;
    sf_private_tag* file_;
    int sampleRate_;
    int channelCount_;
    std::int64_t frameCount_;
    // Floating-point sound is read as such and converted here: asked for
    // 16-bit samples, libsndfile would scale it by the file's peak, which it
    // finds by reading the whole file first.
    bool floatingPoint_;
    std::vector<float> floatSamples_;
};

} // namespace music
