#include "screens/music/music_player.h"

#include "screens/music/sound_libraries.h"
#include "screens/music/wave_stream.h"

#include <algorithm>
#include <atomic>

namespace music {

// One file playing: the main loop, the connection to the server and the
// stream, fed from the file. Everything after start() happens in libpulse's
// callbacks on the main loop's thread, which hold the loop's lock while they
// run; the destructor takes the same lock before it touches anything.
class MusicPlayer::Session {
public:
    Session(const PulseFunctions& pulse, std::unique_ptr<WaveStream> wave)
        : pa_(pulse), wave_(std::move(wave)) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Connects to the server and starts the loop; the stream is opened once
    // the connection is ready.
    bool start();
    bool failed() const { return failed_; }

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void feed(pa_stream* stream, std::size_t bytes, void* self);
    std::size_t writeBlock(pa_stream* stream, std::size_t& wanted, std::size_t frameBytes);
    bool openStream();

    const PulseFunctions& pa_;
    std::unique_ptr<WaveStream> wave_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<bool> failed_ = false;
};

bool MusicPlayer::Session::start() {
    loop_ = pa_.pa_threaded_mainloop_new();
    if (loop_ == nullptr)
        return false;
    context_ = pa_.pa_context_new(pa_.pa_threaded_mainloop_get_api(loop_), "Mirelunda");
    if (context_ == nullptr)
        return false;
    pa_.pa_context_set_state_callback(context_, &Session::contextChanged, this);
    // The game never starts a sound server of its own: without one it is
    // silent. The loop's thread does not run yet, so no lock is needed here.
    return pa_.pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
           pa_.pa_threaded_mainloop_start(loop_) >= 0;
}

MusicPlayer::Session::~Session() {
    if (loop_ == nullptr)
        return;
    // Callbacks may run on the loop's thread until it has ended, so the
    // stream and the connection are closed under the loop's lock, and the
    // loop is stopped without it (stopping waits for the thread to end).
    pa_.pa_threaded_mainloop_lock(loop_);
    if (stream_ != nullptr) {
        pa_.pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_.pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_.pa_stream_disconnect(stream_);
        pa_.pa_stream_unref(stream_);
    }
    if (context_ != nullptr) {
        pa_.pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_.pa_context_disconnect(context_);
        pa_.pa_context_unref(context_);
    }
    pa_.pa_threaded_mainloop_unlock(loop_);
    pa_.pa_threaded_mainloop_stop(loop_);
    pa_.pa_threaded_mainloop_free(loop_);
    // wave_ goes after this: no callback can read it any more.
}

void MusicPlayer::Session::contextChanged(pa_context* context, void* self) {
    auto& session = *static_cast<Session*>(self);
    switch (session.pa_.pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        if (!session.openStream())
            session.failed_ = true;
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        session.failed_ = true;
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
    pa_.pa_stream_set_state_callback(stream_, &Session::streamChanged, this);
    pa_.pa_stream_set_write_callback(stream_, &Session::feed, this);
    const pa_buffer_attr buffer = bufferFor(format);
    return pa_.pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr,
                                          nullptr) >= 0;
}

void MusicPlayer::Session::streamChanged(pa_stream* stream, void* self) {
    auto& session = *static_cast<Session*>(self);
    const pa_stream_state_t state = session.pa_.pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        session.failed_ = true;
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
    auto session = std::make_unique<Session>(*pulse, std::move(wave));
    if (!session->start())
        return false;
    session_ = std::move(session);
    return true;
}

void MusicPlayer::stop() {
    session_.reset();
}

bool MusicPlayer::isPlaying() const {
    return session_ && !session_->failed();
}

} // namespace music
