// Opening and looping the music file: what plays, what stays silent, and that
// nothing named "muzika.wav" can make the game wait.

#include "screens/music/wave_stream.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Writes a ramp so that every frame is different and a loop seam can be
// checked sample by sample. Written as floats in -0.5..0.5, the way sound
// editors hand them to libsndfile, whatever the file's own format.
QString writeSound(const QString& path, int format, int sampleRate, int channels, int frames) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.toLocal8Bit().constData(), SFM_WRITE, &info);
    if (file == nullptr)
        qFatal("cannot write %s: %s", qPrintable(path), sf_strerror(nullptr));
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>((i * 97) % 128) / 128.0f - 0.5f;
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Bytes this process has read through system calls so far.
qint64 bytesReadByThisProcess() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/io");
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    qFatal("no rchar in /proc/self/io");
}

std::vector<short> readFrames(music::WaveStream& stream, std::size_t frames) {
    std::vector<short> samples(frames * static_cast<std::size_t>(stream.channelCount()));
    const std::size_t got = stream.readFrames(samples.data(), frames);
    samples.resize(got * static_cast<std::size_t>(stream.channelCount()));
    return samples;
}

} // namespace

class WaveStreamTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void playableFormats_data();
    void playableFormats();
    void loopsSeamlessly();
    void openingReadsOnlyTheStart_data();
    void openingReadsOnlyTheStart();
    void silentFiles_data();
    void silentFiles();
    void neverBlocksOnAFifo();
    void deviceBehindALinkIsRefused();

private:
    QTemporaryDir dir_;
};

void WaveStreamTest::playableFormats_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::newRow("8-bit mono") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 22050 << 1;
    QTest::newRow("16-bit stereo 44.1 kHz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2;
    QTest::newRow("24-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 48000 << 2;
    QTest::newRow("float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 44100 << 2;
    QTest::newRow("8 kHz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 8000 << 1;
}

void WaveStreamTest::playableFormats() {
    QFETCH(int, format);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    const QString path =
        writeSound(dir_.filePath(QTest::currentDataTag()), format, sampleRate, channels, 500);
    const auto stream = music::WaveStream::open(path);
    QVERIFY(stream);
    QCOMPARE(stream->sampleRate(), sampleRate);
    QCOMPARE(stream->channelCount(), channels);
    QCOMPARE(stream->frameCount(), std::int64_t{500});
    // Every format comes out as audible 16-bit sound, not as silence.
    const auto samples = readFrames(*stream, 500);
    const auto loudest = std::max_element(
        samples.begin(), samples.end(), [](short a, short b) { return std::abs(a) < std::abs(b); });
    QVERIFY2(std::abs(*loudest) > 3000, qPrintable(QString("loudest sample %1").arg(*loudest)));
}

// Start opens the file on the user-interface thread: a teacher's long
// recording must not be read whole there before the first sound.
void WaveStreamTest::openingReadsOnlyTheStart_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("16-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    QTest::newRow("float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    QTest::newRow("FLAC") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
}

void WaveStreamTest::openingReadsOnlyTheStart() {
    QFETCH(int, format);
    constexpr int oneMinute = 60 * 44100;
    const QString path =
        writeSound(dir_.filePath(QTest::currentDataTag()), format, 44100, 2, oneMinute);
    const qint64 size = QFileInfo(path).size();
    QVERIFY2(size > 2'000'000, qPrintable(QString("only %1 bytes").arg(size)));
    const qint64 before = bytesReadByThisProcess();
    const auto stream = music::WaveStream::open(path);
    const qint64 read = bytesReadByThisProcess() - before;
    QVERIFY(stream);
    QVERIFY2(read < qint64{256} * 1024,
             qPrintable(QString("%1 of the file's %2 bytes read to open it").arg(read).arg(size)));
    // And it still plays at its own level: the ramp's loudest sample is
    // -0.5 of full scale.
    const auto samples = readFrames(*stream, 1000);
    QCOMPARE(*std::min_element(samples.begin(), samples.end()), short(-16384));
}

void WaveStreamTest::loopsSeamlessly() {
    const int frames = 1000;
    const QString path =
        writeSound(dir_.filePath("loop.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, frames);
    const auto stream = music::WaveStream::open(path);
    QVERIFY(stream);
    // Read in odd-sized blocks across three ends of the file.
    std::vector<short> played;
    while (played.size() < std::size_t(3 * frames * 2) + 14) {
        const auto block = readFrames(*stream, 333);
        QCOMPARE(block.size(), std::size_t{666});
        played.insert(played.end(), block.begin(), block.end());
    }
    const std::size_t period = static_cast<std::size_t>(frames) * 2; // samples in one pass
    for (std::size_t i = 0; i < played.size(); ++i)
        QCOMPARE(played[i], played[i % period]);
    QVERIFY(played[period] == played[0] && played[period - 1] != played[0]);
}

void WaveStreamTest::silentFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray header("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00"
                      "\x44\xac\x00\x00\x10\xb1\x02\x00\x04\x00\x10\x00"
                      "data\x00\x00\x00\x00",
                      44);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only, no frames") << header;
    QTest::newRow("header cut short") << header.left(20);
    QTest::newRow("text") << QByteArray("Dies ist keine Musik.\n");
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    QTest::newRow("random bytes") << noise;
}

void WaveStreamTest::silentFiles() {
    QFETCH(QByteArray, bytes);
    const QString path = dir_.filePath(QString("bad-%1.wav").arg(QTest::currentDataTag()));
    writeBytes(path, bytes);
    QVERIFY(!music::WaveStream::open(path));
}

void WaveStreamTest::neverBlocksOnAFifo() {
    const QString path = dir_.filePath("fifo.wav");
    QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    // A blocking open would wait here for a writer until the test times out.
    QVERIFY(!music::WaveStream::open(path));
    QVERIFY(!music::WaveStream::open(dir_.path())); // a directory
    QVERIFY(!music::WaveStream::open(dir_.filePath("missing.wav")));
}

void WaveStreamTest::deviceBehindALinkIsRefused() {
    const QString path = dir_.filePath("zero.wav");
    QCOMPARE(::symlink("/dev/zero", path.toLocal8Bit().constData()), 0);
    QVERIFY(!music::WaveStream::open(path));
}

QTEST_APPLESS_MAIN(WaveStreamTest)
#include "wave_stream_test.moc"
