// The title, game and result screens as they are made, before anything
// happens: where each window and element stands, what it shows, and in which
// font and colour, written out by hand from the screens' design.

#include "round/position_table.h"
#include "screens/elements/label.h"
#include "tests/screens/four_screens.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using elements::colours::maroon;
using elements::colours::yellow;

// What one element of a screen must be. A frame has only its box; a picture
// box also the size its picture is drawn at; a label its text and font, and
// a width of -1 when it sizes itself to its one line of text.
struct Expected {
    // The window caption that FourScreens::named() looks up. It knows "Mirelunda" and "Form3" and
    // hands back the result screen for anything else, so "Form2" gets there by that last return
    // and a mistyped caption would be checked against the result screen.
    const char* screen;
    const char* name;
    // Left, top, width and height inside the window. When the width is -1 only the top left corner
    // is compared with this box, and the size is worked out from the font instead.
    QRect box;
    // Compared for picture boxes only. The drawn size can be smaller than the box: Image28 of the
    // game has a box of 65x49 and a picture drawn at 65x38.
    QSize drawn;
    // Null in the rows of frames and pictures. For an element that is neither a picture box nor a
    // label, layout() requires it to be null.
    const char* text;
    const char* family;
    int pixelSize;
    bool bold;
    QColor colour;
};

// addColumn and QFETCH carry an Expected through Qt's meta-type system. The macro has to stand
// outside any namespace and ahead of the first use of the type there.
Q_DECLARE_METATYPE(Expected)

namespace {

// The fonts built into the game, each drawn for the family a layout names:
// Comic Neue for Comic Sans MS, Liberation Sans (Arial's metrics) for the
// Arials. Installed fonts of the layouts' names are never drawn.
QString drawnFamily(const QString& layoutFamily) {
    return layoutFamily == QLatin1String("Comic Sans MS") ? QStringLiteral("Comic Neue")
                                                          : QStringLiteral("Liberation Sans");
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and, where there is a data table,
// around every row of it. So each row of layout_data() looks at newly made screens, and a test may
// show or change a window without disturbing the next one.
class ScreensLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init() makes any screens. The checks of families, text widths
    // and line heights below all rest on these fonts being registered.
    void initTestCase() { assets::registerFonts(); }
    void init() { screens_.make(); }
    void cleanup() { screens_.drop(); }

    void windowsAreWhereTheyBelong_data();
    void windowsAreWhereTheyBelong();
    void layout_data();
    void layout();
    void keyHintBreaksIntoTwoLines();
    void builtInFontDrawnWhereTheLayoutsFamilyIsInstalled();
    void everyTextIsInItsOwnFont();
    void gamePixels();
    void resultPixels();
    void roundSimStartsWhereTheGameDoes();

private:
    // Like game(), this dereferences a pointer that is set by init() and emptied by cleanup(), so
    // it may be used only while a test function runs.
    Screens& screens() { return *screens_.screens; }
    TForm3& game() { return screens_.game(); }

    FourScreens screens_;
};

void ScreensLayoutTest::windowsAreWhereTheyBelong_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // Centred on the 1280x1024 screen.
    QTest::newRow("title") << "Mirelunda" << QRect(98, 131, 1084, 762);
    // The numbers come from (1280 - 984) / 2 = 148 and (1024 - 712) / 2 = 156, and for the title
    // from (1280 - 1084) / 2 = 98 and (1024 - 762) / 2 = 131. They hold only when the tests run on
    // a screen of that size.
    QTest::newRow("game") << "Form3" << QRect(148, 156, 984, 712);
    QTest::newRow("result") << "Form2" << QRect(148, 156, 984, 712);
    QTest::newRow("backdrop") << "Form4" << QRect(0, 0, 1280, 1024);
}

void ScreensLayoutTest::windowsAreWhereTheyBelong() {
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    // The test walks its own list because FourScreens::named() has no entry for the backdrop:
    // asked for "Form4" it would return the result screen.
    elements::Window* windows[] = {screens().backdrop.get(), screens().title.get(),
                                   screens().game.get(), screens().result.get()};
    for (elements::Window* window : windows) {
        // Checked for the windows up to and including the one sought. The backdrop is first and so
        // is checked in every row, while the row for the result screen, the last in the list,
        // covers all four.
        QVERIFY(!window->isVisible()); // all hidden when created
        if (window->caption() != caption)
            continue;
        window->showWindow();
        // Compared straight after showing, with no wait, so the window must have its final place
        // and size by the time showWindow() returns.
        QCOMPARE(window->geometry(), geometry);
        // geometry() leaves out a window's frame, so a window with a title bar could still match
        // the rectangle above. The flag has to be checked by itself.
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        return;
    }
    // Reached only when no caption matched. Without it a misspelt caption in the data would let
    // the row pass with no geometry compared.
    QFAIL("no window with that caption");
}

