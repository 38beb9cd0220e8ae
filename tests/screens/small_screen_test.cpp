// The screens on screens smaller than the game: a 1280 x 720 panel (or a
// 1920 x 1080 one at 150 %), a 1024 x 768 projector and a 1024 x 600 netbook.
// Every control is on the screen and works at the place it is drawn; a window
// is drawn smaller only where it would cut one off. Run once per screen size.

#include "assets/fonts.h"
#include "screens/elements/resource_pictures.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/screens.h"
#include "tests/elements/element_lookup.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>
#include <optional>

using elements::colours::maroon;
using elements::colours::yellow;

namespace {

// Where each window lands, worked out by hand: the factor is the smaller of
// screen / window for width and height, or 1 where the window fits or cuts
// off none of its controls; the drawn size is rounded down and centred, a
// negative place raised to 0. Where the title's "X" stands out above the game
// screen during the round, a screen point on it.
struct Expected {
    QSize screen;
    QRect title;
    QRect gameAndResult;
    std::optional<QPoint> xAboveGame;
};

// clang-format off
const Expected expectations[] = {
    // 762 rows do not fit in 720, but at (98, 0) the title loses only the
    // rows below "STARTEN", whose box ends at row 719: unscaled. The game
    // screens fit: 984 x 712 at (148, 4), over the whole X.
    {{1280, 720}, {98, 0, 1084, 762}, {148, 4, 984, 712}, std::nullopt},
    // 1084 is wider than 1024, but only the right margin beyond the X (at
    // most 1016) is cut off: unscaled at (0, 3). The game screens stand at
    // (20, 28); the X's rows 19..27 of the screen lie above them.
    {{1024, 768}, {0, 3, 1084, 762}, {20, 28, 984, 712}, QPoint(995, 23)},
    // 600 / 762 = 0.7874: 853 x 600. 600 / 712 = 0.8427: 829 x 600.
    {{1024, 600}, {85, 0, 853, 600}, {97, 0, 829, 600}, std::nullopt},
};
// clang-format on

const Expected& expectedHere() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    for (const Expected& expected : expectations)
        if (expected.screen == screen)
            return expected;
    qFatal("no expectations for a %dx%d screen", screen.width(), screen.height());
}

// The middle of an element where its window draws it.
QPoint drawnCentre(const elements::Window& window, const elements::Element& element) {
    return window.toWindow(element.rect()).center();
}

} // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { assets::registerFonts(); }
    void init();
    void cleanup() { screens_.reset(); }

    void everyWindowFits();
    void controlsAreWhollyOnTheScreen();
    void startAtItsDrawnPlace();
    void leavingAtTheDrawnPlaces();
    void xAtItsDrawnPlace();
    void xAboveTheGameDuringTheRound();
    void hoverAtTheDrawnPlace();
    void bStillSteers();

private:
    void showAll();
    static void click(elements::Window& window, const elements::Element& element) {
        QTest::mouseClick(&window, Qt::LeftButton, {}, drawnCentre(window, element));
    }

    music::Silence silence_;
    std::unique_ptr<Screens> screens_;
};

void SmallScreenTest::init() {
    screens_ = std::make_unique<Screens>(elements::resourcePictures(), silence_);
    // The backdrop is left out where the pointer is moved: the offscreen
    // platform may hand the pointer to it instead of the title above it.
    screens_->title->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(screens_->title.get()));
}

void SmallScreenTest::showAll() {
    screens_->game->showWindow();
    screens_->result->showWindow();
}

void SmallScreenTest::everyWindowFits() {
    const Expected& expected = expectedHere();
    showAll();
    screens_->backdrop->showWindow();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(screens_->backdrop->geometry(), screen);
    QCOMPARE(screens_->title->geometry(), expected.title);
    QCOMPARE(screens_->game->geometry(), expected.gameAndResult);
    QCOMPARE(screens_->result->geometry(), expected.gameAndResult);
    // The layouts themselves are unchanged.
    QCOMPARE(screens_->title->logicalSize(), QSize(1084, 762));
    QCOMPARE(screens_->game->Image1.rect(), QRect(720, 656, 105, 81));
}

