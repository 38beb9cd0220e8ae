// The flow of a round through the four screens: the backdrop brings up the
// title, "STARTEN" the round and the music, the keys steer, the clock or
// "Ausgang" hand the score to the result screen. Time is driven through the
// handlers.

#include "tests/screens/four_screens.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using elements::colours::maroon;
using elements::colours::yellow;

namespace {

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
};

void press(QWidget& target, const Key& key) {
    QKeyEvent down(QEvent::KeyPress, key.key, key.modifiers, key.text, key.autoRepeat);
    QApplication::sendEvent(&target, &down);
    QKeyEvent up(QEvent::KeyRelease, key.key, key.modifiers, key.text, key.autoRepeat);
    QApplication::sendEvent(&target, &up);
}

} // namespace

Q_DECLARE_METATYPE(QList<Key>)

class RoundFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { assets::registerFonts(); }
    void init() { screens_.make(); }
    void cleanup() { screens_.drop(); }

    void backdropActivationShowsTitle();
    void keys_data();
    void keys();
    void keysReachOnlyTheActiveScreen();
    void bothFallTimersDrawFromOneColumnSequence();
    void startHidesTheTitleAndStartsTheClock();
    void startPlaysTheMusicOnce();
    void catchesCountOnlyWhileTheRoundRuns();
    void endOfRoundHandsOverTheScore();
    void earlyLeaveShowsTheResultAndFreezesTheScore();
    void hoverColours_data();
    void hoverColours();

private:
    Screens& screens() { return *screens_.screens; }
    TForm3& game() { return screens_.game(); }
    elements::PictureBox& basket() { return game().pictureBox("Image1"); }
    void start() { screens().title->Label3Click(); }

    FourScreens screens_;
};

void RoundFlowTest::backdropActivationShowsTitle() {
    screens().backdrop->showWindow();
    QTRY_VERIFY(screens().title->isVisible());
    QVERIFY(!screens().backdrop->isEnabled());
    QVERIFY(!game().isVisible());
}

// The keys reach the game screen's key rules (tests/screens/game_keys_test.cpp
// holds every key) and each action is done there: one row an action, and the
// rows that move the focus between the two key buttons.
void RoundFlowTest::keys_data() {
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("basketLeft");
    const Key b{Qt::Key_B, Qt::NoModifier, "b"};
    const Key n{Qt::Key_N, Qt::NoModifier, "n"};
    const Key enter{Qt::Key_Return, Qt::NoModifier, "\r"};
    const Key tab{Qt::Key_Tab, Qt::NoModifier, "\t"};
    // The basket starts at 360 in every row.
    QTest::newRow("b") << QList<Key>{b} << 340;
    QTest::newRow("n") << QList<Key>{n} << 380;
    QTest::newRow("auto-repeat counts") << QList<Key>{b,
                                                      {Qt::Key_B, Qt::NoModifier, "b", true},
                                                      {Qt::Key_B, Qt::NoModifier, "b", true}}
                                        << 300;
    QTest::newRow("escape") << QList<Key>{{Qt::Key_Escape, Qt::NoModifier, "\x1b"}} << 360;
    QTest::newRow("enter clicks Button1") << QList<Key>{enter} << 340;
    QTest::newRow("tab, enter clicks Button2") << QList<Key>{tab, enter} << 380;
    QTest::newRow("tab twice is back at Button1") << QList<Key>{tab, tab, enter} << 340;
    QTest::newRow("shift+tab, enter")
        << QList<Key>{{Qt::Key_Backtab, Qt::ShiftModifier, ""}, enter} << 380;
    QTest::newRow("arrow, enter") << QList<Key>{{Qt::Key_Right, Qt::NoModifier, ""}, enter} << 380;
    QTest::newRow("tab and arrows do not step")
        << QList<Key>{tab, {Qt::Key_Left, Qt::NoModifier, ""}} << 360;
    QTest::newRow("space clicks the focused button once")
        << QList<Key>{{Qt::Key_Space, Qt::NoModifier, " "}} << 340;
}

