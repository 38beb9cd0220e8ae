// The key buttons: real push buttons that click at once and keep their tab
// order.

#include "fixtures.h"
#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace elements;

// Puts two key buttons in one window and takes them through click(), focus and a mouse click,
// while error texts are collected in errors_ for comparison.
class KeyButtonTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void buttonsClickAtOnceAndKeepTabOrder();

private:
    QStringList errors_;
};

void KeyButtonTest::init() {
    errors_.clear();
    // Qt Test runs init before each test function, so the list is empty and the shower in place
    // before a handler can throw.
    setErrorBoxShower([this](const QString&, const QString& text) { errors_ << text; });
}

void KeyButtonTest::buttonsClickAtOnceAndKeepTabOrder() {
    Window window(fixtures::windowRow(300, 200), fixtures::keyButtonRows(), {}, {});
    KeyButton& left = window.button("Button1");
    KeyButton& right = window.button("Button2");
    QCOMPARE(left.widget().text(), QStringLiteral("&b"));
    QCOMPARE(left.widget().geometry(), QRect(16, 8, 1, 1));

    int steps = 0;
    left.onClick = [&] { ++steps; };
    right.onClick = [&] { throw std::runtime_error("Korb klemmt"); };
    left.click();
    QCOMPARE(steps, 1); // at once, not later
    right.click();
    // The exception does not leave click(): it arrives as one error text, with a full stop added.
    QCOMPARE(errors_, QStringList{"Korb klemmt."});

    window.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(left.hasFocus()); // first in tab order, though declared second
    right.setFocus();
    QVERIFY(right.hasFocus());
    // Works without focus too: the other button holds it, yet steps goes from 1 to 2.
    QTest::mouseClick(&left.widget(), Qt::LeftButton);
    QCOMPARE(steps, 2);
}

QTEST_MAIN(KeyButtonTest)
#include "elements_key_button_test.moc"
