// The four screens on the offscreen platform: layouts, keys, the flow of a
// round and the hand-over of the score. Time is driven through the handlers.

#include "assets/fonts.h"
#include "round/position_table.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/screens.h"
#include "tests/screens/recording_music_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include <memory>

using elements::colours::maroon;
using elements::colours::yellow;

namespace {

// The bounding box of the pixels of one colour inside an area of a grabbed window.
QRect inkOf(const QImage& image, const QRect& area, QColor colour) {
    // Starts as a null rectangle, which |= replaces by the first matching pixel; later pixels
    // stretch it. If no pixel matches it stays null, so callers test isEmpty() before they use its
    // centre. The colour must match exactly, so pixels blended at the edges of glyphs are left
    // out.
    QRect ink;
    // bottom() and right() are the last row and column inside the area, hence the <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// One keystroke as the tests send it. The text is held apart from the key code because a key event
// carries both, and Return or Tab have texts of their own.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // Set for the repeats of a key that is held down; the default lets most rows leave it out.
    bool autoRepeat = false;
};

// Sends a press and its release straight to one widget. sendEvent() returns only after the event
// has been handled, so a focus change caused by this key is already in effect when the caller
// looks up the target of the next one. It also takes no ownership, which is why the events can
// live on the stack.
void press(QWidget& target, const Key& key) {
    QKeyEvent down(QEvent::KeyPress, key.key, key.modifiers, key.text, key.autoRepeat);
    QApplication::sendEvent(&target, &down);
    QKeyEvent up(QEvent::KeyRelease, key.key, key.modifiers, key.text, key.autoRepeat);
    QApplication::sendEvent(&target, &up);
}

} // namespace

// A row of keys_data() holds a whole sequence of keys in one column, so the list is the type that
// has to be known to Qt's meta-type system, not the single Key.
Q_DECLARE_METATYPE(QList<Key>)

// What one element of a screen must be. A frame has only its box; a picture
// box also the size its picture is drawn at; a label its text and font, and
// a width of -1 when it sizes itself to its one line of text.
struct Expected {
    // screenNamed() turns this caption into a window. Like the other strings it has to be a
    // literal, because the row keeps the pointer and not the characters.
    const char* screen;
    const char* name;
    QRect box;
    QSize drawn;
    // Null for pictures and frames. For a frame, layout() insists on that, so a label that has
    // become a frame is noticed.
    const char* text;
    const char* family;
    int pixelSize;
    bool bold;
    QColor colour;
};

// Needed by addColumn<Expected>() and by QFETCH, which store and read the value through a
// QVariant-like copy.
Q_DECLARE_METATYPE(Expected)

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Comes after QTEST_MAIN has made the application object, which Qt's font database needs, and
    // before any label is measured.
    void initTestCase() { assets::registerFonts(); }
    void init() {
        // The recorder outlives the single tests, and taking down the screens of a test that had
        // started the music adds a "stop" to it. Clearing it here, before new screens are made,
        // lets each test count from nothing.
        music_.requests.clear();
        screens_ = std::make_unique<Screens>(elements::resourcePictures(), music_);
    }
    // After startPlaysTheMusicOnce() the pointer is already empty, and resetting it once more does
    // nothing.
    void cleanup() { screens_.reset(); }

    void windowsAreWhereTheyBelong_data();
    void windowsAreWhereTheyBelong();
    void backdropActivationShowsTitle();
    void layout_data();
    void layout();
    void keyHintBreaksIntoTwoLines();
    void gamePixels();
    void resultPixels();
    void keys_data();
    void keys();
    void keysReachOnlyTheActiveScreen();
    void bothFallTimersDrawFromOneColumnSequence();
    void roundSimStartsWhereTheGameDoes();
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
    // Whatever is neither the title nor the game yields the result screen, so a misspelt caption
    // does not fail here but at the first comparison. The backdrop cannot be reached this way.
    elements::Window& screenNamed(const QString& caption) {
        if (caption == "Mirelunda")
            return *screens_->title;
        if (caption == "Form3")
            return *screens_->game;
        return *screens_->result;
    }
    // Calls the handler of STARTEN directly. No mouse event is involved, so the title need not be
    // visible, and most tests start a round without showing it.
    void start() { screens_->title->Label3Click(); }

    // Has to be declared before screens_. Members are destroyed in reverse order, and the screens
    // still send "stop" to this object while they are being taken down.
    RecordingMusicOutput music_;
    std::unique_ptr<Screens> screens_;
};

