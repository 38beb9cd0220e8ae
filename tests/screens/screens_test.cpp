// The four screens on the offscreen platform: layouts, keys, the flow of a
// round and the hand-over of the score. Time is driven through the handlers.

#include "assets/fonts.h"
#include "round/falling_items.h"
#include "screens/units/screens.h"
#include "tests/screens/recording_music_output.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using elements::colours::maroon;
using elements::colours::yellow;

namespace {

std::size_t itemIndex(std::string_view box) {
    for (std::size_t i = 0; i < rules::itemCount; ++i)
        if (rules::fallingItems[i].box == box)
            return i;
    qFatal("no item %s", box.data());
}

// The bounding box of the pixels of one colour inside an area of a grabbed window.
QRect inkOf(const QImage& image, const QRect& area, QColor colour) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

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

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { assets::registerFonts(); }
    void init();
    void cleanup() { screens_.reset(); }

    void windowsAreWhereTheyBelong_data();
    void windowsAreWhereTheyBelong();
    void backdropActivationShowsTitle();
    void gameLayoutSpotChecks();
    void resultLayoutSpotChecks();
    void keys_data();
    void keys();
    void keysOnOtherScreensMoveNothing();
    void startHidesTheTitleAndStartsTheClock();
    void startPlaysTheMusicOnce();
    void catchesCountOnlyWhileTheRoundRuns();
    void endOfRoundHandsOverTheScore();
    void earlyLeaveShowsTheResultAndFreezesTheScore();
    void hoverColours_data();
    void hoverColours();

private:
    TForm3& game() { return *screens_->game; }
    elements::PictureBox& basket() { return game().pictureBox("Image1"); }
    void start() { screens_->title->Label3Click(); }

    std::unique_ptr<Screens> screens_;
    RecordingMusicOutput* music_ = nullptr;
};

void ScreensTest::init() {
    auto music = std::make_unique<RecordingMusicOutput>();
    music_ = music.get();
    screens_ = std::make_unique<Screens>(elements::resourcePictures(), std::move(music));
}

void ScreensTest::windowsAreWhereTheyBelong_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // Centred on the 1280x1024 screen.
    QTest::newRow("title") << "Mirelunda" << QRect(98, 131, 1084, 762);
    QTest::newRow("game") << "Form3" << QRect(148, 156, 984, 712);
    QTest::newRow("result") << "Form2" << QRect(148, 156, 984, 712);
    QTest::newRow("backdrop") << "Form4" << QRect(0, 0, 1280, 1024);
}

void ScreensTest::windowsAreWhereTheyBelong() {
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    elements::Window* windows[] = {screens_->backdrop.get(), screens_->title.get(),
                                   screens_->game.get(), screens_->result.get()};
    for (elements::Window* window : windows) {
        QVERIFY(!window->isVisible()); // all hidden when created
        if (window->caption() != caption)
            continue;
        window->showWindow();
        QCOMPARE(window->geometry(), geometry);
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        return;
    }
    QFAIL("no window with that caption");
}

void ScreensTest::backdropActivationShowsTitle() {
    screens_->backdrop->showWindow();
    QTRY_VERIFY(screens_->title->isVisible());
    QVERIFY(!screens_->backdrop->isWindowEnabled());
    QVERIFY(!game().isVisible());
}

void ScreensTest::gameLayoutSpotChecks() {
    QCOMPARE(game().pictureBox("Image2").rect(), QRect(0, -32, 1001, 745));
    QCOMPARE(basket().rect(), QRect(720, 656, 105, 81));
    QCOMPARE(game().label("Label2").rect(), QRect(840, 56, 129, 90));
    QCOMPARE(game().label("Label2").caption(), QString("0"));
    QCOMPARE(game().pictureBox("Image15").placement().size, QSize(73, 54));
    QCOMPARE(game().pictureBox("Image7").placement().size, QSize(66, 65));
    QCOMPARE(game().pictureBox("Image16").placement().size, QSize(62, 49));
    QCOMPARE(game().timer("Timer1").interval(), 200);
    QVERIFY(game().timer("Timer1").isEnabled());
    QVERIFY(game().timer("Timer2").isEnabled());
    QVERIFY(!game().timer("Timer3").isEnabled());

    // The key hint wraps into two lines at its stored width.
    const elements::Label& hint = game().label("Label1");
    QVERIFY(hint.height() > hint.font().pixelSize() * 2);
    QVERIFY(hint.width() <= 240);

    const QImage shot = game().grab().toImage();
    // The yellow score "0" is centred in its box.
    const QRect score = inkOf(shot, game().label("Label2").rect(), yellow);
    QVERIFY(!score.isEmpty());
    QVERIFY(qAbs(score.center().x() - (840 + 129 / 2)) <= 3);
    // The maroon instruction is drawn over the kitchen.
    QVERIFY(!inkOf(shot, game().label("Label4").rect(), maroon).isEmpty());
}