void SmallScreenTest::controlsAreWhollyOnTheScreen() {
    showAll();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const std::pair<elements::Window*, elements::Element*> controls[] = {
        {screens_->title.get(), &screens_->title->Label3},   // STARTEN
        {screens_->title.get(), &screens_->title->Label4},   // X
        {screens_->game.get(), &screens_->game->Label9},     // Ausgang
        {screens_->result.get(), &screens_->result->Label3}, // Ausgang
    };
    for (const auto& [window, control] : controls) {
        const QRect drawn = window->toWindow(control->rect());
        QVERIFY2(window->rect().contains(drawn), qPrintable(control->name()));
        QVERIFY2(screen.contains(drawn.translated(window->pos())), qPrintable(control->name()));
        QCOMPARE(elementUnder(*window, window->toLogical(drawn.center())), control);
    }
}

void SmallScreenTest::startAtItsDrawnPlace() {
    click(*screens_->title, screens_->title->Label3);
    QVERIFY(screens_->game->isVisible());
    QVERIFY(screens_->game->roundRunning());
}

void SmallScreenTest::leavingAtTheDrawnPlaces() {
    screens_->backdrop->showWindow();
    click(*screens_->title, screens_->title->Label3);
    QVERIFY(QTest::qWaitForWindowExposed(screens_->game.get()));
    screens_->game->Label2.setCaption("35");
    click(*screens_->game, screens_->game->Label9);
    QVERIFY(screens_->result->isVisible());
    QCOMPARE(screens_->result->score(), QString("35"));
    QVERIFY(QTest::qWaitForWindowExposed(screens_->result.get()));
    click(*screens_->result, screens_->result->Label3);
    QVERIFY(!screens_->backdrop->isVisible()); // the program ends
}

void SmallScreenTest::xAtItsDrawnPlace() {
    screens_->backdrop->showWindow();
    click(*screens_->title, screens_->title->Label4);
    QVERIFY(!screens_->backdrop->isVisible()); // the program ends
}

// Where the X stands out above the game screen, it ends the program during
// the round: the point is on the title's X and on no other window.
void SmallScreenTest::xAboveTheGameDuringTheRound() {
    const std::optional<QPoint> point = expectedHere().xAboveGame;
    if (!point)
        QSKIP("the game screen covers the X on this screen");
    screens_->backdrop->showWindow();
    click(*screens_->title, screens_->title->Label3);
    QVERIFY(QTest::qWaitForWindowExposed(screens_->game.get()));
    QVERIFY(!screens_->game->geometry().contains(*point));
    TForm1& title = *screens_->title;
    const QPoint inTitle = *point - title.pos();
    QCOMPARE(elementUnder(title, title.toLogical(inTitle)), &title.Label4);
    QTest::mouseClick(&title, Qt::LeftButton, {}, inTitle);
    QVERIFY(!screens_->backdrop->isVisible()); // the program ends
}

void SmallScreenTest::hoverAtTheDrawnPlace() {
    TForm1& title = *screens_->title;
    QCOMPARE(title.Label3.fontColour(), yellow);
    QTest::mouseMove(&title, drawnCentre(title, title.Label3));
    QTRY_COMPARE(title.Label3.fontColour(), maroon);
    QTest::mouseMove(&title, QPoint(5, title.height() - 5));
    QTRY_COMPARE(title.Label3.fontColour(), yellow);
}

void SmallScreenTest::bStillSteers() {
    click(*screens_->title, screens_->title->Label3);
    TForm3& game = *screens_->game;
    QTRY_COMPARE(QApplication::activeWindow(), &game);
    QTRY_VERIFY(game.Button1.hasFocus());
    QTest::keyClick(QGuiApplication::focusWindow(), 'b');
    QCOMPARE(game.Image1.left(), 700);
    QTest::keyClick(QGuiApplication::focusWindow(), 'n');
    QCOMPARE(game.Image1.left(), 720);
}

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