void RoundFlowTest::keys() {
    QFETCH(QList<Key>, keys);
    QFETCH(int, basketLeft);
    start();
    basket().setPosition(360, 656);
    QTRY_VERIFY(game().button("Button1").hasFocus());
    for (const Key& key : keys) {
        QWidget* focused = QApplication::focusWidget();
        press(focused ? *focused : static_cast<QWidget&>(game()), key);
    }
    QCOMPARE(basket().left(), basketLeft);
}

// A key goes to whichever window is active, as the system delivers it. Only
// while the game screen is the active one may B and N steer.
void RoundFlowTest::keysReachOnlyTheActiveScreen() {
    const auto typeAtActiveWindow = [](char letter) {
        QWindow* active = QGuiApplication::focusWindow();
        QVERIFY(active);
        QTest::keyClick(active, letter);
    };
    screens().backdrop->showWindow();
    QTRY_COMPARE(QApplication::activeWindow(), screens().title.get());
    typeAtActiveWindow('b');
    QCOMPARE(basket().left(), 720);

    start();
    QTRY_COMPARE(QApplication::activeWindow(), &game());
    typeAtActiveWindow('b');
    QCOMPARE(basket().left(), 700); // the path itself works

    game().Label9Click(); // leave early: the result screen comes to the front
    QTRY_COMPARE(QApplication::activeWindow(), screens().result.get());
    typeAtActiveWindow('n');
    typeAtActiveWindow('b');
    QCOMPARE(basket().left(), 700);
}

// Both fall timers take their columns from one sequence, in the order the
// goods pass their bottom lines: 469 first, then 204.
void RoundFlowTest::bothFallTimersDrawFromOneColumnSequence() {
    game().timer("Timer1").setEnabled(false);
    game().timer("Timer2").setEnabled(false);
    game().pictureBox("Image16").setPosition(100, 650); // chocolate, Timer2's
    game().pictureBox("Image3").setPosition(100, 580);  // whisky, Timer1's
    game().Timer2Timer();
    game().Timer1Timer();
    QCOMPARE(game().pictureBox("Image16").left(), 469);
    QCOMPARE(game().pictureBox("Image3").left(), 204);
}

void RoundFlowTest::startHidesTheTitleAndStartsTheClock() {
    TForm1& title = *screens().title;
    title.showWindow();
    start();
    for (const char* name :
         {"Image1", "Label10", "Label11", "Label1", "Label2", "Label3", "Shape1", "Shape2"})
        QVERIFY2(!elementNamed(title, name).isVisible(), name);
    QVERIFY(elementNamed(title, "Shape3").isVisible());
    QVERIFY(elementNamed(title, "Label4").isVisible());
    QVERIFY(title.isVisible());
    QVERIFY(game().isVisible());
    QVERIFY(game().roundRunning());
    QCOMPARE(game().timer("Timer3").interval(), 60000);
    QVERIFY(game().timer("Timer3").remainingTime() > 59000);
}

void RoundFlowTest::startPlaysTheMusicOnce() {
    // The music is looked for beside the executable, not in the current folder.
    // The executable as Linux names it, or elsewhere as Qt finds it (under
    // Wine, /proc/self/exe is Wine's own loader).
    const QString executable = QSysInfo::kernelType() == QLatin1String("linux")
                                   ? QFile::symLinkTarget("/proc/self/exe")
                                   : QCoreApplication::applicationFilePath();
    const QString beside = QFileInfo(executable).dir().filePath("muzika.wav");
    const QString home = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(home); });

    // What happens before Start: the title comes up, the pointer passes over
    // STARTEN, the goods fall.
    TForm1& title = *screens().title;
    title.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QTest::mouseMove(&title, title.Label3.rect().center());
    QTRY_COMPARE(title.Label3.fontColour(), maroon);
    QTest::mouseMove(&title, QPoint(5, title.height() - 5));
    QTRY_COMPARE(title.Label3.fontColour(), yellow);
    game().Timer1Timer();
    game().Timer2Timer();
    QCOMPARE(screens_.music.requests, QStringList());

    start();
    QCOMPARE(screens_.music.requests, QStringList{"play " + beside});
    // The round going on and ending neither starts it again nor stops it.
    game().Timer1Timer();
    game().Timer3Timer();
    QVERIFY(screens().result->isVisible());
    QCOMPARE(screens_.music.requests, QStringList{"play " + beside});
    // The end of the program stops it while the screens still exist.
    screens_.drop();
    QCOMPARE(screens_.music.requests, (QStringList{"play " + beside, "stop"}));
}

