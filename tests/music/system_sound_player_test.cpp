// The player around Windows' sound call, with a stand-in for the call: the
// call is never made on the caller's thread, a call the system is slow with
// holds up neither the caller nor the player's end, the calls follow the
// wishes in order with only the latest wish carried out after a slow call,
// and a file the system refuses is not playing.

#include "screens/music/system_sound_player.h"

#include <QStringList>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using music::SystemSoundPlayer;

namespace {

// The system as the player sees it: each call is written down ("stop" for
// the call that silences), may be held at a gate until the test opens it,
// and plays every file but the refused one.
struct FakeSystem {
    std::mutex mutex;
    std::condition_variable gateOpened;
    bool gateClosed = false;
    bool gateTimedOut = false; // a call waited for the gate in vain
    int entered = 0;
    bool calledOnTestThread = false;
    std::thread::id testThread;
    QStringList calls;
    QString refused = QStringLiteral("refused.wav");

    void reset() {
        const std::scoped_lock lock(mutex);
        gateClosed = gateTimedOut = calledOnTestThread = false;
        entered = 0;
        calls.clear();
        testThread = std::this_thread::get_id();
    }
    void closeGate() {
        const std::scoped_lock lock(mutex);
        gateClosed = true;
    }
    void openGate() {
        const std::scoped_lock lock(mutex);
        gateClosed = false;
        gateOpened.notify_all();
    }
    QStringList callsSoFar() {
        const std::scoped_lock lock(mutex);
        return calls;
    }
    int enteredSoFar() {
        const std::scoped_lock lock(mutex);
        return entered;
    }
};

// Made when first used: a system made with the program could fail where
// nothing catches it.
FakeSystem& fake() {
    static FakeSystem system;
    return system;
}

bool fakeSoundCall(const wchar_t* path) {
    std::unique_lock lock(fake().mutex);
    ++fake().entered;
    if (std::this_thread::get_id() == fake().testThread)
        fake().calledOnTestThread = true;
    const QString called = path ? QString::fromWCharArray(path) : QStringLiteral("stop");
    // Bounded, so that a player that waits for the system fails the test
    // rather than hanging it.
    if (!fake().gateOpened.wait_for(lock, std::chrono::seconds(5),
                                    [] { return !fake().gateClosed; }))
        fake().gateTimedOut = true;
    fake().calls << called;
    return called != fake().refused;
}

} // namespace

class SystemSoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void init() { fake().reset(); }
    void callsFollowTheWishes_data();
    void callsFollowTheWishes();
    void anEmptyPathIsNoWish();
    void refusedFileIsNotPlaying_data();
    void refusedFileIsNotPlaying();
    void playerGoesWhileTheSystemIsBusy();
};

void SystemSoundPlayerTest::callsFollowTheWishes_data() {
    QTest::addColumn<QStringList>("wishes"); // a file's name to play it, "stop"
    QTest::addColumn<QStringList>("calls");

    // The system is busy with the first file while the other wishes are made.
    QTest::newRow("play") << QStringList{"a.wav"} << QStringList{"a.wav"};
    QTest::newRow("play, stop") << QStringList{"a.wav", "stop"} << QStringList{"a.wav", "stop"};
    QTest::newRow("play, play") << QStringList{"a.wav", "b.wav"} << QStringList{"a.wav", "b.wav"};
    QTest::newRow("play, play, stop: the latest wish only")
        << QStringList{"a.wav", "b.wav", "stop"} << QStringList{"a.wav", "stop"};
    QTest::newRow("play, stop, play")
        << QStringList{"a.wav", "stop", "b.wav"} << QStringList{"a.wav", "b.wav"};
    QTest::newRow("stop with nothing playing") << QStringList{"stop"} << QStringList{};
}

void SystemSoundPlayerTest::callsFollowTheWishes() {
    QFETCH(QStringList, wishes);
    QFETCH(QStringList, calls);
    fake().closeGate();
    auto player = std::make_unique<SystemSoundPlayer>(&fakeSoundCall);
    for (int i = 0; i < wishes.size(); ++i) {
        if (wishes[i] == QLatin1String("stop"))
            player->stop();
        else
            QVERIFY(player->play(wishes[i]));
        if (i == 0 && wishes[i] != QLatin1String("stop"))
            QTRY_COMPARE(fake().enteredSoFar(), 1);
    }
    fake().openGate();
    // The last call expected is the latest wish's: nothing is left to do.
    QTRY_COMPARE(fake().callsSoFar(), calls);
    // The player's end silences the system, whatever it played.
    player.reset();
    QTRY_COMPARE(fake().callsSoFar(), calls + QStringList{"stop"});
    QVERIFY(!fake().calledOnTestThread);
    QVERIFY(!fake().gateTimedOut);
}

void SystemSoundPlayerTest::anEmptyPathIsNoWish() {
    SystemSoundPlayer player(&fakeSoundCall);
    QVERIFY(!player.play(QString()));
    QVERIFY(!player.isPlaying());
}

void SystemSoundPlayerTest::refusedFileIsNotPlaying_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("playing");
    QTest::newRow("played") << QStringLiteral("a.wav") << true;
    QTest::newRow("refused") << fake().refused << false;
}

void SystemSoundPlayerTest::refusedFileIsNotPlaying() {
    QFETCH(QString, file);
    QFETCH(bool, playing);
    SystemSoundPlayer player(&fakeSoundCall);
    QVERIFY(player.play(file));
    QTRY_COMPARE(fake().callsSoFar(), QStringList{file});
    QCOMPARE(player.isPlaying(), playing);
    player.stop();
    QVERIFY(!player.isPlaying());
}

// The system still opening the file (a slow share) when the game ends: the
// player goes at once, and the sound is stopped once the system is done.
void SystemSoundPlayerTest::playerGoesWhileTheSystemIsBusy() {
    fake().closeGate();
    auto player = std::make_unique<SystemSoundPlayer>(&fakeSoundCall);
    QVERIFY(player->play(QStringLiteral("a.wav")));
    QTRY_COMPARE(fake().enteredSoFar(), 1);
    player.reset();
    QCOMPARE(fake().callsSoFar(), QStringList{}); // still busy with the file
    fake().openGate();
    QTRY_COMPARE(fake().callsSoFar(), (QStringList{"a.wav", "stop"}));
    QVERIFY(!fake().gateTimedOut);
}

QTEST_GUILESS_MAIN(SystemSoundPlayerTest)
#include "system_sound_player_test.moc"
