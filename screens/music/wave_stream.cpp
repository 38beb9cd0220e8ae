#include "screens/music/wave_stream.h"

#include <sndfile.h>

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
    struct stat status {};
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
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file == nullptr || !playable(info)) {
        if (file != nullptr)
            sf_close(file);
        ::close(fd);
        return nullptr;
    }
    // Floating-point files read as 16-bit come out silent unless libsndfile
    // scales them to the file's own peak.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    std::unique_ptr<WaveStream> stream(
        new WaveStream(fd, file, info.samplerate, info.channels, info.frames));
    stream->QIODevice::open(QIODevice::ReadOnly);
    return stream;
}

WaveStream::WaveStream(int fd, sf_private_tag* file, int sampleRate, int channelCount,
                       qint64 frameCount)
    : fd_(fd), file_(file), sampleRate_(sampleRate), channelCount_(channelCount),
      frameCount_(frameCount) {}

WaveStream::~WaveStream() {
    sf_close(file_);
    ::close(fd_);
}

qint64 WaveStream::bytesAvailable() const {
    // An endless stream: there is always more to read.
    return QIODevice::bytesAvailable() + (qint64{1} << 20);
}

qint64 WaveStream::readData(char* data, qint64 maxSize) {
    const qint64 frameBytes = qint64{2} * channelCount_;
    qint64 wanted = maxSize / frameBytes;
    qint64 done = 0;
    bool rewound = false;
    while (done < wanted) {
        const sf_count_t got = sf_readf_short(
            file_, reinterpret_cast<short*>(data + done * frameBytes), wanted - done);
        if (got > 0) {
            done += got;
            rewound = false;
            continue;
        }
        // At the end (or at a part that cannot be read): start again. A file
        // that yields nothing even from its start is given up on, not spun on.
        if (rewound || sf_seek(file_, 0, SEEK_SET) < 0)
            break;
        rewound = true;
    }
    return done * frameBytes;
}

qint64 WaveStream::writeData(const char*, qint64) {
    return -1;
}

} // namespace music
