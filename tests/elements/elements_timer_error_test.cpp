/*
 * Checks how a window's timers start, stop and count down, and what becomes of an exception that
 * escapes a handler. Before each test the function that shows error boxes is swapped for one that
 * records caption and text, and afterwards the former one is put back, so no box opens and the
 * tests read the record instead. Failures come in by a timer's tick, by a click, or directly
 * through guarded and reportCurrentException. The rules for caption and text are also tested
 * alone, as plain functions from string to string.
 */
#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <QTest>
#include <stdexcept>

using namespace elements;

namespace {

constexpr WindowRow gameWindow{.caption = "Form3", .clientWidth = 100, .clientHeight = 100};

struct ShownBox {
    QString caption;
    QString text;
};

} // namespace

class TimerErrorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enabledTimersTickFromCreation();
    void enablingAnEnabledTimerKeepsItsCountdown();
    void failingTimerKeepsTicking();
    void captionIsTheExecutableName_data();
    void captionIsTheExecutableName();
    void textEndsWithAFullStop_data();
    void textEndsWithAFullStop();
    void escapedErrorIsShown_data();
    void escapedErrorIsShown();
    void oneBoxAtATime();

private:
    // In the order they were reported. Qt Test runs all tests on one object, so init has to empty
    // the list.
    QList<ShownBox> shown_;
    ErrorBoxShower previous_;
};

// Runs before each data row too, so every row starts with an empty record.
void TimerErrorTest::init() {
    shown_.clear();
    const auto record = [this](const QString& caption, const QString& text) {
        shown_ << ShownBox{caption, text};
    };
    previous_ = setErrorBoxShower(record);
}

// Runs after a failed test as well. It also drops the shower that oneBoxAtATime installs, which
// refers to a local variable of that test.
void TimerErrorTest::cleanup() {
    setErrorBoxShower(previous_);
}

// Timer1's row does not mention enabled, so this also fixes the default: a timer runs unless its
// row says otherwise, even though the window is never shown. A timer that is off has -1 as its
// remaining time.
void TimerErrorTest::enabledTimersTickFromCreation() {
    const TimerRow timers[] = {{.name = "Timer1", .interval = 200},
                               {.name = "Timer3", .interval = 60000, .enabled = false}};
    Window window(gameWindow, {}, timers, {});
    QVERIFY(!window.isVisible());

    Timer& fall = window.timer("Timer1");
    Timer& round = window.timer("Timer3");
    QVERIFY(fall.isEnabled());
    QVERIFY(fall.remainingTime() >= 0 && fall.remainingTime() <= 200);
    QVERIFY(!round.isEnabled());
    QCOMPARE(round.remainingTime(), -1);

    round.setEnabled(true);
    // Leaves a second of slack below the 60000 ms for a slow machine.
    QVERIFY(round.remainingTime() > 59000);
    round.setEnabled(false);
    QVERIFY(!round.isEnabled());
    QCOMPARE(round.remainingTime(), -1);
}

// Starting a QTimer that already runs begins its interval anew, so enabling must do nothing when
// the timer is already on.
void TimerErrorTest::enablingAnEnabledTimerKeepsItsCountdown() {
    const TimerRow timers[] = {{.name = "Timer3", .interval = 100000, .enabled = false}};
    Window window(gameWindow, {}, timers, {});
    Timer& round = window.timer("Timer3");
    round.setEnabled(true);
    QTRY_VERIFY(round.remainingTime() <= 99990); // the countdown has visibly moved on

    round.setEnabled(true);
    // The countdown is at least 10 ms in by now. A restart would put it back near 100000, above
    // the limit.
    QVERIFY2(round.remainingTime() <= 99990, "enabling again restarted the countdown");

    round.setEnabled(false);
    round.setEnabled(true);
    // The same limit read the other way: off and on again starts from 100000, and this check has
    // to come within 10 ms of it.
    QVERIFY2(round.remainingTime() > 99990, "enabling a disabled timer starts a new countdown");
}

// An exception in a tick must neither stop the timer nor leave the event loop. The recording
// shower returns at once, so no box is still open at the next tick and the reports match the ticks
// one for one.
void TimerErrorTest::failingTimerKeepsTicking() {
    const TimerRow timers[] = {{.name = "Timer1", .interval = 1}};
    Window window(gameWindow, {}, timers, {}); // never shown
    int ticks = 0;
    window.timer("Timer1").onTick = [&] {
        ++ticks;
        throw std::runtime_error("Bild fehlt");
    };
    QTRY_VERIFY(ticks >= 3);
    QCOMPARE(shown_.size(), ticks);
    QCOMPARE(shown_.first().text, QStringLiteral("Bild fehlt."));
    QVERIFY(window.timer("Timer1").isEnabled());
}

