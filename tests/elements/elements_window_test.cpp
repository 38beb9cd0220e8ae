#include "fixtures.h"
#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace elements;

namespace {

// Counts the paints of a window that cover all of it.
class WholePaints : public QObject {
public:
    explicit WholePaints(QWidget& window) : window_(window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint &&
            QRegion(window_.rect())
                .subtracted(static_cast<QPaintEvent*>(event)->region())
                .isEmpty())
            ++count;
        return false;
    }

private:
    QWidget& window_;
};

WindowRow windowOf(int width, int height, bool enabled = true) {
    return {.caption = "Form3",
            .clientWidth = width,
            .clientHeight = height,
            .fill = colours::gray,
            .enabled = enabled};
}

// The screen reported in dispatch tests:  A is a label, B a picture box on
// top of part of A, C a hidden label, D a label in the clear.
//   A: 10,10 60x20   B: 50,10 40x40   C: 120,10 40x20 (hidden)   D: 120,60
class MouseScene {
public:
    MouseScene() {
        pictures_.add("solid", fixtures::bitmap24(fixtures::filled(QSize(4, 4), Qt::red)));
        const ElementRow rows[] = {
            {.kind = Kind::Label,
             .name = "A",
             .left = 10,
             .top = 10,
             .width = 60,
             .height = 20,
             .text = "A",
             .autoSize = false},
            {.kind = Kind::PictureBox,
             .name = "B",
             .left = 50,
             .top = 10,
             .width = 40,
             .height = 40,
             .picture = "solid",
             .stretch = true},
            {.kind = Kind::Label,
             .name = "C",
             .left = 120,
             .top = 10,
             .width = 40,
             .height = 20,
             .visible = false,
             .text = "C",
             .autoSize = false},
            {.kind = Kind::Label,
             .name = "D",
             .left = 120,
             .top = 60,
             .width = 40,
             .height = 20,
             .text = "D",
             .autoSize = false},
        };
        window = std::make_unique<Window>(windowOf(200, 100), rows, std::span<const TimerRow>{},
                                          pictures_.provider());
        for (const char* name : {"A", "B", "C", "D"}) {
            Element& element = window->element(name);
            const QString who = QString::fromLatin1(name);
            element.onClick = [this, who] { log << who + ":click"; };
            element.onMouseMove = [this, who] { log << who + ":move"; };
            element.onMouseLeave = [this, who] { log << who + ":leave"; };
        }
    }

    std::unique_ptr<Window> window;
    QStringList log;

private:
    fixtures::Pictures pictures_;
};

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void centredOnTheScreen_data();
    void centredOnTheScreen();
    void centredOnTheFirstShowOnly();
    void fullScreenCoversThePrimaryScreen();
    void closeHidesAnyWindowButTheMain();
    void closingTheMainWindowEndsTheLoop();
    void otherWindowsAreDialogsOfTheMainWindow();
    void lookupOfAMissingNameNamesIt_data();
    void lookupOfAMissingNameNamesIt();
    void mouseGoesToTheTopmostVisibleElement_data();
    void mouseGoesToTheTopmostVisibleElement();
    void hiddenHoveredLabelReportsLeave();
    void disabledWindowTakesNoInputOrFocus();
    void activationIsReported();
    void showingPaintsTheWindowOnce();
    void keyHandlerSeesEveryKeyFirst_data();
    void keyHandlerSeesEveryKeyFirst();
    void keyHandlerSeesAutoRepeats();
    void buttonsClickAtOnceAndKeepTabOrder();

private:
    QStringList errors_;
};

void WindowTest::init() {
    errors_.clear();
    // Far from every window, so that each test's first move is a real move.
    QCursor::setPos(0, 0);
    setErrorBoxShower([this](const QString&, const QString& text) { errors_ << text; });
}

void WindowTest::centredOnTheScreen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("game and result screens") << QSize(984, 712) << QRect(148, 156, 984, 712);
    QTest::newRow("title screen") << QSize(1084, 762) << QRect(98, 131, 1084, 762);
    QTest::newRow("odd difference rounds down") << QSize(983, 711) << QRect(148, 156, 983, 711);
    QTest::newRow("exactly the screen") << QSize(1280, 1024) << QRect(0, 0, 1280, 1024);
    // Too large, it is drawn smaller to fit: 1280 / 1281 of 100 is 99.9, so 99 high.
    QTest::newRow("one pixel too wide") << QSize(1281, 100) << QRect(0, 462, 1280, 99);
    // 1280 / 1400 = 0.914 against 1024 / 1100 = 0.931: 1280 x 1005.
    QTest::newRow("wider and taller than the screen")
        << QSize(1400, 1100) << QRect(0, 9, 1280, 1005);
}