// The captions are the windows' own and serve as the key by which the test finds them.
void ScreensTest::windowsAreWhereTheyBelong_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // Centred on the 1280x1024 screen.
    QTest::newRow("title") << "Mirelunda" << QRect(98, 131, 1084, 762);
    // With 984 x 712 pixels, 296 are left over across and 312 down, which makes margins of 148 and
    // 156. The result screen has the same size and so covers exactly the same place.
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
        // Stands before the caption test so that the windows passed over are checked as well.
        // Showing happens only after a match and is followed by the return, so no window is
        // checked after another has been shown.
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

// The title is never shown by the test itself: the backdrop's activation has to bring it up, which
// is how the program reaches its first screen.
void ScreensTest::backdropActivationShowsTitle() {
    screens_->backdrop->showWindow();
    // Activation arrives as an event, so the check has to let the event loop run and try again for
    // a while; a plain QVERIFY could look too early.
    QTRY_VERIFY(screens_->title->isVisible());
    // The disabled backdrop can no longer take clicks or keys away from the title standing in
    // front of it.
    QVERIFY(!screens_->backdrop->isWindowEnabled());
    QVERIFY(!game().isVisible());
}

// Every element of the three screens where its layout puts it, with its text,
// font and drawn picture size, written out by hand from the screens' design.
void ScreensTest::layout_data() {
    // The game's Label1 has no row: it is two lines high and fits neither the fixed size nor the
    // one-line form, so keyHintBreaksIntoTwoLines() checks it.
    QTest::addColumn<Expected>("expected");
    const char* comic = "Comic Sans MS";
    const char* arial = "Arial";
    // Only the corner is replaced by translated(). The size stays at -1 by -1, and the negative
    // width tells layout() to measure the text instead of comparing a size.
    const QRect sized(0, 0, -1, -1);
    const QSize none;
    const bool bold = true;
    const bool regular = false;
    // clang-format off
    const Expected table[] = {
        // screen     element    box                              drawn       text                                  font    px  weight   colour
        {"Mirelunda", "Shape1",  {40, 8, 1000, 745},              none,       nullptr,                              nullptr, 0, regular, {}},
        {"Mirelunda", "Image1",  {136, 64, 865, 625},             {797, 625}, nullptr,                              nullptr, 0, regular, {}},
        {"Mirelunda", "Label1",  sized.translated(456, 296),      none,       "Mirelunda",                          comic,  32, bold,    maroon},
        {"Mirelunda", "Label2",  sized.translated(232, 440),      none,       "???????????????",                    comic,  64, bold,    yellow},
        {"Mirelunda", "Label10", sized.translated(144, 696),      none,       "Ein Lernspiel der Mirelunda-Gruppe", arial,  11, regular, yellow},
        {"Mirelunda", "Label11", sized.translated(144, 712),      none,       "mentor: unsere Lehrerin",            arial,  11, regular, yellow},
        {"Mirelunda", "Label3",  sized.translated(832, 696),      none,       "STARTEN",                            comic,  21, bold,    yellow},
        {"Mirelunda", "Shape2",  {136, 64, 801, 625},             none,       nullptr,                              nullptr, 0, regular, {}},
        {"Mirelunda", "Shape3",  {983, 26, 33, 33},               none,       nullptr,                              nullptr, 0, regular, {}},
        {"Mirelunda", "Label4",  sized.translated(984, 16),       none,       "X",                                  comic,  37, regular, maroon},

        {"Form2",     "Shape2",  {96, 64, 801, 625},              none,       nullptr,                              nullptr, 0, regular, {}},
        {"Form2",     "Image1",  {152, 120, 689, 521},            {689, 517}, nullptr,                              nullptr, 0, regular, {}},
        {"Form2",     "Label1",  sized.translated(456, 376),      none,       "PUNKTZAHL:",                         comic,  21, bold,    maroon},
        {"Form2",     "Label9",  {432, 464, 177, 67},             none,       "Punkte",                             comic,  48, bold,    yellow},
        {"Form2",     "Label2",  {448, 416, 161, 67},             none,       "0",                                  comic,  48, bold,    yellow},
        {"Form2",     "Label3",  sized.translated(800, 648),      none,       "Ausgang",                            comic,  21, bold,    yellow},

        {"Form3",     "Image2",  {0, -32, 1001, 745},             {1001, 745}, nullptr,                             nullptr, 0, regular, {}},
        {"Form3",     "Image28", {736, 256, 65, 49},              {65, 38},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image27", {208, 264, 89, 65},              {89, 52},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image1",  {720, 656, 105, 81},             {105, 81},  nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image4",  {264, 240, 89, 97},              {80, 97},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Label2",  {840, 56, 129, 90},              none,       "0",                                  comic,  64, regular, yellow},
        {"Form3",     "Image3",  {16, 192, 97, 113},              {97, 113},  nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image5",  {304, 384, 89, 97},              {89, 89},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image6",  {320, 272, 65, 49},              {65, 38},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image11", {208, 464, 89, 65},              {89, 52},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Label3",  sized.translated(864, 32),       none,       "Punkte:",                            comic,  24, regular, yellow},
        {"Form3",     "Label4",  sized.translated(304, 104),      none,       "(sakupite zdravu hranu)",            comic,  32, bold,    maroon},
        {"Form3",     "Image12", {800, 400, 73, 81},              {73, 81},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image13", {888, 496, 65, 65},              {65, 65},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image15", {544, 184, 73, 57},              {73, 54},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Label5",  sized.translated(944, 432),      none,       "20",                                 comic,  27, bold,    yellow},
        {"Form3",     "Label6",  sized.translated(928, 632),      none,       "-30",                                comic,  27, bold,    yellow},
        {"Form3",     "Image7",  {584, 248, 89, 65},              {66, 65},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image8",  {456, 176, 81, 57},              {70, 57},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image9",  {496, 248, 89, 65},              {74, 65},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image10", {136, 392, 81, 65},              {81, 55},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image16", {232, 392, 73, 49},              {62, 49},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image17", {832, 224, 121, 73},             {84, 73},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image18", {80, 280, 89, 73},               {73, 73},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image14", {816, 616, 73, 81},              {73, 81},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image19", {856, 632, 81, 49},              {49, 49},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image20", {864, 520, 49, 41},              {49, 29},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image21", {832, 528, 41, 41},              {41, 28},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image22", {864, 440, 65, 41},              {50, 41},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Label7",  sized.translated(944, 520),      none,       "-5",                                 comic,  27, bold,    yellow},
        {"Form3",     "Image23", {784, 512, 65, 41},              {52, 41},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image24", {792, 464, 57, 33},              {38, 33},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image25", {760, 440, 57, 41},              {54, 41},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Image26", {832, 448, 57, 49},              {49, 49},   nullptr,                              nullptr, 0, regular, {}},
        {"Form3",     "Label8",  sized.translated(216, 64),       none,       "Sammelt gesunde Lebensmittel!!!",    comic,  35, bold,    yellow},
        {"Form3",     "Label9",  sized.translated(880, 672),      none,       "Ausgang",                            comic,  21, bold,    yellow},
    };
    // clang-format on
    for (const Expected& expected : table)
        QTest::addRow("%s %s", expected.screen, expected.name) << expected;
}

// Every row gets newly made screens from init(), so it sees the elements untouched by any round.
// The order of the type checks matters, as each branch returns and only labels get to the text and
// font.
void ScreensTest::layout() {
    QFETCH(Expected, expected);
    elements::Window& window = screenNamed(expected.screen);
    const elements::Element& element = window.element(expected.name);
    QCOMPARE(element.rect().topLeft(), expected.box.topLeft());
    const bool sizedToText = expected.box.width() < 0;
    if (!sizedToText)
        QCOMPARE(element.rect().size(), expected.box.size());
    // True although no window has been shown, so it tells whether the element would be drawn with
    // its window. startHidesTheTitleAndStartsTheClock() relies on the same flag.
    QVERIFY(element.isVisible());

    if (const auto* picture = dynamic_cast<const elements::PictureBox*>(&element)) {
        // Compares the area the picture fills, not the box around it: the game's Image7 has a box
        // of 89 x 65 but is drawn 66 x 65.
        QCOMPARE(picture->placement().size, expected.drawn);
        return;
    }
    const auto* label = dynamic_cast<const elements::Label*>(&element);
    if (!label) {
        QVERIFY(!expected.text); // a frame
        return;
    }
    const QString text = QString::fromUtf8(expected.text);
    QCOMPARE(label->caption(), text);
    QCOMPARE(label->font().family(), QString(expected.family));
    // pixelSize() is -1 for a font set in points, so this also holds the labels to sizes in
    // pixels, which do not vary with the screen's resolution.
    QCOMPARE(label->font().pixelSize(), expected.pixelSize);
    QCOMPARE(label->font().bold(), expected.bold);
    QCOMPARE(label->fontColour(), expected.colour);
    if (sizedToText) {
        // As wide as the line, as high as one line of the font.
        const QFontMetrics metrics(label->font());
        // Measured with the label's own font at run time, so the table needs no widths that depend
        // on the font files.
        QCOMPARE(label->rect().size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    }
}

// The key hint's run of spaces wraps at the stored width of 240: two lines,
// and the label takes the size of exactly those two lines.
void ScreensTest::keyHintBreaksIntoTwoLines() {
    const elements::Label& hint = game().label("Label1");
    const QStringList lines{"tastatura: B-links (levo)", "N-rechts (desno)"};
    // Compared before the size, since the expected width and height below are worked out from
    // exactly these two strings.
    QCOMPARE(hint.lines(), lines);
    QCOMPARE(hint.rect().topLeft(), QPoint(0, 8));
    QCOMPARE(hint.font().family(), QString("Arial"));
    QCOMPARE(hint.font().pixelSize(), 16);
    QVERIFY(hint.font().bold());
    QCOMPARE(hint.fontColour(), yellow);
    const QFontMetrics metrics(hint.font());
    // Either line could be the longer one in a given font, so both are measured.
    const int widest =
        std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
    QCOMPARE(hint.rect().size(), QSize(widest, 2 * metrics.height()));
}

void ScreensTest::gamePixels() {
    QCOMPARE(game().timer("Timer1").interval(), 200);
    QCOMPARE(game().timer("Timer2").interval(), 200);
    // The goods already fall while the title is up. That is why catches before the start have to
    // be ignored, as catchesCountOnlyWhileTheRoundRuns() checks.
    QVERIFY(game().timer("Timer1").isEnabled());
    QVERIFY(game().timer("Timer2").isEnabled());
    QVERIFY(!game().timer("Timer3").isEnabled());
    QCOMPARE(game().button("Button1").widget().geometry(), QRect(16, 8, 1, 1));
    QCOMPARE(game().button("Button2").widget().geometry(), QRect(16, 64, 1, 1));
    // The "&" makes the letter a shortcut in Qt and is not part of the visible text.
    QCOMPARE(game().button("Button1").widget().text(), QString("&b"));
    QCOMPARE(game().button("Button2").widget().text(), QString("&n"));

    // Works on the hidden window, since grab() makes the widget draw itself into a pixmap.
    const QImage shot = game().grab().toImage();
    // The yellow score "0" is centred in its box.
    const QRect score = inkOf(shot, game().label("Label2").rect(), yellow);
    QVERIFY(!score.isEmpty());
    // 129 / 2 is 64 in whole numbers, so the ink's centre is expected at 904, give or take 3
    // pixels.
    QVERIFY(qAbs(score.center().x() - (840 + 129 / 2)) <= 3);
    // The maroon instruction is drawn over the kitchen.
    QVERIFY(!inkOf(shot, game().label("Label4").rect(), maroon).isEmpty());
}

void ScreensTest::resultPixels() {
    TForm2& result = *screens_->result;
    const QImage shot = result.grab().toImage();
    // The hatched frame's yellow pen fills its outermost 5 pixels.
    QCOMPARE(shot.pixelColor(96, 64 + 300), yellow);
    // The left side of Shape2 begins at x = 96, which makes x = 100 its fifth pixel. A thinner pen
    // would let this check fail while the one at 96 still passed.
    QCOMPARE(shot.pixelColor(100, 64 + 300), yellow);
    QVERIFY(!inkOf(shot, result.label("Label1").rect(), maroon).isEmpty());
}

// The keys reach the game screen's key rules (tests/screens/game_keys_test.cpp
// holds every key) and each action is done there: one row an action, and the
// rows that move the focus between the two key buttons.
void ScreensTest::keys_data() {
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("basketLeft");
    // A step is 20 pixels: B takes the basket from 360 to 340 and N to 380. The expected numbers
    // below follow from counting steps.
    const Key b{Qt::Key_B, Qt::NoModifier, "b"};
    const Key n{Qt::Key_N, Qt::NoModifier, "n"};
    const Key enter{Qt::Key_Return, Qt::NoModifier, "\r"};
    const Key tab{Qt::Key_Tab, Qt::NoModifier, "\t"};
    // The basket starts at 360 in every row.
    QTest::newRow("b") << QList<Key>{b} << 340;
    QTest::newRow("n") << QList<Key>{n} << 380;
    // One press and two repeats make three steps: 360 - 3 * 20 = 300.
    QTest::newRow("auto-repeat counts") << QList<Key>{b,
                                                      {Qt::Key_B, Qt::NoModifier, "b", true},
                                                      {Qt::Key_B, Qt::NoModifier, "b", true}}
                                        << 300;
    QTest::newRow("escape") << QList<Key>{{Qt::Key_Escape, Qt::NoModifier, "\x1b"}} << 360;
    QTest::newRow("enter clicks Button1") << QList<Key>{enter} << 340;
    // The focus starts on Button1, which steps left, so Tab takes it to Button2 and Return then
    // steps right to 380.
    QTest::newRow("tab, enter clicks Button2") << QList<Key>{tab, enter} << 380;
    QTest::newRow("tab twice is back at Button1") << QList<Key>{tab, tab, enter} << 340;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. With just two buttons, going back
    // from the first one also lands on Button2.
    QTest::newRow("shift+tab, enter")
        << QList<Key>{{Qt::Key_Backtab, Qt::ShiftModifier, ""}, enter} << 380;
    QTest::newRow("arrow, enter") << QList<Key>{{Qt::Key_Right, Qt::NoModifier, ""}, enter} << 380;
    // Guards against the arrow keys steering the basket: they may move the focus, but the position
    // has to stay at 360.
    QTest::newRow("tab and arrows do not step")
        << QList<Key>{tab, {Qt::Key_Left, Qt::NoModifier, ""}} << 360;
    // A button may react to the press as well as to the release of the space bar; 340 rather than
    // 320 shows that the pair makes a single step.
    QTest::newRow("space clicks the focused button once")
        << QList<Key>{{Qt::Key_Space, Qt::NoModifier, " "}} << 340;
}

// The round has to be started first, because that brings up the game screen and with it the focus
// the keys depend on.
void ScreensTest::keys() {
    QFETCH(QList<Key>, keys);
    QFETCH(int, basketLeft);
    start();
    basket().setPosition(360, 656);
    // Focus is given only once the window is active, so this waits for it. Sending keys earlier
    // would let the first Return go to a widget other than Button1.
    QTRY_VERIFY(game().button("Button1").hasFocus());
    for (const Key& key : keys) {
        // Looked up anew for each key, since Tab and the arrows move the focus in between. If
        // nothing has the focus, the key goes to the game window itself.
        QWidget* focused = QApplication::focusWidget();
        press(focused ? *focused : static_cast<QWidget&>(game()), key);
    }
    QCOMPARE(basket().left(), basketLeft);
}

// A key goes to whichever window is active, as the system delivers it. Only
// while the game screen is the active one may B and N steer.
void ScreensTest::keysReachOnlyTheActiveScreen() {
    // Types through the window that has the focus and leaves the choice of the widget to Qt,
    // whereas press() picks its target itself. That choice is what this test is about.
    const auto typeAtActiveWindow = [](char letter) {
        QWindow* active = QGuiApplication::focusWindow();
        // keyClick() needs a window, so a missing one is reported here before the key is sent.
        QVERIFY(active);
        QTest::keyClick(active, letter);
    };
    screens_->backdrop->showWindow();
    QTRY_COMPARE(QApplication::activeWindow(), screens_->title.get());
    typeAtActiveWindow('b');
    // 720 is where the basket stands when the game is made, so the key typed at the title has not
    // reached it.
    QCOMPARE(basket().left(), 720);

    start();
    // Waits until the game is really the active window; before that the key would still be typed
    // at the title.
    QTRY_COMPARE(QApplication::activeWindow(), &game());
    typeAtActiveWindow('b');
    // One step of 20 from 720. Without this check, the unmoved basket on the other screens could
    // just as well mean that the typed keys arrive nowhere.
    QCOMPARE(basket().left(), 700); // the path itself works

    game().Label9Click(); // leave early: the result screen comes to the front
    QTRY_COMPARE(QApplication::activeWindow(), screens_->result.get());
    typeAtActiveWindow('n');
    typeAtActiveWindow('b');
    QCOMPARE(basket().left(), 700);
}

// Both fall timers take their columns from one sequence, in the order the
// goods pass their bottom lines: 469 first, then 204.
void ScreensTest::bothFallTimersDrawFromOneColumnSequence() {
    // Both timers are stopped so that no tick of their own can take a column from the sequence
    // before the two calls below.
    game().timer("Timer1").setEnabled(false);
    game().timer("Timer2").setEnabled(false);
    // Both goods stand just far enough down that a single tick takes them past their bottom line
    // and makes them draw a new column.
    game().pictureBox("Image16").setPosition(100, 650); // chocolate, Timer2's
    game().pictureBox("Image3").setPosition(100, 580);  // whisky, Timer1's
    // Timer2's handler goes first on purpose: the first column must go to whichever item passes
    // first, not to the timer with the lower number. With a sequence for each handler, the second
    // item would not get 204.
    game().Timer2Timer();
    game().Timer1Timer();
    QCOMPARE(game().pictureBox("Image16").left(), 469);
    QCOMPARE(game().pictureBox("Image3").left(), 204);
}

// round-sim runs the rules without the screens: it must start every item
// where the game screen does, and the box the item table names for each item
// must show that item's good.
void ScreensTest::roundSimStartsWhereTheGameDoes() {
    TForm3& form = game();
    // The start as the rules know it. It is made without the form, so a position changed on one
    // side only shows up as a difference.
    const rules::PositionTable roundSim = rules::PositionTable::atGameStart();
    // The goods each handler's items show, in the item table's order, by hand.
    const char* timer1Pictures[] = {"whisky",      "water",  "tomatoes",
                                    "cauliflower", "apples", "cigarettes"};
    const char* timer2Pictures[] = {"veg_can", "chocolate", "tin_can",
                                    "pizza",   "hamburger", "peppers"};
    // std::pair turns each array into a pointer, so both handlers fit into one list. The number of
    // names is then no longer known here.
    for (const auto& [handler, pictures] :
         {std::pair(rules::TickHandler::Timer1Timer, timer1Pictures),
          std::pair(rules::TickHandler::Timer2Timer, timer2Pictures)}) {
        // Reads itemsPerHandler names from each list, so the lists must grow or shrink with that
        // constant and keep the order of itemsOf().
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i) {
            const elements::PictureBox& box = form.pictureBox(rules::itemsOf(handler)[i].box);
            QCOMPARE(box.pictureName(), QString(pictures[i]));
            const rules::Position start = roundSim.itemPosition(handler, i);
            QCOMPARE(box.rect().topLeft(), QPoint(start.left, start.top));
        }
    }
    // The basket has its own entry in the rules, outside the items of the two handlers, and is
    // compared on its own.
    QCOMPARE(form.Image1.name(), elements::fromUtf8(rules::basketBox));
    QCOMPARE(form.Image1.rect().topLeft(), QPoint(roundSim.basketLeft(), rules::basketStart.top));
}

void ScreensTest::startHidesTheTitleAndStartsTheClock() {
    TForm1& title = *screens_->title;
    title.showWindow();
    // Called with the title shown, so that the checks below can tell hiding its elements from
    // hiding the window.
    start();
    for (const char* name :
         {"Image1", "Label10", "Label11", "Label1", "Label2", "Label3", "Shape1", "Shape2"})
        QVERIFY2(!title.element(name).isVisible(), name);
    // Shape3 and the "X" of Label4 stay, as does the window itself: the title remains behind the
    // game with just these two elements of its layout.
    QVERIFY(title.element("Shape3").isVisible());
    QVERIFY(title.element("Label4").isVisible());
    QVERIFY(title.isVisible());
    QVERIFY(game().isVisible());
    QVERIFY(game().roundRunning());
    QCOMPARE(game().timer("Timer3").interval(), 60000);
    // The clock runs for 60000 ms. More than 59000 left means it was started by this call, less
    // than a second ago.
    QVERIFY(game().timer("Timer3").remainingTime() > 59000);
}

void ScreensTest::startPlaysTheMusicOnce() {
    // The music is looked for beside the executable, not in the current folder.
    const QString executable = QFile::symLinkTarget("/proc/self/exe");
    const QString beside = QFileInfo(executable).dir().filePath("muzika.wav");
    const QString home = QDir::currentPath();
    QTemporaryDir elsewhere;
    // Moves to an empty folder, so a path built from the current directory would differ from the
    // expected one.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // Declared after the temporary folder and so run before its removal: the process is back home
    // by the time the folder is deleted, also when a check fails and returns early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(home); });

    // What happens before Start: the title comes up, the pointer passes over
    // STARTEN, the goods fall.
    TForm1& title = *screens_->title;
    title.showWindow();
    // Mouse moves count only for a window that is on the screen, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowExposed(&title));
    QTest::mouseMove(&title, title.Label3.rect().center());
    QTRY_COMPARE(title.Label3.fontColour(), maroon);
    // The lower left corner is far from STARTEN, so the pointer leaves the label. Waiting for
    // yellow makes sure that both hover handlers have run before the requests are counted.
    QTest::mouseMove(&title, QPoint(5, title.height() - 5));
    QTRY_COMPARE(title.Label3.fontColour(), yellow);
    game().Timer1Timer();
    game().Timer2Timer();
    QCOMPARE(music_.requests, QStringList());

    start();
    // The path has to be the full one beside the executable. A single entry also shows that
    // nothing was requested twice.
    QCOMPARE(music_.requests, QStringList{"play " + beside});
    // The round going on and ending neither starts it again nor stops it.
    game().Timer1Timer();
    game().Timer3Timer();
    QVERIFY(screens_->result->isVisible());
    QCOMPARE(music_.requests, QStringList{"play " + beside});
    // The end of the program stops it while the screens still exist.
    screens_.reset();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(music_.requests, (QStringList{"play " + beside, "stop"}));
}

void ScreensTest::catchesCountOnlyWhileTheRoundRuns() {
    // Whisky right above the idle basket (d = 10) before Start: not counted.
    game().pictureBox("Image3").setPosition(730, 580);
    // Nothing is started yet, so the score has to stay while the item itself goes through its
    // usual course.
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("0"));
    QCOMPARE(game().pictureBox("Image3").top(), 232); // it fell and respawned all the same

    start();
    // The same place as before the start, so the running round is the only difference between the
    // two ticks.
    game().pictureBox("Image3").setPosition(730, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("-30"));
    // Peppers are healthy: they add points.
    game().pictureBox("Image15").setPosition(740, 650);
    // The peppers are moved by Timer2's handler, so this also shows that both handlers add to one
    // score: -30 + 20 = -10.
    game().Timer2Timer();
    QCOMPARE(game().score(), QString("-10"));
}

void ScreensTest::endOfRoundHandsOverTheScore() {
    start();
    // The score is kept in the label's caption, so setting the text sets the score. A negative
    // number of two digits makes sure that the sign is handed over too.
    game().label("Label2").setCaption("-45");
    game().Timer3Timer();
    TForm2& result = *screens_->result;
    QVERIFY(!game().isVisible());
    QVERIFY(result.isVisible());
    // The clock must not fire a second time and end a round that is already over.
    QVERIFY(!game().timer("Timer3").isEnabled());
    QCOMPARE(result.score(), QString("-45"));
    QVERIFY(!game().roundRunning());
    // The fall timers run on, but catches no longer count.
    QVERIFY(game().timer("Timer1").isEnabled());
    // The offset of 10 and the height of 580 are those at which a whisky counts during a round.
    // Counted here, it would turn -45 into -75.
    game().pictureBox("Image3").setPosition(basket().left() + 10, 580);
    game().Timer1Timer();
    QCOMPARE(game().score(), QString("-45"));

    const QImage shot = result.grab().toImage();
    // The box of the score runs from 416 to 482 and overlaps the yellow "Punkte" label, which
    // starts at 464. Taking 19 rows off the bottom ends the search at 463, so only the number's
    // ink is measured.
    const QRect ink = inkOf(shot, result.label("Label2").rect().adjusted(0, 0, 0, -19), yellow);
    QVERIFY(!ink.isEmpty());
    // The middle of the box is 448 + 80 = 528, so centres from 525 to 531 pass.
    QVERIFY2(qAbs(ink.center().x() - (448 + 161 / 2)) <= 3, "the score is centred in its box");
}

void ScreensTest::earlyLeaveShowsTheResultAndFreezesTheScore() {
    start();
    // A value that differs from the initial "0", so that the result screen cannot show it by
    // chance.
    game().label("Label2").setCaption("40");
    game().Label9Click();
    TForm2& result = *screens_->result;
    QVERIFY(result.isVisible());
    QVERIFY(game().isVisible()); // the game is left, not closed
    QCOMPARE(result.score(), QString("40"));
    // Leaving early does not stop the clock. It still runs out later, which the last part of this
    // test plays through.
    QVERIFY(game().timer("Timer3").isEnabled());

    // Puts the item right above the basket, with no offset, so that it would be caught for certain
    // if the round still ran, making the score 60.
    game().pictureBox("Image4").setPosition(basket().left(), 580);
    game().Timer1Timer(); // would be +20 while the round ran
    QCOMPARE(game().score(), QString("40"));

    // The clock running out after an early leave closes the game but must leave the score already
    // handed over as it was.
    game().Timer3Timer();
    QVERIFY(!game().isVisible());
    QCOMPARE(result.score(), QString("40"));
}

// One row for each screen, since every screen connects its own label. STARTEN and both Ausgang
// labels are meant to behave alike.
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

// Shows the window directly, without a round, because the colours follow the pointer alone.
void ScreensTest::hoverColours() {
    QFETCH(QString, screen);
    QFETCH(QString, labelName);
    elements::Window& window = screenNamed(screen);
    window.showWindow();
    // Until the window is exposed, a simulated move may not reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    elements::Label& label = window.label(labelName.toStdString());
    QCOMPARE(label.fontColour(), yellow);
    // The label's box is in window coordinates, as mouseMove() expects. The colour changes once
    // the event has been delivered, hence the repeated check.
    QTest::mouseMove(&window, label.rect().center());
    QTRY_COMPARE(label.fontColour(), maroon);
    // Five pixels from the left and bottom edges lies outside the label on each of the three
    // screens, whose labels start at x = 800 or further right.
    QTest::mouseMove(&window, QPoint(5, window.height() - 5));
    QTRY_COMPARE(label.fontColour(), yellow);
}

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// afterwards, since it needs the full definition of the class above.
QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
