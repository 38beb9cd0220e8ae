// A window's place, its life and its state: centred or full screen, closed
// or hidden, its elements found by name, shown, activated, enabled.

#include "fixtures.h"
#include "screens/elements/window.h"

#include <QBackingStore>
#include <QCursor>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>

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
    void disabledWindowTakesNoInputOrFocus();
    void activationIsReported();
    void showingPaintsTheWindowOnce();
    void closedWindowKeepsNoPixels();
};

void WindowTest::init() {
    // Far from every window, so that a test's first click comes from outside.
    QCursor::setPos(0, 0);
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

    Window window(fixtures::windowRow(size.width(), size.height()), {}, {}, {});
    QVERIFY(!window.isVisible());
    window.showWindow();
    QVERIFY(window.isVisible());
    QCOMPARE(window.geometry(), geometry);
    QCOMPARE(window.geometry(), window.frameGeometry()); // borderless
    QCOMPARE(window.logicalSize(), size);
    QCOMPARE(window.windowTitle(), QStringLiteral("Form3"));
}

void WindowTest::centredOnTheFirstShowOnly() {
    Window window(fixtures::windowRow(984, 712), {}, {}, {});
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
    WindowRow row = fixtures::windowRow(854, 462, false);
    row.placement = Placement::FullScreen;
    Window window(row, {}, {}, {});
    window.showWindow();
    QCOMPARE(window.geometry(), QRect(0, 0, 1280, 1024));
}

void WindowTest::closeHidesAnyWindowButTheMain() {
    const ElementRow rows[] = {{.kind = Kind::Label, .name = "Label2", .text = "15"}};
    const TimerRow timers[] = {{.name = "Timer1", .interval = 200}};
    Window window(fixtures::windowRow(300, 200), rows, timers, {});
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
    Window other(fixtures::windowRow(300, 200), {}, {}, {});
    Window main(fixtures::windowRow(300, 200), {}, {}, {});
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
    Window main(fixtures::windowRow(200, 100, false), {}, {}, {});
    Window other(fixtures::windowRow(100, 50), {}, {}, {});
    QCOMPARE(main.windowType(), Qt::Dialog);
    main.setMainWindow(true);
    QCOMPARE(main.windowType(), Qt::Window);
    QVERIFY(main.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(main.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    other.setDialogOf(main);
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
    Window window(fixtures::windowRow(100, 100), rows, {}, {});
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

void WindowTest::disabledWindowTakesNoInputOrFocus() {
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Label4",
                                .width = 100,
                                .height = 100,
                                .text = "X",
                                .autoSize = false}};
    Window window(fixtures::windowRow(100, 100, false), rows, {}, {});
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

void WindowTest::activationIsReported() {
    Window title(fixtures::windowRow(300, 200), {}, {}, {});
    WindowRow backdropRow = fixtures::windowRow(300, 200, false);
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
    Window window(fixtures::windowRow(300, 200), rows, {}, {});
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

// The game window, closed when the round ends, must not hold its pixels
// while the result is shown; shown again, it looks as it did.
void WindowTest::closedWindowKeepsNoPixels() {
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Score",
                                .left = 10,
                                .top = 10,
                                .text = "Punkte:",
                                .font = {"Arial", 12}}};
    Window window(fixtures::windowRow(300, 200), rows, {}, {});
    const auto onScreen = [&window] {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the screen shows of the window: Qt's copy of its pixels.
        QTRY_COMPARE(window.backingStore()->size(), window.size());
    };
    window.showWindow();
    onScreen();
    const QImage first = window.screen()->grabWindow(window.winId()).toImage();

    window.closeWindow();
    QTRY_VERIFY2(window.backingStore() == nullptr, "a closed window kept its pixels");

    window.showWindow();
    onScreen();
    QTRY_COMPARE(window.screen()->grabWindow(window.winId()).toImage(), first);
}

QTEST_MAIN(WindowTest)
#include "elements_window_test.moc"