void WindowTest::centredOnTheScreen() {
    QFETCH(QSize, size);
    QFETCH(QRect, geometry);

    Window window(windowOf(size.width(), size.height()), {}, {}, {});
    QVERIFY(!window.isVisible());
    window.showWindow();
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), geometry);
    QCOMPARE(window.geometry(), window.frameGeometry()); // borderless
    QCOMPARE(window.logicalSize(), size);
    QCOMPARE(window.windowTitle(), QStringLiteral("Form3"));
}

void WindowTest::centredOnTheFirstShowOnly() {
    Window window(windowOf(984, 712), {}, {}, {});
    window.showWindow();
    window.move(10, 20);
    window.closeWindow();
    QVERIFY(!window.isVisible());
    window.showWindow();
    QCOMPARE(window.pos(), QPoint(10, 20));
    window.showWindow(); // already visible: only raised and activated
    QCOMPARE(window.pos(), QPoint(10, 20));
}

void WindowTest::fullScreenCoversThePrimaryScreen() {
    WindowRow row = windowOf(854, 462, false);
    row.placement = Placement::FullScreen;
    Window window(row, {}, {}, {});
    window.showWindow();
    QCOMPARE(window.geometry(), QRect(0, 0, 1280, 1024));
}

void WindowTest::closeHidesAnyWindowButTheMain() {
    const ElementRow rows[] = {{.kind = Kind::Label, .name = "Label2", .text = "15"}};
    const TimerRow timers[] = {{.name = "Timer1", .interval = 200}};
    Window window(windowOf(300, 200), rows, timers, {});
    window.showWindow();
    window.label("Label2").setCaption("-45");

    window.closeWindow();
    QVERIFY(!window.isVisible());
    window.showWindow();
    window.close(); // the system's close command
    QVERIFY(!window.isVisible());

    QCOMPARE(window.label("Label2").caption(), QStringLiteral("-45"));
    QVERIFY(window.timer("Timer1").isEnabled());
}

void WindowTest::closingTheMainWindowEndsTheLoop() {
    Window other(windowOf(300, 200), {}, {}, {});
    Window main(windowOf(300, 200), {}, {}, {});
    main.setMainWindow(true);
    main.showWindow();
    other.showWindow();
    bool otherHidOnClose = false;
    QTimer::singleShot(0, &other, [&] {
        other.closeWindow(); // hides, the loop goes on
        otherHidOnClose = !other.isVisible();
        // Another window still shown, which would refuse a polite quit, must
        // not keep the main window's close from ending the program.
        other.showWindow();
        QTimer::singleShot(0, &main, [&] { main.closeWindow(); });
    });
    // Should the main window fail to end the loop, this ends it with a code
    // the test rejects, rather than hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(otherHidOnClose);
}

