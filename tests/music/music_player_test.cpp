// A whole music session against a real sound server: the stream opens on
// libpulse's own thread, is fed from the file there, is heard, and falls
// silent once stop() returns. Run through music_session.sh, which makes the
// tone and records the null sink's monitor into a file this test reads.

#include "screens/music/music_player.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr qint64 frameBytes = 4;                     // 16-bit stereo, as recorded
constexpr qint64 tenthOfASecond = 4410 * frameBytes; // at 44.1 kHz

// What the recorder has written so far, in whole frames.
QByteArray recorded() {
    QFile file(qEnvironmentVariable("MUSIC_HEARD"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    bytes.truncate(bytes.size() / frameBytes * frameBytes);
    return bytes;
}

// The loudest sample of the recording from byte `from` on.
int loudestSince(const QByteArray& recording, qint64 from) {
    int peak = 0;
    for (qint64 at = std::max<qint64>(from, 0); at + 1 < recording.size(); at += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, recording.constData() + at, sizeof sample);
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
};

void MusicPlayerTest::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("MUSIC_TONE") && qEnvironmentVariableIsSet("MUSIC_HEARD"),
             "run this through tests/music/music_session.sh");
    QTRY_VERIFY2(!recorded().isEmpty(), "the recorder writes nothing");
}

void MusicPlayerTest::playsUntilStopped() {
    const qint64 before = recorded().size();
    QVERIFY2(loudestSince(recorded(), 0) < 100, "the sink was not silent before the music");

    music::MusicPlayer player;
    QVERIFY(player.play(qEnvironmentVariable("MUSIC_TONE")));
    // The tone is at 0.4 of full scale.
    QTRY_VERIFY_WITH_TIMEOUT(loudestSince(recorded(), before) > 3000, 10000);
    QVERIFY(player.isPlaying());

    player.stop();
    QVERIFY(!player.isPlaying());
    // What the server had buffered still plays; then the sink falls silent.
    const qint64 stopped = recorded().size();
    const auto silentTail = [stopped] {
        const QByteArray recording = recorded();
        return recording.size() >= stopped + tenthOfASecond &&
               loudestSince(recording, recording.size() - tenthOfASecond) < 100;
    };
    QTRY_VERIFY_WITH_TIMEOUT(silentTail(), 10000);
}

QTEST_GUILESS_MAIN(MusicPlayerTest)
#include "music_player_test.moc"
