#include "screens/music/music_player.h"

#include "screens/music/sound_libraries.h"
#include "screens/music/wave_stream.h"

#include <algorithm>
#include <atomic>

#include <sys/time.h>

namespace music {

namespace {

// How long a lost or missing sound server is left alone before the next try.
// A try costs a connection attempt (a socket that is refused at once); the
// music comes back at most this long after the server does.
constexpr long retryMicroseconds = 1'500'000;

} // namespace

// One file playing for as long as the game runs: the main loop, the
// connection to the server and the stream, fed from the file. A connection
// that fails or ends is let go and tried again a little later, so the music
// comes back when the server restarts or starts late. Everything after
// start() happens in libpulse's callbacks on the main loop's thread, which
// hold the loop's lock while they run; the destructor takes the same lock
// before it touches anything.
class MusicPlayer::Session {
public:
    Session(const PulseFunctions& pulse, QString path, std::unique_ptr<WaveStream> wave)
        : pa_(pulse), path_(std::move(path)), wave_(std::move(wave)) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the loop and the first try to reach the server; the stream is
    // opened once the connection is ready. A server that is not there yet is
    // waited for.
    bool start();
    bool gaveUp() const { return gaveUp_; }

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void feed(pa_stream* stream, std::size_t bytes, void* self);
    static void retryDue(pa_mainloop_api* api, pa_time_event* event, const timeval* when,
                         void* self);
    void connect();
    void closeConnection();
    void connectionLost();
    void giveUp();
    bool openStream();
    std::size_t writeBlock(pa_stream* stream, std::size_t& wanted, std::size_t frameBytes);