// A window manager keeps the screens above the backdrop and shows only the
// backdrop in a taskbar.
void WindowTest::otherWindowsAreDialogsOfTheMainWindow() {
    Window main(windowOf(200, 100, false), {}, {}, {});
    Window other(windowOf(100, 50), {}, {}, {});
    QCOMPARE(main.windowType(), Qt::Dialog);
    main.setMainWindow(true);
    QCOMPARE(main.windowType(), Qt::Window);
    QVERIFY(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(main.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    main.showWindow();
    other.showWindow();
    QCOMPARE(other.windowType(), Qt::Dialog);
    QVERIFY(other.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(other.windowHandle()->transientParent(), main.windowHandle());
    QVERIFY(main.windowHandle()->transientParent() == nullptr);
}

void WindowTest::lookupOfAMissingNameNamesIt_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("label") << "label";
    QTest::newRow("picture box") << "picture box";
    QTest::newRow("frame") << "frame";
    QTest::newRow("key button") << "key button";
    QTest::newRow("timer") << "timer";
    QTest::newRow("label that is a frame") << "label of a frame";
}

void WindowTest::lookupOfAMissingNameNamesIt() {
    QFETCH(QString, kind);
    const ElementRow rows[] = {{.kind = Kind::Frame, .name = "Shape1", .width = 5, .height = 5}};
    Window window(windowOf(100, 100), rows, {}, {});
    const std::map<QString, std::function<void()>> lookups{
        {"label", [&] { window.label("Label33"); }},
        {"picture box", [&] { window.pictureBox("Label33"); }},
        {"frame", [&] { window.frame("Label33"); }},
        {"key button", [&] { window.button("Label33"); }},
        {"timer", [&] { window.timer("Label33"); }},
        {"label of a frame", [&] { window.label("Shape1"); }},
    };
    const QString missing = kind == "label of a frame" ? "Shape1" : "Label33";
    try {
        lookups.at(kind)();
        QFAIL("the lookup found something");
    } catch (const ElementNotFound& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains('"' + missing + '"') && message.contains("Form3"), error.what());
    }
}

void WindowTest::mouseGoesToTheTopmostVisibleElement_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("move within one label")
        << QStringList{"move 15 15", "move 20 15"} << QStringList{"A:move", "A:move"};
    QTest::newRow("onto the box above the label")
        << QStringList{"move 15 15", "move 55 15"} << QStringList{"A:move", "A:leave", "B:move"};
    QTest::newRow("to the background")
        << QStringList{"move 55 15", "move 100 80"} << QStringList{"B:move", "B:leave"};
    QTest::newRow("click where they overlap")
        << QStringList{"click 60 20"} << QStringList{"B:click"};
    QTest::newRow("click on the label") << QStringList{"click 15 15"} << QStringList{"A:click"};
    QTest::newRow("hidden label gets nothing")
        << QStringList{"move 130 15", "click 130 15"} << QStringList{};
    QTest::newRow("press on one, release on another")
        << QStringList{"press 15 15", "release 125 65"} << QStringList{};
    QTest::newRow("shown again, it gets events")
        << QStringList{"show C", "move 130 15", "click 130 15"} << QStringList{"C:move", "C:click"};
    QTest::newRow("pointer off the window")
        << QStringList{"move 125 65", "leave"} << QStringList{"D:move", "D:leave"};
    QTest::newRow("covered without moving")
        << QStringList{"move 15 15", "hide B", "move 60 15", "show B"}
        << QStringList{"A:move", "A:move", "A:leave"};
}

void WindowTest::mouseGoesToTheTopmostVisibleElement() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    MouseScene scene;
    Window& window = *scene.window;
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        const QPoint at = words.size() == 3 ? QPoint(words[1].toInt(), words[2].toInt()) : QPoint();
        if (words[0] == "move")
            QTest::mouseMove(&window, at);
        else if (words[0] == "click")
            QTest::mouseClick(&window, Qt::LeftButton, {}, at);
        else if (words[0] == "press")
            QTest::mousePress(&window, Qt::LeftButton, {}, at);
        else if (words[0] == "release")
            QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        else if (words[0] == "show")
            window.element(words[1].toStdString()).show();
        else if (words[0] == "hide")
            window.element(words[1].toStdString()).hide();
        else if (words[0] == "leave") {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&window, &leave);
        }
        QCoreApplication::processEvents();
    }
    QCOMPARE(scene.log, expected);
}

void WindowTest::hiddenHoveredLabelReportsLeave() {
    MouseScene scene;
    Window& window = *scene.window;
    window.label("D").onMouseLeave = [&] {
        scene.log << "D:leave";
        window.label("D").setFontColour(colours::yellow);
    };
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&window, QPoint(125, 65));
    window.label("D").hide();
    QCOMPARE(scene.log, QStringList{"D:move"}); // reported once the hide is done
    QCoreApplication::processEvents();
    QCOMPARE(scene.log, (QStringList{"D:move", "D:leave"}));
    QCoreApplication::processEvents();
    QCOMPARE(scene.log.size(), 2);
}

void WindowTest::disabledWindowTakesNoInputOrFocus() {
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Label4",
                                .width = 100,
                                .height = 100,
                                .text = "X",
                                .autoSize = false}};
    Window window(windowOf(100, 100, false), rows, {}, {});
    int clicks = 0;
    window.label("Label4").onClick = [&] { ++clicks; };
    QVERIFY(window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicks, 0);

    window.setWindowEnabled(true);
    QVERIFY(window.isVisible());
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicks, 1);
}

