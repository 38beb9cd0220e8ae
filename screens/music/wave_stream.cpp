#include "screens/music/wave_stream.h"

#include "screens/music/sound_libraries.h"

#include <algorithm>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace music {

namespace {

constexpr int maxChannels = 8;
constexpr int minSampleRate = 1000;
constexpr int maxSampleRate = 384000;

// O_NONBLOCK keeps open() from waiting for a writer when the name is a FIFO;
// the file type is then checked on the descriptor itself, so nothing can swap
// the file between the check and the read.
int openRegularFile(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool playable(const SF_INFO& info) {
    return info.frames > 0 && info.channels >= 1 && info.channels <= maxChannels &&
           info.samplerate >= minSampleRate && info.samplerate <= maxSampleRate;
}

} // namespace

std::unique_ptr<WaveStream> WaveStream::open(const QString& path) {
    const int fd = openRegularFile(path);
    if (fd < 0)
        return nullptr;
    // Loaded only once there is a file to read.
    const SndfileFunctions* library = sndfile();
    SF_INFO info{};
    SNDFILE* file =
        library != nullptr ? library->sf_open_fd(fd, SFM_READ, &info, SF_FALSE) : nullptr;
    if (file == nullptr || !playable(info)) {
        if (file != nullptr)
            library->sf_close(file);
        ::close(fd);
        return nullptr;
    }
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    const bool floatingPoint = encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
    return std::unique_ptr<WaveStream>(new WaveStream(*library, fd, file, info.samplerate,
                                                      info.channels, info.frames, floatingPoint));
}

WaveStream::WaveStream(const SndfileFunctions& library, int fd, sf_private_tag* file,
                       int sampleRate, int channelCount, std::int64_t frameCount,
                       bool floatingPoint)
    : library_(library), fd_(fd), file_(file), sampleRate_(sampleRate), channelCount_(channelCount),
      frameCount_(frameCount), floatingPoint_(floatingPoint) {}

WaveStream::~WaveStream() {
    library_.sf_close(file_);
    ::close(fd_);
}

std::size_t WaveStream::readFrames(std::int16_t* samples, std::size_t frames) {
    const auto wanted = static_cast<sf_count_t>(frames);
    sf_count_t done = 0;
    bool rewound = false;
    while (done < wanted) {
        const sf_count_t got = readSome(samples + done * channelCount_, wanted - done);
        if (got > 0) {
            done += got;
            rewound = false;
            continue;
        }
        // At the end (or at a part that cannot be read): start again. A file
        // that yields nothing even from its start is given up on, not spun on.
        if (rewound || library_.sf_seek(file_, 0, SEEK_SET) < 0)
            break;
        rewound = true;
    }
    return static_cast<std::size_t>(done);
}

std::int64_t WaveStream::readSome(std::int16_t* samples, std::int64_t frames) {
    if (!floatingPoint_)
        return library_.sf_readf_short(file_, samples, frames);
    floatSamples_.resize(static_cast<std::size_t>(frames * channelCount_));
    const sf_count_t got = library_.sf_readf_float(file_, floatSamples_.data(), frames);
    // Full scale is -1..1; anything beyond is clipped, as a player would.
    for (sf_count_t i = 0; i < got * channelCount_; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(
            std::clamp(floatSamples_[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f));
    return got;
}

} // namespace music