void ScreensTest::resultLayoutSpotChecks() {
    TForm2& result = *screens_->result;
    QCOMPARE(result.pictureBox("Image1").placement().size, QSize(689, 517));
    QCOMPARE(result.label("Label2").rect(), QRect(448, 416, 161, 67));
    QCOMPARE(result.label("Label9").rect(), QRect(432, 464, 177, 67));
    const QImage shot = result.grab().toImage();
    // The hatched frame's yellow pen fills its outermost 5 pixels.
    QCOMPARE(shot.pixelColor(96, 64 + 300), yellow);
    QCOMPARE(shot.pixelColor(100, 64 + 300), yellow);
    QVERIFY(!inkOf(shot, result.label("Label1").rect(), maroon).isEmpty());
}

void ScreensTest::keys_data() {
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("basketLeft");
    const Key b{Qt::Key_B, Qt::NoModifier, "b"};
    const Key n{Qt::Key_N, Qt::NoModifier, "n"};
    const Key enter{Qt::Key_Return, Qt::NoModifier, "\r"};
    const Key tab{Qt::Key_Tab, Qt::NoModifier, "\t"};
    // The basket starts at 360 in every row.
    QTest::newRow("b") << QList<Key>{b} << 340;
    QTest::newRow("n") << QList<Key>{n} << 380;
    QTest::newRow("B with shift") << QList<Key>{{Qt::Key_B, Qt::ShiftModifier, "B"}} << 340;
    QTest::newRow("N with caps lock") << QList<Key>{{Qt::Key_N, Qt::NoModifier, "N"}} << 380;
    QTest::newRow("alt+b") << QList<Key>{{Qt::Key_B, Qt::AltModifier, "b"}} << 340;
    QTest::newRow("alt+n, no text") << QList<Key>{{Qt::Key_N, Qt::AltModifier, ""}} << 380;
    QTest::newRow("auto-repeat counts") << QList<Key>{b,
                                                      {Qt::Key_B, Qt::NoModifier, "b", true},
                                                      {Qt::Key_B, Qt::NoModifier, "b", true}}
                                        << 300;
    QTest::newRow("ctrl+b") << QList<Key>{{Qt::Key_B, Qt::ControlModifier, "\x02"}} << 360;
    QTest::newRow("ctrl+n") << QList<Key>{{Qt::Key_N, Qt::ControlModifier, "\x0e"}} << 360;
    QTest::newRow("escape") << QList<Key>{{Qt::Key_Escape, Qt::NoModifier, "\x1b"}} << 360;
    QTest::newRow("other letter") << QList<Key>{{Qt::Key_X, Qt::NoModifier, "x"}} << 360;
    QTest::newRow("cyrillic letter on the B key")
        << QList<Key>{{Qt::Key_B, Qt::NoModifier, QString::fromUtf8("и")}} << 360;
    QTest::newRow("enter clicks Button1") << QList<Key>{enter} << 340;
    QTest::newRow("tab, enter clicks Button2") << QList<Key>{tab, enter} << 380;
    QTest::newRow("tab twice is back at Button1") << QList<Key>{tab, tab, enter} << 340;
    QTest::newRow("shift+tab, enter")
        << QList<Key>{{Qt::Key_Backtab, Qt::ShiftModifier, ""}, enter} << 380;
    QTest::newRow("arrow, enter") << QList<Key>{{Qt::Key_Right, Qt::NoModifier, ""}, enter} << 380;
    QTest::newRow("tab and arrows do not step")
        << QList<Key>{tab, {Qt::Key_Left, Qt::NoModifier, ""}} << 360;
    QTest::newRow("shift+enter") << QList<Key>{{Qt::Key_Return, Qt::ShiftModifier, "\r"}} << 360;
    QTest::newRow("ctrl+enter") << QList<Key>{{Qt::Key_Enter, Qt::ControlModifier, "\r"}} << 360;
    QTest::newRow("space clicks the focused button once")
        << QList<Key>{{Qt::Key_Space, Qt::NoModifier, " "}} << 340;
}