    const PulseFunctions& pa_;
    const QString path_;
    // The file of the current try: the one opened at Start for the first,
    // the file as it is then for every later one.
    std::unique_ptr<WaveStream> wave_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* retry_ = nullptr;
    bool streamWasReady_ = false;
    std::atomic<bool> gaveUp_ = false;
};

bool MusicPlayer::Session::start() {
    loop_ = pa_.pa_threaded_mainloop_new();
    if (loop_ == nullptr)
        return false;
    api_ = pa_.pa_threaded_mainloop_get_api(loop_);
    // The loop's thread does not run yet, so no lock is needed here.
    connect();
    return pa_.pa_threaded_mainloop_start(loop_) >= 0;
}

MusicPlayer::Session::~Session() {
    if (loop_ == nullptr)
        return;
    // Callbacks may run on the loop's thread until it has ended, so the
    // stream, the connection and a pending retry are let go under the loop's
    // lock, and the loop is stopped without it (stopping waits for the thread
    // to end).
    pa_.pa_threaded_mainloop_lock(loop_);
    if (retry_ != nullptr)
        api_->time_free(retry_);
    retry_ = nullptr;
    closeConnection();
    pa_.pa_threaded_mainloop_unlock(loop_);
    pa_.pa_threaded_mainloop_stop(loop_);
    pa_.pa_threaded_mainloop_free(loop_);
    // wave_ goes after this: no callback can read it any more.
}

// The game never starts a sound server of its own: without one it stays
// silent and looks again later.
void MusicPlayer::Session::connect() {
    context_ = pa_.pa_context_new(api_, "Mirelunda");
    if (context_ == nullptr)
        return connectionLost();
    pa_.pa_context_set_state_callback(context_, &Session::contextChanged, this);
    if (pa_.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        connectionLost();
}

// The callbacks go first, so that letting go reports nothing back.
void MusicPlayer::Session::closeConnection() {
    if (stream_ != nullptr) {
        pa_.pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_.pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_.pa_stream_disconnect(stream_);
        pa_.pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_ != nullptr) {
        pa_.pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_.pa_context_disconnect(context_);
        pa_.pa_context_unref(context_);
        context_ = nullptr;
    }
}

// The server went away, or is not there yet. The dead connection is let go
// when the retry is due, not inside libpulse's own callback about it.
void MusicPlayer::Session::connectionLost() {
    if (retry_ != nullptr || gaveUp_)
        return;
    timeval when{};
    ::gettimeofday(&when, nullptr);
    when.tv_sec += retryMicroseconds / 1'000'000;
    when.tv_usec += retryMicroseconds % 1'000'000;
    if (when.tv_usec >= 1'000'000) {
        when.tv_sec += 1;
        when.tv_usec -= 1'000'000;
    }
    retry_ = api_->time_new(api_, &when, &Session::retryDue, this);
}

void MusicPlayer::Session::retryDue(pa_mainloop_api* api, pa_time_event* event, const timeval*,
                                    void* self) {
    auto& session = *static_cast<Session*>(self);
    api->time_free(event);
    session.retry_ = nullptr;
    session.closeConnection();
    // Each try reads the file as it is now: removed or replaced in between,
    // it is handled as at Start.
    session.wave_.reset();
    session.connect();
}

// The file cannot be played: silence for the rest of the game, as when it
// is missing at Start.
void MusicPlayer::Session::giveUp() {
    gaveUp_ = true;
    closeConnection();
}

void MusicPlayer::Session::contextChanged(pa_context* context, void* self) {
    auto& session = *static_cast<Session*>(self);
    switch (session.pa_.pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (!session.wave_)
            session.wave_ = WaveStream::open(session.path_);
        if (!session.wave_ || !session.openStream())
            session.giveUp();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        session.connectionLost();
        break;
    default:
        break;
    }
}

namespace {

// Half a second of sound in the server's buffer. The server's own default is
// two seconds, which it asks for a piece at a time and starts playing only
// once it has them all: the music would begin about two seconds after Start.
// Half a second starts at once and is still far more than the file, read
// straight from the disk cache, ever needs to keep up.
pa_buffer_attr bufferFor(const pa_sample_spec& format) {
    constexpr std::uint32_t serverDefault = static_cast<std::uint32_t>(-1);
    const std::uint32_t frameBytes = sizeof(std::int16_t) * format.channels;
    const std::uint32_t halfSecond = format.rate / 2 * frameBytes;
    return {.maxlength = serverDefault,
            .tlength = halfSecond,
            .prebuf = serverDefault, // as much as tlength
            .minreq = serverDefault,
            .fragsize = serverDefault};
}

} // namespace

bool MusicPlayer::Session::openStream() {
    const pa_sample_spec format{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(wave_->sampleRate()),
                                static_cast<std::uint8_t>(wave_->channelCount())};
    // Wave files order their channels as WAVEFORMATEXTENSIBLE does.
    pa_channel_map channels{};
    pa_.pa_channel_map_init_extend(&channels, format.channels, PA_CHANNEL_MAP_WAVEEX);
    stream_ = pa_.pa_stream_new(context_, "Music", &format, &channels);
    if (stream_ == nullptr)
        return false;
    streamWasReady_ = false;
    pa_.pa_stream_set_state_callback(stream_, &Session::streamChanged, this);
    pa_.pa_stream_set_write_callback(stream_, &Session::feed, this);
    const pa_buffer_attr buffer = bufferFor(format);
    return pa_.pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr,
                                          nullptr) >= 0;
}

// A stream the server refuses while the connection is fine is a file it
// cannot play; one that ends later (its sink gone, the server going down) is
// tried again like a lost connection.
void MusicPlayer::Session::streamChanged(pa_stream* stream, void* self) {
    auto& session = *static_cast<Session*>(self);
    switch (session.pa_.pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        session.streamWasReady_ = true;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        if (session.streamWasReady_ ||
            session.pa_.pa_context_get_state(session.context_) != PA_CONTEXT_READY)
            session.connectionLost();
        else
            session.giveUp();
        break;
    default:
        break;
    }
}

// The server asks for more sound, and is given all it asks for: it sends no
// new request until it has played some, and a stream plays only once its
// first request is met. libpulse hands out at most one memory block (64 KiB
// here) per pa_stream_begin_write, while the first request holds a quarter
// of a second, so a fast stream (96 kHz stereo, 5.1) needs several blocks;
// one block alone left it silent for ever.
void MusicPlayer::Session::feed(pa_stream* stream, std::size_t bytes, void* self) {
    auto& session = *static_cast<Session*>(self);
    const std::size_t frameBytes = sizeof(std::int16_t) * session.wave_->channelCount();
    while (bytes >= frameBytes && session.writeBlock(stream, bytes, frameBytes) > 0) {
    }
}

// Reads one block from the file straight into the server's buffer; returns
// the bytes written and counts them off `wanted`.
std::size_t MusicPlayer::Session::writeBlock(pa_stream* stream, std::size_t& wanted,
                                             std::size_t frameBytes) {
    void* buffer = nullptr;
    std::size_t bytes = wanted;
    if (pa_.pa_stream_begin_write(stream, &buffer, &bytes) < 0 || buffer == nullptr)
        return 0;
    const std::size_t frames =
        wave_->readFrames(static_cast<std::int16_t*>(buffer), std::min(bytes, wanted) / frameBytes);
    if (frames == 0) {
        pa_.pa_stream_cancel_write(stream);
        return 0;
    }
    const std::size_t written = frames * frameBytes;
    if (pa_.pa_stream_write(stream, buffer, written, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return 0;
    wanted -= written;
    return written;
}

MusicPlayer::MusicPlayer() = default;

MusicPlayer::~MusicPlayer() {
    stop();
}

bool MusicPlayer::play(const QString& path) {
    stop();
    // The file first: without one, no sound library is loaded at all.
    std::unique_ptr<WaveStream> wave = WaveStream::open(path);
    const PulseFunctions* pulse = wave ? music::pulse() : nullptr;
    if (pulse == nullptr)
        return false;
    auto session = std::make_unique<Session>(*pulse, path, std::move(wave));
    if (!session->start())
        return false;
    session_ = std::move(session);
    return true;
}

void MusicPlayer::stop() {
    session_.reset();
}

bool MusicPlayer::isPlaying() const {
    return session_ && !session_->gaveUp();
}

} // namespace music