void RoundFlowTest::catchesCountOnlyWhileTheRoundRuns() {
    // Whisky right above the idle basket (d = 10) before Start: not counted.
    game().pictureBox("Image3").setPosition(730, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("0"));
    QCOMPARE(game().pictureBox("Image3").top(), 232); // it fell and respawned all the same

    start();
    game().pictureBox("Image3").setPosition(730, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("-30"));
    // Peppers are healthy: they add points.
    game().pictureBox("Image15").setPosition(740, 650);
    game().Timer2Timer();
    QCOMPARE(game().score(), QString("-10"));
}

void RoundFlowTest::endOfRoundHandsOverTheScore() {
    start();
    game().label("Label2").setCaption("-45");
    game().Timer3Timer();
    TForm2& result = *screens().result;
    QVERIFY(!game().isVisible());
    QVERIFY(result.isVisible());
    QVERIFY(!game().timer("Timer3").isEnabled());
    QCOMPARE(result.score(), QString("-45"));
    QVERIFY(!game().roundRunning());
    // The fall timers run on, but catches no longer count.
    QVERIFY(game().timer("Timer1").isEnabled());
    game().pictureBox("Image3").setPosition(basket().left() + 10, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("-45"));

    const QImage shot = result.grab().toImage();
    const QRect ink = inkOf(shot, result.label("Label2").rect().adjusted(0, 0, 0, -19), yellow);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(qAbs(ink.center().x() - (448 + 161 / 2)) <= 3, "the score is centred in its box");
}

void RoundFlowTest::earlyLeaveShowsTheResultAndFreezesTheScore() {
    start();
    game().label("Label2").setCaption("40");
    game().Label9Click();
    TForm2& result = *screens().result;
    QVERIFY(result.isVisible());
    QVERIFY(game().isVisible()); // the game is left, not closed
    QCOMPARE(result.score(), QString("40"));
    QVERIFY(game().timer("Timer3").isEnabled());

    game().pictureBox("Image4").setPosition(basket().left(), 580);
    game().Timer1Timer(); // would be +20 while the round ran
    QCOMPARE(game().score(), QString("40"));

    game().Timer3Timer();
    QVERIFY(!game().isVisible());
    QCOMPARE(result.score(), QString("40"));
}

void RoundFlowTest::hoverColours_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("labelName");
    QTest::newRow("title STARTEN") << "Mirelunda"
                                   << "Label3";
    QTest::newRow("game Ausgang") << "Form3"
                                  << "Label9";
    QTest::newRow("result Ausgang") << "Form2"
                                    << "Label3";
}

void RoundFlowTest::hoverColours() {
    QFETCH(QString, screen);
    QFETCH(QString, labelName);
    elements::Window& window = screens_.named(screen);
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    elements::Label& label = window.label(labelName.toStdString());
    QCOMPARE(label.fontColour(), yellow);
    QTest::mouseMove(&window, label.rect().center());
    QTRY_COMPARE(label.fontColour(), maroon);
    QTest::mouseMove(&window, QPoint(5, window.height() - 5));
    QTRY_COMPARE(label.fontColour(), yellow);
}

QTEST_MAIN(RoundFlowTest)
#include "round_flow_test.moc"
