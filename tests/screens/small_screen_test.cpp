// The screens on screens smaller than the game: a 1280 x 720 panel (or a
// 1920 x 1080 one at 150 %) and a 1024 x 600 netbook. Every window fits, and
// every control works at the place it is drawn. Run once per screen size.

#include "assets/fonts.h"
#include "screens/units/screens.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

using elements::colours::maroon;
using elements::colours::yellow;

namespace {

// Where each window lands, worked out by hand: the factor is the smaller of
// screen / window for width and height, or 1 where the window fits; the drawn
// size is rounded down and centred.
struct Expected {
    QSize screen;
    QRect title;
    QRect gameAndResult;
};

// clang-format off
const Expected expectations[] = {
    // 720 / 762 = 0.9449: 1024 x 720. The game screens fit: 984 x 712.
    {{1280, 720}, {128, 0, 1024, 720}, {148, 4, 984, 712}},
    // 600 / 762 = 0.7874: 853 x 600. 600 / 712 = 0.8427: 829 x 600.
    {{1024, 600}, {85, 0, 853, 600}, {97, 0, 829, 600}},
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
        QCOMPARE(window->elementAt(window->toLogical(drawn.center())), control);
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
