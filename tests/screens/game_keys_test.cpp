// What a key does on the game screen, from the key, its modifiers and its
// text alone. The expectations are the game's key rules, written out by hand:
// B and N steer whatever the case and with Alt, not with Ctrl; Enter clicks
// the focused key button, Space leaves the click to it, Tab and the arrows
// move the focus; nothing else does anything.

#include "screens/units/game_keys.h"

#include <QTest>

using game_keys::Action;

// Checks the key rule as a plain function: each table row holds a key code, modifiers, text and
// the action they must give. Qt Test runs the _data slot first, then calls the test slot once per
// row, which fetches the values by column name. Names and types must therefore agree in both
// slots, and the enum has to be known as a metatype to fill a column. No window, focus or key
// event takes part, so the runner creates no application object.
Q_DECLARE_METATYPE(Action)

class GameKeysTest : public QObject {
    Q_OBJECT

private slots:
    void actionOfAKey_data();
    void actionOfAKey();
};

void GameKeysTest::actionOfAKey_data() {
    // The table checks each value's exact type as a row is filled, hence the int(...) and
    // KeyboardModifiers(...) casts: a bare Qt::Key_B or Qt::ShiftModifier is another type.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Action>("action");
    const Qt::KeyboardModifiers none = Qt::NoModifier;

    QTest::newRow("b") << int(Qt::Key_B) << none << "b" << Action::StepLeft;
    QTest::newRow("n") << int(Qt::Key_N) << none << "n" << Action::StepRight;
    QTest::newRow("B with shift") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "B" << Action::StepLeft;
    // Qt reports caps lock in no modifier, so only the capital in the text tells this press from a
    // plain n.
    QTest::newRow("N with caps lock") << int(Qt::Key_N) << none << "N" << Action::StepRight;
    QTest::newRow("alt+b") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::AltModifier) << "b"
                           << Action::StepLeft;
    // With Alt the text can be empty; the key code must then decide.
    QTest::newRow("alt+n, no text")
        << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::AltModifier) << "" << Action::StepRight;
    // Here the text decides against the key code, which is X.
    QTest::newRow("b typed on another key") << int(Qt::Key_X) << none << "b" << Action::StepLeft;
    // Ctrl turns a letter into a control character: b, the 2nd letter, gives 0x02, and n, the
    // 14th, gives 0x0e.
    QTest::newRow("ctrl+b") << int(Qt::Key_B) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << "\x02" << Action::Nothing;
    QTest::newRow("ctrl+n") << int(Qt::Key_N) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << "\x0e" << Action::Nothing;
    // Empty text with Alt held looks like the Alt case above, but Ctrl must still win.
    QTest::newRow("ctrl+alt+b") << int(Qt::Key_B)
                                << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                << "" << Action::Nothing;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "\x1b" << Action::Nothing;
    QTest::newRow("other letter") << int(Qt::Key_X) << none << "x" << Action::Nothing;
    QTest::newRow("alt+other letter, no text")
        << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::AltModifier) << "" << Action::Nothing;
    // Text that is present outranks the key code, so Key_B alone does not steer.
    QTest::newRow("cyrillic letter on the B key")
        << int(Qt::Key_B) << none << QString::fromUtf8("и") << Action::Nothing;
    QTest::newRow("enter") << int(Qt::Key_Return) << none << "\r" << Action::ClickFocusedButton;
    // The keypad flag must not count as a held modifier, unlike Shift, Ctrl and Alt in the next
    // three rows.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r" << Action::ClickFocusedButton;
    QTest::newRow("shift+enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << "\r" << Action::Nothing;
    QTest::newRow("ctrl+enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "\r" << Action::Nothing;
    QTest::newRow("alt+enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << "\r" << Action::Nothing;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << Action::PressFocusedButton;
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << "\t" << Action::MoveFocus;
    // Qt delivers Shift+Tab as Key_Backtab with Shift still set, so Shift may not block this key
    // as it blocks Enter.
    QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << "" << Action::MoveFocus;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << none << "" << Action::MoveFocus;
    QTest::newRow("right arrow") << int(Qt::Key_Right) << none << "" << Action::MoveFocus;
    QTest::newRow("up arrow") << int(Qt::Key_Up) << none << "" << Action::MoveFocus;
    QTest::newRow("down arrow") << int(Qt::Key_Down) << none << "" << Action::MoveFocus;
    QTest::newRow("f1") << int(Qt::Key_F1) << none << "" << Action::Nothing;
}

void GameKeysTest::actionOfAKey() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(Action, action);
    QCOMPARE(game_keys::actionOf(key, modifiers, text), action);
}

QTEST_APPLESS_MAIN(GameKeysTest)
#include "game_keys_test.moc"
