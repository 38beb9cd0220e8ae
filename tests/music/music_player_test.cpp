// A whole music session against a real sound server: the stream opens on
// libpulse's own thread, is fed from the file there, is heard, and falls
// silent once stop() returns; a server that restarts or comes late is heard
// again, and a player waiting for its server stops at once. Run through
// music_session.sh, which makes the tone, records the null sink's monitor into
// a file this test reads and stops and starts the server when asked.

#include "screens/music/music_player.h"

#include <QElapsedTimer>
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

// Asks music_session.sh to "stop", "start" or "restart" the sound server and
// waits until it is done.
bool serverDone(const char* request) {
    const QString control = qEnvironmentVariable("MUSIC_SERVER_CONTROL");
    QFile file(control);
    if (!file.open(QIODevice::WriteOnly) || file.write(request) < 0)
        return false;
    file.close();
    QElapsedTimer waited;
    waited.start();
    while (QFile::exists(control) && waited.elapsed() < 15000)
        QTest::qWait(50);
    return !QFile::exists(control);
}

// The tone is at 0.4 of full scale.
bool heardSince(qint64 from) {
    return loudestSince(recorded(), from) > 3000;
}

} // namespace

class MusicPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsUntilStopped();
    void comesBackAfterTheServerRestarts();
    void startsWithALateServer();
    void stopsAtOnceWhileWaitingForTheServer();
};

void MusicPlayerTest::initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("MUSIC_TONE") && qEnvironmentVariableIsSet("MUSIC_HEARD") &&
                 qEnvironmentVariableIsSet("MUSIC_SERVER_CONTROL"),
             "run this through tests/music/music_session.sh");
    QTRY_VERIFY2(!recorded().isEmpty(), "the recorder writes nothing");
}

void MusicPlayerTest::playsUntilStopped() {
    const qint64 before = recorded().size();
    QVERIFY2(loudestSince(recorded(), 0) < 100, "the sink was not silent before the music");

    music::MusicPlayer player;
    QVERIFY(player.play(qEnvironmentVariable("MUSIC_TONE")));
    QTRY_VERIFY_WITH_TIMEOUT(heardSince(before), 10000);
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

// The server goes away under a playing stream and comes back at the same
// place: the player connects again by itself.
void MusicPlayerTest::comesBackAfterTheServerRestarts() {
    music::MusicPlayer player;
    QVERIFY(player.play(qEnvironmentVariable("MUSIC_TONE")));
    const qint64 started = recorded().size();
    QTRY_VERIFY_WITH_TIMEOUT(heardSince(started), 10000);

    QVERIFY2(serverDone("restart"), "the sound server was not restarted");
    const qint64 restarted = recorded().size();
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(heardSince(restarted), 10000);
}

// No server at all when the music starts: the player waits for one.
void MusicPlayerTest::startsWithALateServer() {
    QVERIFY2(serverDone("stop"), "the sound server was not stopped");
    music::MusicPlayer player;
    QVERIFY(player.play(qEnvironmentVariable("MUSIC_TONE")));
    QVERIFY(player.isPlaying());
    // Long enough for a try to fail and the next to be waited for.
    QTest::qWait(2000);

    QVERIFY2(serverDone("start"), "the sound server was not started");
    const qint64 arrived = recorded().size();
    QTRY_VERIFY_WITH_TIMEOUT(heardSince(arrived), 10000);
}

// stop() with a try pending, and with one just made: nothing of the player
// runs afterwards (the sanitizer builds run this too), and nothing is heard.
void MusicPlayerTest::stopsAtOnceWhileWaitingForTheServer() {
    QVERIFY2(serverDone("stop"), "the sound server was not stopped");
    for (const int waited : {0, 1600}) {
        music::MusicPlayer player;
        QVERIFY(player.play(qEnvironmentVariable("MUSIC_TONE")));
        QTest::qWait(waited);
        player.stop();
        QVERIFY(!player.isPlaying());
    }
    QVERIFY2(serverDone("start"), "the sound server was not started");
    const qint64 started = recorded().size();
    QTest::qWait(2000);
    QVERIFY2(!heardSince(started), "a stopped player came back with the server");
}

QTEST_GUILESS_MAIN(MusicPlayerTest)
#include "music_player_test.moc"
