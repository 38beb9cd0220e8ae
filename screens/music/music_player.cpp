#include "screens/music/music_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace music {

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent) {}

MusicPlayer::~MusicPlayer() {
    stop();
}

bool MusicPlayer::play(const QString& path) {
    stop();
    std::unique_ptr<WaveStream> stream = WaveStream::open(path);
    if (!stream)
        return false;

    QAudioFormat format;
    format.setSampleRate(stream->sampleRate());
    format.setChannelCount(stream->channelCount());
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(format))
        return false;

    stream_ = std::move(stream);
    sink_ = std::make_unique<QAudioSink>(output, format);
    sink_->start(stream_.get());
    return sink_->error() == QAudio::NoError;
}

void MusicPlayer::stop() {
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    stream_.reset();
}

bool MusicPlayer::isPlaying() const {
    return sink_ && sink_->state() != QAudio::StoppedState;
}

} // namespace music
