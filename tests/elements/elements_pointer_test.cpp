// Which element gets the mouse: moves, clicks and leaves go to the topmost
// visible element under the pointer.

#include "element_lookup.h"
#include "fixtures.h"
#include "screens/elements/window.h"

#include <QCursor>
#include <QTest>
#include <memory>

using namespace elements;

namespace {

// The screen reported in dispatch tests:  A is a label, B a picture box on
// top of part of A, C a hidden label, D a label in the clear.
//   A: 10,10 60x20   B: 50,10 40x40   C: 120,10 40x20 (hidden)   D: 120,60
class MouseScene {
public:
    // Rows and handlers must be in place before a test shows the window. A covers x 10 to 69 and y
    // 10 to 29, B covers x 50 to 89 and y 10 to 49, so they share x 50 to 69, y 10 to 29. The
    // points in the test tables rest on these numbers; move an element and the tables must move
    // too.
    MouseScene() {
        // Stored under the name that B's row asks for; the row's stretch spreads the 4x4 bitmap
        // over the 40x40 box.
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
        window = std::make_unique<Window>(fixtures::windowRow(200, 100), rows,
                                          std::span<const TimerRow>{}, pictures_.provider());
        // The handlers keep the scene's address and write to its log, so the scene has to stay
        // where it was built. The name is captured by value because it goes out of scope with the
        // loop's turn.
        for (const char* name : {"A", "B", "C", "D"}) {
            Element& element = elementNamed(*window, name);
            const QString who = QString::fromLatin1(name);
            element.onClick = [this, who] { log << who + ":click"; };
            element.onMouseMove = [this, who] { log << who + ":move"; };
            element.onMouseLeave = [this, who] { log << who + ":leave"; };
        }
    }

    std::unique_ptr<Window> window;
    // What the handlers heard, in the order they heard it, as "name:event".
    QStringList log;

private:
    fixtures::Pictures pictures_;
};

} // namespace

// The tests drive a real window with simulated mouse input and compare what the elements' handlers
// log or do.
class PointerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void mouseGoesToTheTopmostVisibleElement_data();
    void mouseGoesToTheTopmostVisibleElement();
    void hiddenHoveredLabelReportsLeave();
    void hoveredLabelTakesItsRowsHoverColour_data();
    void hoveredLabelTakesItsRowsHoverColour();
};

// Qt Test calls this before each row of a data-driven test as well as before each test function.
void PointerTest::init() {
    // Far from every window, so that each test's first move is a real move.
    QCursor::setPos(0, 0);
}

// A step is a verb with a point in window coordinates ("move 15 15"), a verb with an element's
// name ("show C"), or "leave" alone. The expected list is the whole log, so an event too many
// fails a row just as a missing one does.
void PointerTest::mouseGoesToTheTopmostVisibleElement_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("move within one label")
        << QStringList{"move 15 15", "move 20 15"} << QStringList{"A:move", "A:move"};
    // The point 55,15 lies in both A and B. The element left behind hears of it before the new one
    // gets its move.
    QTest::newRow("onto the box above the label")
        << QStringList{"move 15 15", "move 55 15"} << QStringList{"A:move", "A:leave", "B:move"};
    // No element covers 100,80: B ends at x 89 and D starts at x 120. So B's leave is followed by
    // nothing.
    QTest::newRow("to the background")
        << QStringList{"move 55 15", "move 100 80"} << QStringList{"B:move", "B:leave"};
    QTest::newRow("click where they overlap")
        << QStringList{"click 60 20"} << QStringList{"B:click"};
    QTest::newRow("click on the label") << QStringList{"click 15 15"} << QStringList{"A:click"};
    QTest::newRow("hidden label gets nothing")
        << QStringList{"move 130 15", "click 130 15"} << QStringList{};
    // Pressed on A, released on D: neither counts it as a click.
    QTest::newRow("press on one, release on another")
        << QStringList{"press 15 15", "release 125 65"} << QStringList{};
    QTest::newRow("shown again, it gets events")
        << QStringList{"show C", "move 130 15", "click 130 15"} << QStringList{"C:move", "C:click"};
    QTest::newRow("pointer off the window")
        << QStringList{"move 125 65", "leave"} << QStringList{"D:move", "D:leave"};
    // With B hidden, 60,15 belongs to A, hence the second A:move. Showing B again puts it under a
    // pointer that stands still: A is told of the leave, but B gets no move, since nothing moved.
    QTest::newRow("covered without moving")
        << QStringList{"move 15 15", "hide B", "move 60 15", "show B"}
        << QStringList{"A:move", "A:move", "A:leave"};
}