// Every element of the three screens where its layout puts it, with its text,
// font and drawn picture size, written out by hand from the screens' design.
void ScreensLayoutTest::layout_data() {
    QTest::addColumn<Expected>("expected");
    const char* comic = "Comic Sans MS";
    const char* arial = "Arial";
    // The marker for a label that sizes itself. translated() moves the corner and keeps the size,
    // so sized.translated(456, 296) has its top left at (456, 296) and is still -1 wide.
    const QRect sized(0, 0, -1, -1);
    // A default QSize is -1 by -1, which is no valid size. It fills the column for frames and
    // labels, where layout() never reads it.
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

// Checks the place and visibility of any element first, then branches on its real type: a picture
// box ends after its drawn size, a frame after the check that no text was expected, and what
// remains is a label with its text, font and colour.
void ScreensLayoutTest::layout() {
    QFETCH(Expected, expected);
    elements::Window& window = screens_.named(expected.screen);
    const elements::Element& element = elementNamed(window, expected.name);
    QCOMPARE(element.rect().topLeft(), expected.box.topLeft());
    const bool sizedToText = expected.box.width() < 0;
    if (!sizedToText)
        QCOMPARE(element.rect().size(), expected.box.size());
    // No window is shown in this test, so this asks about the element's own setting and not
    // whether it can be seen on the desktop.
    QVERIFY(element.isVisible());

    if (const auto* picture = dynamic_cast<const elements::PictureBox*>(&element)) {
        QCOMPARE(picture->placement().size, expected.drawn);
        return;
    }
    const auto* label = dynamic_cast<const elements::Label*>(&element);
    if (!label) {
        // A row that expects a text but finds an element that is no label fails here, instead of
        // passing with its text and font unread.
        QVERIFY(!expected.text); // a frame
        return;
    }
    const QString text = QString::fromUtf8(expected.text);
    QCOMPARE(label->caption(), text);
    // QFontInfo tells which family is really used for drawing, whereas QFont::family() would only
    // repeat the name that was asked for.
    QCOMPARE(QFontInfo(label->font()).family(), drawnFamily(QString(expected.family)));
    // pixelSize() is -1 for a font whose size was set in points, so this also holds the labels to
    // sizes in pixels, which do not change with the screen's resolution.
    QCOMPARE(label->font().pixelSize(), expected.pixelSize);
    QCOMPARE(label->font().bold(), expected.bold);
    QCOMPARE(label->fontColour(), expected.colour);
    // The expected size is measured with the label's own font and not written into the table. The
    // font has already been compared with the row above, so a wrong font cannot supply its own
    // matching measure.
    if (sizedToText) {
        // As wide as the line, as high as one line of the font.
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->rect().size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    }
}

// The key hint's run of spaces wraps at the stored width of 240: two lines,
// and the label takes the size of exactly those two lines.
// The screens' fonts fall back on no other: a character missing from a
// text's own font would be drawn as an empty box. The scores show any
// number, negative too.
void ScreensLayoutTest::everyTextIsInItsOwnFont() {
    // Returns the characters of the text that the font cannot draw, so an empty result means
    // success and a failure message can name what is lacking.
    const auto missing = [](const QFont& font, const QString& text) {
        const QFontMetrics metrics(font);
        QString absent;
        // toUcs4() yields whole code points, so a character stored as two UTF-16 units is looked
        // up once and not as two halves. The "&" is let through because in button texts such as
        // "&b" it marks the shortcut letter and is not drawn itself.
        for (const char32_t character : text.toUcs4())
            if (character != U'&' && !metrics.inFontUcs4(character))
                absent += QString::fromUcs4(&character, 1);
        return absent;
    };
    // The loop below sees only the captions the screens are made with, where both scores read "0".
    // A score such as "-45" needs the minus sign and the other digits, so these are checked
    // separately at the end.
    const QString scoreCharacters = QStringLiteral("-0123456789");
    const elements::Window* windows[] = {screens().backdrop.get(), screens().title.get(),
                                         screens().game.get(), screens().result.get()};
    int texts = 0;
    for (const elements::Window* window : windows) {
        for (const auto& element : window->elements()) {
            const auto* label = dynamic_cast<const elements::Label*>(element.get());
            if (!label)
                continue;
            ++texts;
            const QString absent = missing(label->font(), label->caption());
            QVERIFY2(absent.isEmpty(), qPrintable(label->name() + " lacks " + absent));
        }
        // The key buttons are real QPushButton children of the window and no labels, so the loop
        // over the elements does not check their texts.
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            ++texts;
            const QString absent = missing(button->font(), button->text());
            QVERIFY2(absent.isEmpty(), qPrintable(button->text() + " lacks " + absent));
        }
    }
    // Guards against passing on nothing: if the loops found no labels or buttons, every check
    // inside them would be skipped. The rows of layout_data() alone name more than ten labels.
    QVERIFY(texts > 10);
    QVERIFY(missing(game().Label2.font(), scoreCharacters).isEmpty());
    QVERIFY(missing(screens().result->Label2.font(), scoreCharacters).isEmpty());
}