// A window just shown is painted whole once; Qt's own request to repaint a
// shown window, coming after that, must not paint it all again. Shown again
// later, it is painted again.
void WindowTest::showingPaintsTheWindowOnce() {
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Label1",
                                .left = 10,
                                .top = 10,
                                .text = "Punkte:",
                                .font = {"Arial", 12}}};
    Window window(windowOf(300, 200), rows, {}, {});
    WholePaints paints(window);
    for (int show = 1; show <= 2; ++show) {
        // From the event loop, as the backdrop brings up the title.
        QMetaObject::invokeMethod(
            &window, [&window] { window.showWindow(); }, Qt::QueuedConnection);
        QTRY_VERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(paints.count, show);
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(paints.count, show);
        window.hide();
    }
}

void WindowTest::activationIsReported() {
    Window title(windowOf(300, 200), {}, {}, {});
    WindowRow backdropRow = windowOf(300, 200, false);
    backdropRow.placement = Placement::FullScreen;
    Window backdrop(backdropRow, {}, {}, {});
    int titleActivations = 0;
    int backdropActivations = 0;
    title.onActivate = [&] { ++titleActivations; };
    backdrop.onActivate = [&] {
        ++backdropActivations;
        title.showWindow();
    };

    backdrop.showWindow();
    QCoreApplication::processEvents();
    QCOMPARE(backdropActivations, 1);
    QVERIFY(QTest::qWaitForWindowActive(&title));
    QCOMPARE(titleActivations, 1);

    backdrop.showWindow(); // already visible: no second activation
    QCoreApplication::processEvents();
    QCOMPARE(backdropActivations, 1);
}

namespace {

// The game screen's two 1 x 1 key buttons.
const ElementRow keyButtons[] = {
    {.kind = Kind::KeyButton,
     .name = "Button2",
     .left = 16,
     .top = 64,
     .width = 1,
     .height = 1,
     .text = "&n",
     .tabOrder = 1},
    {.kind = Kind::KeyButton,
     .name = "Button1",
     .left = 16,
     .top = 8,
     .width = 1,
     .height = 1,
     .text = "&b",
     .tabOrder = 0},
};

} // namespace

void WindowTest::keyHandlerSeesEveryKeyFirst_data() {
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
    QTest::newRow("alt+b, not a shortcut any more")
        << int(Qt::Key_B) << int(Qt::AltModifier) << false << false << "Button1" << 0;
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

void WindowTest::keyHandlerSeesEveryKeyFirst() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consume);
    QFETCH(bool, toWindow);
    QFETCH(QString, focusAfter);
    QFETCH(int, clicksAfter);

    Window window(windowOf(300, 200), keyButtons, {}, {});
    QList<int> seen;
    window.setKeyHandler([&](QKeyEvent& event) {
        const bool modifierKey = event.key() == Qt::Key_Shift || event.key() == Qt::Key_Alt;
        if (!modifierKey)
            seen << event.key();
        return consume;
    });
    int clicks = 0;
    window.button("Button1").onClick = [&] { ++clicks; };
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.button("Button1").hasFocus());

    QWidget* target = toWindow ? static_cast<QWidget*>(&window) : QApplication::focusWidget();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(seen, QList<int>{key});
    QCOMPARE(window.button(focusAfter.toStdString()).hasFocus(), true);
    QCOMPARE(clicks, clicksAfter);
}

void WindowTest::keyHandlerSeesAutoRepeats() {
    Window window(windowOf(300, 200), keyButtons, {}, {});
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
    for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(button, false, Qt::Key_B, {}, "b", true);
        QTest::simulateEvent(button, true, Qt::Key_B, {}, "b", true);
    }
    QTest::simulateEvent(button, false, Qt::Key_B, {}, "b", false);
    QCOMPARE(presses, 6);
    QCOMPARE(repeats, 5);
}

void WindowTest::buttonsClickAtOnceAndKeepTabOrder() {
    Window window(windowOf(300, 200), keyButtons, {}, {});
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
    QCOMPARE(errors_, QStringList{"Korb klemmt."});

    window.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(left.hasFocus()); // first in tab order, though declared second
    right.setFocus();
    QVERIFY(right.hasFocus());
    QTest::mouseClick(&left.widget(), Qt::LeftButton);
    QCOMPARE(steps, 2);
}

QTEST_MAIN(WindowTest)
#include "elements_window_test.moc"
