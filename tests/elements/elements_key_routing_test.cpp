// A screen's key handler sees every key press of its window and of the
// window's key buttons first, and decides whether Qt's own handling follows.

#include "fixtures.h"
#include "screens/elements/window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using namespace elements;

// Sends simulated keys to a shown window with two key buttons and compares what its key handler
// saw with what Qt did afterwards. The handler's answer decides: true ends the key press there,
// false lets the button or the tab chain have it. One test runs a table with a key per row, the
// other builds a held key event by event.
class KeyRoutingTest : public QObject {
    Q_OBJECT

private slots:
    void keyHandlerSeesEveryKeyFirst_data();
    void keyHandlerSeesEveryKeyFirst();
    void keyHandlerSeesAutoRepeats();
};

void KeyRoutingTest::keyHandlerSeesEveryKeyFirst_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("consume");
    QTest::addColumn<bool>("toWindow"); // else to the focused button
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("clicksAfter");

    QTest::newRow("b, consumed") << int(Qt::Key_B) << 0 << true << false << "Button1" << 0;
    QTest::newRow("b, passed on") << int(Qt::Key_B) << 0 << false << false << "Button1" << 0;
    QTest::newRow("shift+n") << int(Qt::Key_N) << int(Qt::ShiftModifier) << true << false
                             << "Button1" << 0;
    // The button's text is "&b", which Qt would normally turn into an Alt+B shortcut; the key is
    // passed on here and still must not click.
    QTest::newRow("alt+b, not a shortcut any more")
        << int(Qt::Key_B) << int(Qt::AltModifier) << false << false << "Button1" << 0;
    // A button clicks on the release of space, and only if it saw the press, so consuming the
    // press is enough.
    QTest::newRow("space, consumed: no click")
        << int(Qt::Key_Space) << 0 << true << false << "Button1" << 0;
    QTest::newRow("space, passed on: the button clicks")
        << int(Qt::Key_Space) << 0 << false << false << "Button1" << 1;
    QTest::newRow("tab, consumed: focus stays")
        << int(Qt::Key_Tab) << 0 << true << false << "Button1" << 0;
    QTest::newRow("tab, passed on: focus moves")
        << int(Qt::Key_Tab) << 0 << false << false << "Button2" << 0;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true << false
                             << "Button1" << 0;
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << false << false << "Button1" << 0;
    QTest::newRow("arrow, consumed") << int(Qt::Key_Right) << 0 << true << false << "Button1" << 0;
    QTest::newRow("sent to the window") << int(Qt::Key_N) << 0 << false << true << "Button1" << 0;
}

void KeyRoutingTest::keyHandlerSeesEveryKeyFirst() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consume);
    QFETCH(bool, toWindow);
    QFETCH(QString, focusAfter);
    QFETCH(int, clicksAfter);

    Window window(fixtures::windowRow(300, 200), fixtures::keyButtonRows(), {}, {});
    QList<int> seen;
    window.setKeyHandler([&](QKeyEvent& event) {
        // For a row with Shift or Alt, keyClick also sends the modifier key itself: shift+n
        // arrives as Shift, then N, and only N may be recorded.
        const bool modifierKey = event.key() == Qt::Key_Shift || event.key() == Qt::Key_Alt;
        if (!modifierKey)
            seen << event.key();
        return consume;
    });
    int clicks = 0;
    window.button("Button1").onClick = [&] { ++clicks; };
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The rows' focusAfter and clicksAfter count from this state.
    QVERIFY(window.button("Button1").hasFocus());

    // The focus widget is asked for only now, since there may be none before the window is active.
    QWidget* target = toWindow ? static_cast<QWidget*>(&window) : QApplication::focusWidget();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Exactly one entry: the release that keyClick also sends is not reported, nor is a key the
    // button ignores and Qt then offers to its parent.
    QCOMPARE(seen, QList<int>{key});
    QCOMPARE(window.button(focusAfter.toStdString()).hasFocus(), true);
    QCOMPARE(clicks, clicksAfter);
}

void KeyRoutingTest::keyHandlerSeesAutoRepeats() {
    Window window(fixtures::windowRow(300, 200), fixtures::keyButtonRows(), {}, {});
    int repeats = 0;
    int presses = 0;
    window.setKeyHandler([&](QKeyEvent& event) {
        ++presses;
        repeats += event.isAutoRepeat() ? 1 : 0;
        return true;
    });
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* button = &window.button("Button1").widget();
    QTest::simulateEvent(button, true, Qt::Key_B, {}, "b", false);
    // A held key comes as pairs of release and press, both marked as repeats. With the plain press
    // before the loop that makes 1 + 5 = 6 presses, 5 of them repeats; the releases do not count.
    for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(button, false, Qt::Key_B, {}, "b", true);
        QTest::simulateEvent(button, true, Qt::Key_B, {}, "b", true);
    }
    QTest::simulateEvent(button, false, Qt::Key_B, {}, "b", false);
    QCOMPARE(presses, 6);
    QCOMPARE(repeats, 5);
}

QTEST_MAIN(KeyRoutingTest)
#include "elements_key_routing_test.moc"