// Windows has Comic Sans MS and Arial installed; the screens still draw the
// fonts built into the game. Here an installed family takes their place.
void ScreensLayoutTest::builtInFontDrawnWhereTheLayoutsFamilyIsInstalled() {
    // The family picked below must be none of these. Comic Sans MS, for one, is already drawn as
    // Comic Neue, so picking it would let the test pass whether or not the substitution made here
    // had any effect.
    const QStringList ours{"Comic Sans MS", "Arial", "Cir Arial", "Comic Neue", "Liberation Sans"};
    const QStringList installed = QFontDatabase::families();
    const auto other = std::find_if(installed.begin(), installed.end(),
                                    [&](const QString& family) { return !ours.contains(family); });
    // A machine may have no other font, in which case there is nothing to try this with. The test
    // is then reported as skipped, not as failed.
    if (other == installed.end())
        QSKIP("no installed font besides the game's own");
    // Qt by itself turns to a substitute only when the family asked for is missing. Using a family
    // that is installed therefore shows whether toQFont() puts the built-in font ahead of it.
    QFont::insertSubstitution(*other, QStringLiteral("Comic Neue"));
    const std::string family = other->toStdString();
    const QFont font = elements::toQFont({.family = family, .pixelHeight = 20});
    // Substitutions apply to the whole program, and a failing QCOMPARE returns from the function
    // at once. Removing the entry before comparing keeps it from reaching the tests that follow,
    // but it must stay until toQFont() has run.
    QFont::removeSubstitutions(*other);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Comic Neue"));
}

// This label has no row in layout_data(), whose rows know only a fixed box or a single line of
// text, so its place, font and size are all checked here.
void ScreensLayoutTest::keyHintBreaksIntoTwoLines() {
    const elements::Label& hint = game().label("Label1");
    const QStringList lines{"tastatura: B-links (levo)", "N-rechts (desno)"};
    QCOMPARE(hint.lines(), lines);
    QCOMPARE(hint.rect().topLeft(), QPoint(0, 8));
    QCOMPARE(QFontInfo(hint.font()).family(), drawnFamily(QStringLiteral("Arial")));
    QCOMPARE(hint.font().pixelSize(), 16);
    QVERIFY(hint.font().bold());
    QCOMPARE(hint.fontColour(), yellow);
    const QFontMetrics metrics(hint.font());
    const int widest =
        std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
    // The width is that of the longer line and the height that of two lines, both measured with
    // the label's own font.
    QCOMPARE(hint.rect().size(), QSize(widest, 2 * metrics.height()));
}