// The name is cut at its first dot, the first letter is kept as it is and the rest is lowered:
// "MIRELUNDA.EXE" becomes "Mirelunda", while "mIRELUNDA" keeps its small m.
void TimerErrorTest::captionIsTheExecutableName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");

    QTest::newRow("plain") << "mirelunda"
                           << "mirelunda";
    QTest::newRow("extension dropped") << "Mirelunda.exe"
                                       << "Mirelunda";
    QTest::newRow("rest lowered") << "MIRELUNDA.EXE"
                                  << "Mirelunda";
    QTest::newRow("first letter kept lower") << "mIRELUNDA"
                                             << "mirelunda";
    QTest::newRow("up to the first dot") << "Spiel.v2.bin"
                                         << "Spiel";
    QTest::newRow("umlauts") << "ÄPFEL"
                             << "Äpfel";
}

void TimerErrorTest::captionIsTheExecutableName() {
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QCOMPARE(errorBoxCaption(fileName), caption);
}

// A full stop is added when the last character's code is greater than that of the dot, 46. So "!"
// (33), ")" (41) and "-" (45) stay bare, while "/" (47), "5" (53) and ":" (58) get one, odd as
// "Datei:." looks. An empty text stays empty.
void TimerErrorTest::textEndsWithAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("letter") << "Fehler"
                            << "Fehler.";
    QTest::newRow("exclamation mark sorts before the dot") << "Fehler!"
                                                           << "Fehler!";
    QTest::newRow("already a dot") << "Fehler."
                                   << "Fehler.";
    QTest::newRow("digit") << "Zeile 5"
                           << "Zeile 5.";
    QTest::newRow("closing bracket") << "(leer)"
                                     << "(leer)";
    QTest::newRow("hyphen") << "Punkte: -"
                            << "Punkte: -";
    QTest::newRow("slash sorts after the dot") << "Pfad /"
                                               << "Pfad /.";
    QTest::newRow("colon") << "Datei:"
                           << "Datei:.";
    QTest::newRow("umlaut") << "Größe"
                            << "Größe.";
    QTest::newRow("empty") << ""
                           << "";
}

void TimerErrorTest::textEndsWithAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorBoxText(message), text);
}

// The first column picks what the click handler throws; the second is the text expected in the
// box.
void TimerErrorTest::escapedErrorIsShown_data() {
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<QString>("text");

    QTest::newRow("runtime error") << "runtime"
                                   << "Die Zahl \"x\" ist keine Zahl.";
    QTest::newRow("logic error") << "logic"
                                 << "Fehler!";
    QTest::newRow("not an exception object") << "int"
                                             << "";
}

void TimerErrorTest::escapedErrorIsShown() {
    QFETCH(QString, thrown);
    QFETCH(QString, text);

    // The row gives no position or size, so the click at 2,2 counts on the label covering that
    // point by default.
    const ElementRow rows[] = {{.kind = Kind::Label, .name = "Label3", .text = "STARTEN"}};
    Window window(gameWindow, rows, {}, {});
    window.label("Label3").onClick = [&] {
        if (thrown == "runtime")
            throw std::runtime_error("Die Zahl \"x\" ist keine Zahl");
        if (thrown == "logic")
            throw std::logic_error("Fehler!");
        // An int carries no message, so the text is empty, but a box must still be reported.
        throw 42;
    };
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));

    QCOMPARE(shown_.size(), 1);
    // The caption comes from the name of the running program, so renaming the test's executable
    // means changing this string.
    QCOMPARE(shown_.first().caption, errorBoxCaption(QStringLiteral("elements_timer_error_test")));
    QCOMPARE(shown_.first().text, text);
}

// While a box is open, further failures are dropped rather than stacked.
void TimerErrorTest::oneBoxAtATime() {
    // Bounds the nesting if further failures were not dropped: the shower would then run four
    // times and stop, and the size check would fail instead of the stack overflowing.
    int nestedReports = 0;
    setErrorBoxShower([&](const QString&, const QString& text) {
        shown_ << ShownBox{QString(), text};
        if (nestedReports++ < 3)
            guarded([] { throw std::runtime_error("noch einer"); });
    });
    guarded([] { throw std::runtime_error("erster"); });
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_.first().text, QStringLiteral("erster."));

    // Closing the first box must let the next failure through. The shower fails again inside this
    // one, and that failure is dropped too.
    guarded([] { throw std::runtime_error("nach dem Schließen"); });
    QCOMPARE(shown_.size(), 2);
    QCOMPARE(shown_.last().text, QStringLiteral("nach dem Schließen."));

    // The other way in: reportCurrentException takes the exception being handled, so it has to be
    // called inside a catch block.
    try {
        throw std::runtime_error("beim Start");
    } catch (...) {
        reportCurrentException();
    }
    QCOMPARE(shown_.size(), 3);
}

QTEST_MAIN(TimerErrorTest)
#include "elements_timer_error_test.moc"