void ScreensTest::keys() {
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

void ScreensTest::keysOnOtherScreensMoveNothing() {
    screens_->title->showWindow();
    press(*screens_->title, {Qt::Key_B, Qt::NoModifier, "b"});
    screens_->result->showWindow();
    press(*screens_->result, {Qt::Key_B, Qt::NoModifier, "b"});
    QCOMPARE(basket().left(), 720);
}

void ScreensTest::startHidesTheTitleAndStartsTheClock() {
    TForm1& title = *screens_->title;
    title.showWindow();
    start();
    for (const char* name :
         {"Image1", "Label10", "Label11", "Label1", "Label2", "Label3", "Shape1", "Shape2"})
        QVERIFY2(!title.element(name).isVisible(), name);
    QVERIFY(title.element("Shape3").isVisible());
    QVERIFY(title.element("Label4").isVisible());
    QVERIFY(title.isVisible());
    QVERIFY(game().isVisible());
    QVERIFY(game().roundRunning());
    QCOMPARE(game().timer("Timer3").interval(), 60000);
    QVERIFY(game().timer("Timer3").remainingTime() > 59000);
}

void ScreensTest::startPlaysTheMusicOnce() {
    // The music is looked for beside the executable, not in the current folder.
    const QString executable = QFile::symLinkTarget("/proc/self/exe");
    const QString beside = QFileInfo(executable).dir().filePath("muzika.wav");
    const QString home = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(home); });

    // What happens before Start: the title comes up, the pointer passes over
    // STARTEN, the goods fall.
    TForm1& title = *screens_->title;
    title.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QTest::mouseMove(&title, title.label("Label3").rect().center());
    QTRY_COMPARE(title.label("Label3").fontColour(), maroon);
    QTest::mouseMove(&title, QPoint(5, title.height() - 5));
    QTRY_COMPARE(title.label("Label3").fontColour(), yellow);
    game().Timer1Timer();
    game().Timer2Timer();
    QCOMPARE(music_->requests, QStringList());

    start();
    QCOMPARE(music_->requests, QStringList{"play " + beside});
    // The round going on and ending neither starts it again nor stops it.
    game().Timer1Timer();
    game().Timer3Timer();
    QVERIFY(screens_->result->isVisible());
    QCOMPARE(music_->requests, QStringList{"play " + beside});
}

void ScreensTest::catchesCountOnlyWhileTheRoundRuns() {
    // Whisky right above the idle basket (d = 10) before Start: not counted.
    const std::size_t whisky = itemIndex("Image3");
    game().pictureBox("Image3").setPosition(730, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("0"));
    QCOMPARE(game().pictureBox("Image3").top(), 232); // it fell and respawned all the same
    Q_UNUSED(whisky);

    start();
    game().pictureBox("Image3").setPosition(730, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("-30"));
    // Peppers are healthy: they add points.
    game().pictureBox("Image15").setPosition(740, 650);
    game().Timer2Timer();
    QCOMPARE(game().score(), QString("-10"));
}

void ScreensTest::endOfRoundHandsOverTheScore() {
    start();
    game().label("Label2").setCaption("-45");
    game().Timer3Timer();
    TForm2& result = *screens_->result;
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

void ScreensTest::earlyLeaveShowsTheResultAndFreezesTheScore() {
    start();
    game().label("Label2").setCaption("40");
    game().Label9Click();
    TForm2& result = *screens_->result;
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

void ScreensTest::hoverColours_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("labelName");
    QTest::newRow("title STARTEN") << "Mirelunda"
                                   << "Label3";
    QTest::newRow("game Ausgang") << "Form3"
                                  << "Label9";
    QTest::newRow("result Ausgang") << "Form2"
                                    << "Label3";
}

void ScreensTest::hoverColours() {
    QFETCH(QString, screen);
    QFETCH(QString, labelName);
    elements::Window* window = screen == "Mirelunda"
                                   ? static_cast<elements::Window*>(screens_->title.get())
                               : screen == "Form3" ? static_cast<elements::Window*>(&game())
                                                   : screens_->result.get();
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    elements::Label& label = window->label(labelName.toStdString());
    QCOMPARE(label.fontColour(), yellow);
    QTest::mouseMove(window, label.rect().center());
    QTRY_COMPARE(label.fontColour(), maroon);
    QTest::mouseMove(window, QPoint(5, window->height() - 5));
    QTRY_COMPARE(label.fontColour(), yellow);
}

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