void ScreensLayoutTest::gamePixels() {
    QCOMPARE(game().timer("Timer1").interval(), 200);
    QCOMPARE(game().timer("Timer2").interval(), 200);
    // The two fall timers run from the moment the screen is made, while Timer3, the clock of the
    // round, waits for the start.
    QVERIFY(game().timer("Timer1").isEnabled());
    QVERIFY(game().timer("Timer2").isEnabled());
    QVERIFY(!game().timer("Timer3").isEnabled());
    // At one pixel each the buttons are there for the focus and the keys, not for the eye. With
    // the focus on Button1 Enter moves the basket left, and on Button2 right, as keys_data() in
    // round_flow_test.cpp shows.
    QCOMPARE(game().button("Button1").widget().geometry(), QRect(16, 8, 1, 1));
    QCOMPARE(game().button("Button2").widget().geometry(), QRect(16, 64, 1, 1));
    QCOMPARE(game().button("Button1").widget().text(), QString("&b"));
    QCOMPARE(game().button("Button2").widget().text(), QString("&n"));

    // grab() paints the window into an image without showing it. The checks use window coordinates
    // as image pixels, which fits a device pixel ratio of 1.
    const QImage shot = game().grab().toImage();
    // The yellow score "0" is centred in its box.
    const QRect score = inkOf(shot, game().label("Label2").rect(), yellow);
    // Comes before the check of the centre, since the centre of an empty rectangle says nothing
    // about where the score was drawn.
    QVERIFY(!score.isEmpty());
    // The middle of the box is 840 + 64 = 904, so a centre from 901 to 907 passes. The slack
    // allows for the shape of the digit and for softened edge pixels, which inkOf() leaves out
    // because it counts exact colour matches only.
    QVERIFY(qAbs(score.center().x() - (840 + 129 / 2)) <= 3);
    // The maroon instruction is drawn over the kitchen.
    QVERIFY(!inkOf(shot, game().label("Label4").rect(), maroon).isEmpty());
}

void ScreensLayoutTest::resultPixels() {
    TForm2& result = *screens().result;
    const QImage shot = result.grab().toImage();
    // The hatched frame's yellow pen fills its outermost 5 pixels.
    QCOMPARE(shot.pixelColor(96, 64 + 300), yellow);
    // The frame's left edge is at 96, so 100 is the fifth pixel of the pen and the innermost one.
    // Row 364 lies well between the frame's first row, 64, and its last, 688, clear of the
    // corners.
    QCOMPARE(shot.pixelColor(100, 64 + 300), yellow);
    QVERIFY(!inkOf(shot, result.label("Label1").rect(), maroon).isEmpty());
}

// round-sim runs the rules without the screens: it must start every item
// where the game screen does, and the box the item table names for each item
// must show that item's good.
void ScreensLayoutTest::roundSimStartsWhereTheGameDoes() {
    // The fall timers are already enabled here, but the test never returns to the event loop, so
    // no tick can have moved an item from its start.
    TForm3& form = game();
    const rules::PositionTable roundSim = rules::PositionTable::atGameStart();
    // The goods each handler's items show, in the item table's order, by hand.
    const char* timer1Pictures[] = {"whisky",      "water",  "tomatoes",
                                    "cauliflower", "apples", "cigarettes"};
    // The position in the array is the index into itemsOf(), so the order matters. Each array
    // needs at least rules::itemsPerHandler entries: in the pairs below they become plain
    // pointers, and the loop takes its limit from that constant, not from the arrays.
    const char* timer2Pictures[] = {"veg_can", "chocolate", "tin_can",
                                    "pizza",   "hamburger", "peppers"};
    for (const auto& [handler, pictures] :
         {std::pair(rules::TickHandler::Timer1Timer, timer1Pictures),
          std::pair(rules::TickHandler::Timer2Timer, timer2Pictures)}) {
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i) {
            const elements::PictureBox& box = form.pictureBox(rules::itemsOf(handler)[i].box);
            // Checked besides the position, so that an entry of the item table naming another
            // item's box is caught even though that box stands where the table says.
            QCOMPARE(box.pictureName(), QString(pictures[i]));
            const rules::Position start = roundSim.itemPosition(handler, i);
            QCOMPARE(box.rect().topLeft(), QPoint(start.left, start.top));
        }
    }
    QCOMPARE(form.Image1.name(), elements::fromUtf8(rules::basketBox));
    // The position table supplies only the basket's left, while its top comes from the constant
    // basketStart. Together with layout_data(), which has the basket at (720, 656), this ties both
    // numbers to the screen.
    QCOMPARE(form.Image1.rect().topLeft(), QPoint(roundSim.basketLeft(), rules::basketStart.top));
}

// Creates the QApplication that widgets and fonts need before it runs the tests. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ScreensLayoutTest)
#include "screens_layout_test.moc"
