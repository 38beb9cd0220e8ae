// A whole music session against a real sound server: the stream opens on
// libpulse's own thread, is fed from the file there, is heard, and is gone
// once stop() returns. Run under tests/support/with-pulse.sh, whose null sink
// "nul" records through its monitor what was played.

#include "screens/music/music_player.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The output of a quick sound server tool, or an empty text if it failed.
QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

int playbackStreams() {
    return int(toolOutput("pactl", {"list", "short", "sink-inputs"})
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
}

// The loudest 16-bit sample in raw recorded sound.
int loudest(const QByteArray& raw) {
    int peak = 0;
    for (qsizetype at = 0; at + 1 < raw.size(); at += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, raw.constData() + at, sizeof sample);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

} // namespace

class MusicPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsUntilStopped();

private:
    QTemporaryDir dir_;
};

void MusicPlayerTest::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"),
             "run this under tests/support/with-pulse.sh");
    QVERIFY(dir_.isValid());
}

void MusicPlayerTest::playsUntilStopped() {
    // Half a second of a 440 Hz tone at 0.4 of full scale, looped by the player.
    const QString tone = dir_.filePath("tone.wav");
    QCOMPARE(QProcess::execute("python3", {MIRELUNDA_MAKE_TONE, tone, "0.5"}), 0);
    QProcess recorder;
    recorder.start(
        "parec", {"-d", "nul.monitor", "--raw", "--format=s16le", "--rate=44100", "--channels=2"});
    QVERIFY(recorder.waitForStarted());
    QByteArray heard;
    const auto loudestHeard = [&] {
        heard += recorder.readAllStandardOutput();
        return loudest(heard);
    };

    music::MusicPlayer player;
    QVERIFY(player.play(tone));
    QTRY_VERIFY_WITH_TIMEOUT(loudestHeard() > 3000, 10000);
    QVERIFY(player.isPlaying());
    QCOMPARE(playbackStreams(), 1);

    player.stop();
    QVERIFY(!player.isPlaying());
    // The server forgets the stream once it has read the player's goodbye.
    QTRY_COMPARE(playbackStreams(), 0);
    recorder.kill();
    recorder.waitForFinished();
}

QTEST_GUILESS_MAIN(MusicPlayerTest)
#include "music_player_test.moc"