// Plays the steps on a fresh scene and compares the log only once all of them are done.
void PointerTest::mouseGoesToTheTopmostVisibleElement() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    MouseScene scene;
    Window& window = *scene.window;
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        // Only the mouse verbs have three words; for the others the point stays null and is not
        // used.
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
            elementNamed(window, words[1]).show();
        else if (words[0] == "hide")
            elementNamed(window, words[1]).hide();
        else if (words[0] == "leave") {
            // Sent straight to the window, since the pointer cannot be relied on to leave it in a
            // test.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&window, &leave);
        }
        // A leave caused by hiding or showing an element is reported from the event loop, not
        // within the call, so it has to be let through before the next step to land in its place
        // in the log.
        QCoreApplication::processEvents();
    }
    QCOMPARE(scene.log, expected);
}

// Hiding the hovered label must yield one leave, late and not repeated, even when the leave
// handler itself changes the label.
void PointerTest::hiddenHoveredLabelReportsLeave() {
    MouseScene scene;
    Window& window = *scene.window;
    // Replaces the handler the scene installed, so it has to write the log entry itself. The
    // colour change reaches a label that is already hidden and must not set off another leave.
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
    // A second round of events would bring out a leave reported twice.
    QCoreApplication::processEvents();
    QCOMPARE(scene.log.size(), 2);
}

// The second column is the font colour expected while hovered. Without a hover colour in the row
// it stays the font's own yellow.
void PointerTest::hoveredLabelTakesItsRowsHoverColour_data() {
    QTest::addColumn<QColor>("hoverColour"); // in the row; invalid for none
    QTest::addColumn<QColor>("underThePointer");
    QTest::newRow("with a hover colour") << QColor(colours::maroon) << QColor(colours::maroon);
    QTest::newRow("without one") << QColor() << QColor(colours::yellow);
}

// The label's handlers show the hover as the screens' do; the colours are
// the row's.
void PointerTest::hoveredLabelTakesItsRowsHoverColour() {
    QFETCH(QColor, hoverColour);
    QFETCH(QColor, underThePointer);
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Label3",
                                .left = 10,
                                .top = 10,
                                .width = 80,
                                .height = 30,
                                .text = "STARTEN",
                                .font = {"Arial", 12, Weight::Bold, colours::yellow},
                                .hoverColour = hoverColour,
                                .autoSize = false}};
    Window window(fixtures::windowRow(200, 100), rows, {}, {});
    Label& label = window.label("Label3");
    // The label does not change colour by itself here: the handlers switch the hovered state, and
    // the label picks the colour from its row.
    label.onMouseMove = [&label] { label.setHovered(true); };
    label.onMouseLeave = [&label] { label.setHovered(false); };
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(label.fontColour(), colours::yellow);
    // Inside the label, which covers x 10 to 89 and y 10 to 39; the later move to 150,80 is
    // outside it but still in the window.
    QTest::mouseMove(&window, QPoint(20, 20));
    QCOMPARE(label.fontColour(), underThePointer);
    QTest::mouseMove(&window, QPoint(150, 80));
    QCOMPARE(label.fontColour(), colours::yellow);
}

// The include below is needed because a class with Q_OBJECT stands in a source file, not in a
// header.
QTEST_MAIN(PointerTest)
#include "elements_pointer_test.moc"
