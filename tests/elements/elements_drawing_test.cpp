// What the element kinds draw, in logical pixels: the suite runs this on a
// screen of device pixel ratio 1 and again on one of ratio 2, where every
// expectation is the same scaled to the device's pixels.

#include "fixtures.h"
#include "screens/elements/picture_codecs.h"
#include "screens/elements/window.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <array>
#include <optional>
#include <vector>

using namespace elements;

namespace {

// Whatever is not this colour counts as ink in isInk, so something drawn in exactly this colour
// would go unseen. The colours the tests draw with are chosen to differ from it.
constexpr QColor fill{0, 0, 200};
constexpr QColor red{255, 0, 0};
constexpr QColor green{0, 160, 0};

// The tests make the window larger than the box under test where they can, so that ink spilling
// over the box's edge lands on bare fill and shows up in inkBounds.
WindowRow windowOf(int width, int height) {
    return {.caption = "Drawing", .clientWidth = width, .clientHeight = height, .fill = fill};
}

// The mask drops the top byte, which is alpha or unused depending on the image's format, so that
// only red, green and blue decide. A text edge pixel even slightly blended away from the fill is
// ink too.
bool isInk(QRgb pixel) {
    return (pixel & RGB_MASK) != (fill.rgb() & RGB_MASK);
}

// Every pixel that is not the window's fill.
QRect inkBounds(const QImage& image) {
    // A null rectangle united with another gives the other, so the first ink pixel sets the bounds
    // and later ones widen them. An image without ink returns the null rectangle. The coordinates
    // are device pixels, since QImage::pixel takes no account of the device pixel ratio.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in this order. A slot
// ending in _data is not a test of its own: it supplies the rows with which the slot of the same
// name is run, once per row.
class DrawingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, and runs none of them if it fails.
    void initTestCase();
    void pictureDrawnWhereItFits_data();
    void pictureDrawnWhereItFits();
    void keyColourIsSeeThrough_data();
    void keyColourIsSeeThrough();
    void jpegIsNeverKeyed();
    void picturePixelsAreKeptOnlyWhileNeeded();
    void frameInksTheOuterPenPixels_data();
    void frameInksTheOuterPenPixels();
    void hatchIsAlignedToTheWindow();
    void hatchIsQtsDiagonalCrossAtEveryDensity_data();
    void hatchIsQtsDiagonalCrossAtEveryDensity();
    void autoSizedLabelFitsItsText_data();
    void autoSizedLabelFitsItsText();
    void fixedLabelCentresAndClips_data();
    void fixedLabelCentresAndClips();
    void runOfSpacesBreaksIntoTwoLines();
};

// A scaling the platform did not take would quietly run the dense pass at
// ratio 1; the dense pass is the one Qt scales by 2.
void DrawingTest::initTestCase() {
    // The comparison is with the exact text "2". An unset variable reads as empty, so the pass
    // then expects a ratio of 1.
    const bool dense = qgetenv("QT_SCALE_FACTOR") == "2";
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), dense ? 2.0 : 1.0);
}

void DrawingTest::pictureDrawnWhereItFits_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("drawn"); // relative to the box

    // The height binds here: 625/769 is smaller than 865/981, and 981 * 625 / 769 = 797.3 gives a
    // width of 797.
    QTest::newRow("title collage")
        << QSize(981, 769) << QSize(865, 625) << true << true << false << QRect(0, 0, 797, 625);
    // Here the width binds and the picture grows. The height is 489 * 689 / 651 = 517.5, and the
    // expected 517 shows that the fraction is dropped, not rounded.
    QTest::newRow("result collage")
        << QSize(651, 489) << QSize(689, 521) << true << true << false << QRect(0, 0, 689, 517);
    // 225 * 73 / 300 = 54.75 must also come out as 54, which rounding to the nearest would miss.
    QTest::newRow("peppers falling")
        << QSize(300, 225) << QSize(73, 57) << true << true << false << QRect(0, 0, 73, 54);
    QTest::newRow("peppers legend")
        << QSize(300, 225) << QSize(57, 41) << true << true << false << QRect(0, 0, 54, 41);
    QTest::newRow("water falling")
        << QSize(208, 250) << QSize(89, 97) << true << true << false << QRect(0, 0, 80, 97);
    // Without proportional the picture takes the whole box and is distorted: keeping its shape at
    // a height of 81 would make it only 67 wide.
    QTest::newRow("water legend") << QSize(208, 250) << QSize(73, 81) << true << false << false
                                  << QRect(0, 0, 73, 81);
    // Unstretched and not centred, the picture starts at the box's top left corner, and what
    // reaches past the box's 30 x 20 is cut off.
    QTest::newRow("own size, clipped to the box")
        << QSize(100, 100) << QSize(30, 20) << false << false << false << QRect(0, 0, 30, 20);
    // Half of the spare room goes on each side, rounded down: (31 - 10) / 2 = 10 and (21 - 6) / 2
    // = 7.
    QTest::newRow("own size, centred")
        << QSize(10, 6) << QSize(31, 21) << false << false << true << QRect(10, 7, 10, 6);
}

void DrawingTest::pictureDrawnWhereItFits() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(QRect, drawn);

    fixtures::Pictures pictures;
    pictures.add("solid", fixtures::bitmap24(fixtures::filled(picture, red)));
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .left = 20,
                                .top = 10,
                                .width = box.width(),
                                .height = box.height(),
                                .picture = "solid",
                                .stretch = stretch,
                                .proportional = proportional,
                                .center = center}};
    // The box sits at 20, 10, so it has a margin of 20 pixels at either side and 10 above and
    // below, where a picture drawn past its box would be seen.
    Window window(windowOf(box.width() + 40, box.height() + 20), rows, {}, pictures.provider());

    const QImage shot = fixtures::grabbed(window);
    // The expectation is moved from the box to the window in logical pixels first and scaled
    // afterwards. Scaling first would leave the offset of 20, 10 unscaled on a dense screen.
    const QRect drawnOnDevice =
        fixtures::onDevice(drawn.translated(20, 10), fixtures::ratioOf(shot));
    // This accepts any colour but the fill, while the next comparison wants pure red. A picture
    // edge blended with the fill would pass here and fail there.
    QCOMPARE(inkBounds(shot), drawnOnDevice);
    QCOMPARE(fixtures::boundsOf(shot, red.rgb(), shot.rect()), drawnOnDevice);
}

void DrawingTest::keyColourIsSeeThrough_data() {
    QTest::addColumn<QColor>("key");
    QTest::addColumn<QColor>("nearKey");
    QTest::addColumn<bool>("thirtyTwoBit");
    QTest::addColumn<bool>("stretch");

    // The near key is one step off in every channel, and in the next two rows in a single channel,
    // so a key match with even the smallest tolerance fails.
    QTest::newRow("black key") << QColor(0, 0, 0) << QColor(1, 1, 1) << false << false;
    QTest::newRow("white key") << QColor(255, 255, 255) << QColor(254, 255, 255) << false << false;
    QTest::newRow("white key, stretched")
        << QColor(255, 255, 255) << QColor(255, 255, 254) << false << true;
    // Rows of this kind go through bitmap32 with fourth bytes of both 0 and 255, to show that
    // neither value has a say in what is see-through.
    QTest::newRow("32-bit, fourth byte ignored")
        << QColor(255, 255, 255) << QColor(254, 254, 254) << true << false;
}

void DrawingTest::keyColourIsSeeThrough() {
    QFETCH(QColor, key);
    QFETCH(QColor, nearKey);
    QFETCH(bool, thirtyTwoBit);
    QFETCH(bool, stretch);

    // A body with key-coloured pixels inside it, a near-key pixel, and the
    // key in the bottom-left corner.
    const QColor body(200, 120, 40);
    // The body differs from both keys, so that a pixel read back from the window can be told apart
    // as body, key or near-key.
    QImage picture = fixtures::filled(QSize(20, 20), body);
    // The key block covers columns and rows 5 to 8, away from the edges, so see-through pixels are
    // shown to be found inside the picture and not only along its border.
    for (int y = 5; y < 9; ++y)
        for (int x = 5; x < 9; ++x)
            picture.setPixelColor(x, y, key);
    picture.setPixelColor(14, 14, nearKey);
    // The bottom-left pixel names the key. Left as body, it would make the body colour see-through
    // instead.
    picture.setPixelColor(0, 19, key);
    // One byte per picture pixel, row by row from the top: pixel x, y is at y * 20 + x, and 20 *
    // 20 makes 400.
    std::vector<unsigned char> fourthBytes(400, 0);
    fourthBytes[6 * 20 + 6] = 255; // a key pixel whose fourth byte says "opaque"
    // This is the body pixel 3, 3. The other body pixels keep a fourth byte of 0, and both sorts
    // must be drawn alike.
    fourthBytes[3 * 20 + 3] = 255;

    fixtures::Pictures pictures;
    pictures.add("keyed", thirtyTwoBit ? fixtures::bitmap32(picture, fourthBytes)
                                       : fixtures::bitmap24(picture));
    const int scale = stretch ? 2 : 1;
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .left = 10,
                                .top = 10,
                                .width = 20 * scale,
                                .height = 20 * scale,
                                .picture = "keyed",
                                .stretch = stretch,
                                .transparent = true}};
    Window window(windowOf(60, 60), rows, {}, pictures.provider());
    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);
    // This is 1, 2 or 4: stretching doubles a picture pixel and a dense screen doubles it again.
    const int device = scale * ratio; // device pixels per picture pixel
    // Samples near the middle of the block that a picture pixel becomes. Stretched at ratio 2,
    // picture column 6 is read at 20 + 6 * 4 + 2 = 46; where a picture pixel is one device pixel,
    // the added half is 0.
    auto drawnAt = [&](int x, int y) {
        return shot.pixelColor(10 * ratio + x * device + device / 2,
                               10 * ratio + y * device + device / 2);
    };

    // In the 32-bit row this key pixel has a fourth byte of 255, while the one at 8, 5 has 0. Both
    // must let the fill through.
    QCOMPARE(drawnAt(6, 6), fill);
    QCOMPARE(drawnAt(8, 5), fill);
    QCOMPARE(drawnAt(0, 19), fill);
    QCOMPARE(drawnAt(14, 14), nearKey);
    // The two body pixels differ in the same way in the 32-bit row: 255 here and 0 at 19, 0.
    QCOMPARE(drawnAt(3, 3), body);
    QCOMPARE(drawnAt(19, 0), body);
}

void DrawingTest::jpegIsNeverKeyed() {
    QImage source = fixtures::filled(QSize(24, 24), Qt::white);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            source.setPixelColor(x, y, Qt::black);
    fixtures::Pictures pictures;
    // The encoded bytes are kept because they are decoded twice, once for the window and once
    // below for the expectation. Compression losses are then the same on both sides.
    const QByteArray photo = fixtures::jpeg(source, 100);
    pictures.add("photo", photo);
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .width = 24,
                                .height = 24,
                                .picture = "photo",
                                .transparent = true}};
    Window window(windowOf(24, 24), rows, {}, pictures.provider());
    const QImage decoded = decodeJpeg("photo", photo);
    const QRgb bottomLeft = decoded.pixel(0, 23);
    // Keying would take its colour from the bottom-left pixel. Unless other pixels have exactly
    // that colour after compression, a keyed picture would look almost like an unkeyed one and the
    // test would prove little.
    QVERIFY2(decoded.pixelColor(1, 1).rgb() == bottomLeft, "the fixture has key-like pixels");

    const QImage shot = fixtures::grabbed(window);
    // QImage::scaled repeats pixels without smoothing by default, so each decoded pixel becomes a
    // block of ratio x ratio.
    QImage expected = decoded.scaled(decoded.size() * fixtures::ratioOf(shot));
    // QCOMPARE on images looks at more than the pixels, so the expectation has to carry the same
    // device pixel ratio as the grab.
    expected.setDevicePixelRatio(shot.devicePixelRatio());
    QCOMPARE(shot, expected);
}

// A decoded original is several times the size of what its box draws; it
// must not stay in memory once the box has its copy, nor the copy while the
// box is hidden, yet a box that must be prepared again (another screen
// density, shown again) still finds its picture.
void DrawingTest::picturePixelsAreKeptOnlyWhileNeeded() {
    // The red half row at the top and the single key pixel at the bottom make the strip
    // asymmetrical, so a mirrored or shifted copy cannot match.
    QImage source = fixtures::filled(QSize(8, 4), Qt::white);
    for (int x = 0; x < 4; ++x)
        source.setPixelColor(x, 0, red);
    source.setPixelColor(0, 3, Qt::black); // the key colour, bottom left
    fixtures::Pictures pictures;
    pictures.add("strip", fixtures::bitmap24(source));
    const PictureProvider provider = pictures.provider();
    // The counter goes up with each decode of the picture, and the exact numbers below tell a
    // reused copy from one that was made again.
    const auto decodes = [&pictures] { return pictures.decodes("strip"); };
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .width = 16,
                                .height = 8,
                                .picture = "strip",
                                .stretch = true,
                                .transparent = true}};
    Window window(windowOf(16, 8), rows, {}, provider);
    QCOMPARE(decodes(), 0); // nothing is decoded before it is needed

    const QImage once = fixtures::grabbed(window);
    QVERIFY2(!pictures.isHeld("strip"), "the original outlived the box's first paint");
    QCOMPARE(decodes(), 1);

    // The strip as drawn at a ratio: stretched pixel for pixel, the key left see-through.
    const auto stripAt = [&](int ratio) {
        // Each of the 8 x 4 source pixels becomes a square of 2 * ratio device pixels. The
        // conversion gives the format of the images it is compared with.
        QImage strip = source.scaled(16 * ratio, 8 * ratio).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                if ((strip.pixel(x, y) & RGB_MASK) == 0) // black: the key
                    strip.setPixel(x, y, fill.rgb());
        strip.setDevicePixelRatio(ratio);
        return strip;
    };
    const int windowRatio = fixtures::ratioOf(once);
    QCOMPARE(once, stripAt(windowRatio));
    // Whichever density the suite runs at, the second box gets the other one, so both passes cover
    // both.
    const int otherRatio = windowRatio == 1 ? 2 : 1;
    // The same box on a screen of the other density.
    fixtures::FakeHost otherScreen(otherRatio);
    // The box is built without a window, from the same row and provider. Asking for the header
    // decodes nothing: the count below rises by just one, for the paint.
    PictureBox otherBox(otherScreen, rows[0], provider.header("strip"), provider);
    QImage other(16 * otherRatio, 8 * otherRatio, QImage::Format_RGB32);
    other.fill(fill);
    other.setDevicePixelRatio(otherRatio);
    {
        // The inner scope ends the painter before the image is read and compared.
        QPainter painter(&other);
        // Preparing comes before painting, as this is where the box gets the pixels for its host's
        // density.
        otherBox.prepareToPaint();
        otherBox.paint(painter);
    }
    QCOMPARE(decodes(), 2);
    QVERIFY(!pictures.isHeld("strip"));
    QCOMPARE(other, stripAt(otherRatio));

    // Hidden, the box keeps no pixels; shown again, it is drawn as before.
    window.pictureBox("Image1").hide();
    window.pictureBox("Image1").show();
    QCOMPARE(fixtures::grabbed(window), once);
    QCOMPARE(decodes(), 3);
    QVERIFY(!pictures.isHeld("strip"));

    // So with its whole window closed (the game's, when the round ends).
    window.showWindow();
    // The box is prepared by a paint, and a window that is not yet exposed may not have been
    // painted.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.pictureBox("Image1").isPrepared());
    window.closeWindow();
    QVERIFY2(!window.pictureBox("Image1").isPrepared(), "a closed window's box kept its pixels");
    // Grabbing the closed window prepares the box once more. Only this adds a decode: the showing
    // before it still used the copy from the third, or the count would be 5.
    QCOMPARE(fixtures::grabbed(window), once);
    QCOMPARE(decodes(), 4);
}

void DrawingTest::frameInksTheOuterPenPixels_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("pen");
    // The style travels through the test table as an int and is cast back to BrushStyle in the
    // test.
    QTest::addColumn<int>("brush"); // BrushStyle

    QTest::newRow("title frame, clear") << QSize(1000, 745) << 5 << int(BrushStyle::Clear);
    QTest::newRow("picture frame, clear") << QSize(801, 625) << 5 << int(BrushStyle::Clear);
    // This row and the next take odd and even box sizes with a pen of 5, whose centre line cannot
    // be placed the same way against both edges.
    QTest::newRow("pen 5, clear") << QSize(41, 31) << 5 << int(BrushStyle::Clear);
    QTest::newRow("pen 5, solid") << QSize(40, 30) << 5 << int(BrushStyle::Solid);
    QTest::newRow("square under the X") << QSize(33, 33) << 1 << int(BrushStyle::Solid);
    QTest::newRow("pen 1, clear") << QSize(17, 9) << 1 << int(BrushStyle::Clear);
}

void DrawingTest::frameInksTheOuterPenPixels() {
    QFETCH(QSize, box);
    QFETCH(int, pen);
    QFETCH(int, brush);

    const QColor penColour = colours::yellow;
    const QColor brushColour = green;
    // The window is 12 wider and 8 higher than the box, which leaves 6 pixels of fill at the sides
    // and 4 above and below to catch a pen that reaches outside.
    const QRect area(QPoint(6, 4), box);
    const ElementRow rows[] = {
        fixtures::frameRow(area, pen, BrushStyle(brush), penColour, brushColour)};
    Window window(windowOf(box.width() + 12, box.height() + 8), rows, {}, {});
    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);

    // On a dense screen the pen is as many times wider and still fills the
    // box's edges exactly, not a pixel in or out.
    const QColor inside = BrushStyle(brush) == BrushStyle::Solid ? brushColour : fill;
    // The function describes the first difference it reports as text, and an empty text means that
    // the pen, the inside and the surroundings all match.
    const QString mismatch = fixtures::frameInkMismatch(shot, fixtures::onDevice(area, ratio),
                                                        pen * ratio, penColour, inside, fill);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

namespace {

// Where a pixel of the window lies in the 8 x 8 tiles of the hatch.
std::size_t tilePhase(int x, int y) {
    // The remainders make the lattice wrap: x = 9, y = 18 falls on column 1 of row 2, phase 17.
    // Coordinates must not be negative, since a negative remainder would turn into a huge index.
    return static_cast<std::size_t>(y % 8) * 8 + static_cast<std::size_t>(x % 8);
}

} // namespace

// The hatch lattice is the window's: frames at different places show the
// same lines at the same window pixels.
void DrawingTest::hatchIsAlignedToTheWindow() {
    const QRect first(8, 8, 40, 40);
    // The first frame's corner lies on a multiple of 8, this one's 5 columns and 3 rows past one.
    // A hatch started at each frame's own corner would therefore disagree between the two.
    const QRect second(61, 19, 40, 40);
    auto hatched = [](const char* name, QRect area) {
        return ElementRow{.kind = Kind::Frame,
                          .name = name,
                          .left = area.left(),
                          .top = area.top(),
                          .width = area.width(),
                          .height = area.height(),
                          .penColour = colours::yellow,
                          .brushColour = colours::maroon,
                          .brushStyle = BrushStyle::DiagonalCross};
    };
    // A green frame under both hatched ones fills the window, so that the gaps between the lines
    // must show what was drawn beneath and not the window's fill.
    const ElementRow rows[] = {{.kind = Kind::Frame,
                                .name = "Beneath",
                                .width = 120,
                                .height = 70,
                                .penColour = green,
                                .brushColour = green},
                               hatched("Shape1", first),
                               hatched("Shape2", second)};
    Window window(windowOf(120, 70), rows, {}, {});
    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);

    // Ink by window position modulo 8, learnt from the first frame.
    std::array<std::optional<bool>, 64> lattice;
    // A failed check inside the lambda marks the test as failed but returns from the lambda only.
    auto check = [&](QRect area) {
        // Takes off the pen, one logical pixel or ratio device pixels on each side. Its yellow is
        // neither hatch nor beneath.
        const QRect insidePen =
            fixtures::onDevice(area, ratio).adjusted(ratio, ratio, -ratio, -ratio);
        for (int y = insidePen.top(); y <= insidePen.bottom(); ++y) {
            for (int x = insidePen.left(); x <= insidePen.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                QVERIFY2(pixel == colours::maroon || pixel == green, "neither hatch nor beneath");
                auto& phase = lattice[tilePhase(x, y)];
                const bool inked = pixel == colours::maroon;
                // The first pixel seen in a phase decides what the phase should be, and every
                // later one is held to it, in the same frame or the other.
                if (!phase)
                    phase = inked;
                QVERIFY2(*phase == inked, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
            }
        }
    };
    check(first);
    check(second);

    std::array<bool, 64> ink{};
    for (std::size_t phase = 0; phase < lattice.size(); ++phase) {
        const std::optional<bool>& seen = lattice[phase];
        if (!seen)
            QFAIL("a phase of the 8 x 8 tile that neither frame showed");
        ink[phase] = *seen;
    }

    // Two crossing diagonals per 8 x 8 tile.
    int inkedPhases = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (!ink[tilePhase(x, y)])
                continue;
            ++inkedPhases;
            const bool down = ink[tilePhase(x + 1, y + 1)];
            // Adding 7 is going up one row modulo 8, without a negative coordinate at row 0. Each
            // inked phase must go on to the right along one of the diagonals, across the tile's
            // edge too.
            const bool up = ink[tilePhase(x + 1, y + 7)];
            QVERIFY(down || up);
        }
    }
    // Two diagonals of 8 pixels each. In a tile of even size they cross between pixels: x = y and
    // x = 7 - y have no common whole number, so none is counted twice.
    QCOMPARE(inkedPhases, 16);
}

void DrawingTest::hatchIsQtsDiagonalCrossAtEveryDensity_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    // At this ratio the box's edges fall between device pixels (13 * 1.25 = 16.25), so the
    // rounding of the edges is compared as well.
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("2") << 2.0;
}

// The hatch is laid from a prepared tile for speed; it must still be the
// very pixels of Qt's own diagonal cross, on the window's lattice.
void DrawingTest::hatchIsQtsDiagonalCrossAtEveryDensity() {
    QFETCH(qreal, ratio);
    const QRect box(13, 7, 50, 41);
    // A pen width of 0 leaves the hatch alone in the box, as the fillRect it is compared with
    // draws no outline.
    const ElementRow rows[] = {{.kind = Kind::Frame,
                                .name = "Shape1",
                                .left = box.left(),
                                .top = box.top(),
                                .width = box.width(),
                                .height = box.height(),
                                .penWidth = 0,
                                .brushColour = colours::maroon,
                                .brushStyle = BrushStyle::DiagonalCross}};
    fixtures::FakeHost host(ratio);
    Frame frame(host, rows[0]);
    auto canvas = [ratio] {
        QImage image(qRound(80 * ratio), qRound(60 * ratio), QImage::Format_RGB32);
        image.fill(green);
        image.setDevicePixelRatio(ratio);
        return image;
    };
    QImage drawn = canvas();
    // The passes paint over each other on one canvas. The gaps are see-through, so a second pass
    // laid with an offset would add lines that the expectation lacks.
    for (int pass = 0; pass < 2; ++pass) { // the second paint reuses the tile
        QPainter painter(&drawn);
        frame.prepareToPaint();
        frame.paint(painter);
    }
    QImage expected = canvas();
    {
        QPainter painter(&expected);
        // The pattern starts at the window's origin and not at the box's corner, 13, 7, which is
        // no multiple of 8 in either direction.
        painter.setBrushOrigin(0, 0);
        painter.fillRect(box, QBrush(colours::maroon, Qt::DiagCrossPattern));
    }
    QCOMPARE(drawn, expected);
}

namespace {

// No width or height is given, so a label from this row has to take its size from its text.
ElementRow labelRow(const char* name, const char* text, Font font) {
    return {.kind = Kind::Label, .name = name, .left = 40, .top = 30, .text = text, .font = font};
}

constexpr Font scoreFont{"Comic Sans MS", 24, Weight::Regular, colours::yellow};

} // namespace

void DrawingTest::autoSizedLabelFitsItsText_data() {
    QTest::addColumn<QString>("caption");

    QTest::newRow("longer") << QStringLiteral("Punkte: 1234567");
    QTest::newRow("shorter") << QStringLiteral("1");
    QTest::newRow("two lines") << QStringLiteral("Punkte:\nlonger second line");
}

void DrawingTest::autoSizedLabelFitsItsText() {
    QFETCH(QString, caption);

    // The label starts with another text than the rows set, so its box has to grow or shrink with
    // the caption.
    const ElementRow rows[] = {labelRow("Label3", "Punkte:", scoreFont)};
    Window window(windowOf(400, 200), rows, {}, {});
    Label& label = window.label("Label3");
    label.setCaption(caption);

    // The measure is taken from the font the label really uses. A platform without the named
    // family substitutes another, and the expectation follows it.
    const QFontMetrics metrics(label.font());
    const QStringList lines = caption.split('\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    QCOMPARE(label.rect(), QRect(40, 30, widest, int(lines.size()) * metrics.height()));

    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);
    const QRect box = fixtures::onDevice(label.rect(), ratio);
    const QRect ink = inkBounds(shot);
    QVERIFY(box.contains(ink));
    // Four logical pixels allow for the blank space a glyph may leave at its right within its
    // advance. The check before this one catches text cut too wide, this one a box left too wide.
    QVERIFY2(ink.right() >= box.right() - 4 * ratio, "the label is wider than its text");
}

void DrawingTest::fixedLabelCentresAndClips_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cutLeft");
    QTest::addColumn<bool>("cutRight");

    // The ink tells whether text was cut: text that runs past an edge leaves ink in the box's
    // outermost column there, while text that ends inside stays clear of it.
    QTest::newRow("centred, wider than the box")
        << int(Alignment::Centre) << QStringLiteral("-123456789") << true << true;
    QTest::newRow("centred, narrower")
        << int(Alignment::Centre) << QStringLiteral("-45") << false << false;
    QTest::newRow("left, wider than the box")
        << int(Alignment::Left) << QStringLiteral("-123456789") << false << true;
}

void DrawingTest::fixedLabelCentresAndClips() {
    QFETCH(int, alignment);
    QFETCH(QString, caption);
    QFETCH(bool, cutLeft);
    QFETCH(bool, cutRight);

    const QRect box(448, 16, 161, 67);
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Label2",
                                .left = box.left(),
                                .top = box.top(),
                                .width = box.width(),
                                .height = box.height(),
                                .text = "0",
                                .font = {"Comic Sans MS", 48, Weight::Bold, colours::yellow},
                                .autoSize = false,
                                .alignment = Alignment(alignment)}};
    // The box ends at column 608 and row 82, so there is bare window on every side where unclipped
    // text would show.
    Window window(windowOf(800, 100), rows, {}, {});
    Label& label = window.label("Label2");
    label.setCaption(caption);
    // With autoSize off, a new caption must not move or resize the box.
    QCOMPARE(label.rect(), box);

    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);
    const QRect boxOnDevice = fixtures::onDevice(box, ratio);
    const QRect ink = inkBounds(shot);
    QVERIFY(boxOnDevice.contains(ink));
    QCOMPARE(ink.left() == boxOnDevice.left(), cutLeft);
    QCOMPARE(ink.right() == boxOnDevice.right(), cutRight);
    // Being off centre by one pixel changes the difference of the two gaps by two, so this allows
    // a shift of about 1.5 logical pixels. For text cut on both sides the gaps are 0, so the
    // narrower row is the real trial.
    if (Alignment(alignment) == Alignment::Centre)
        QVERIFY2(std::abs((ink.left() - boxOnDevice.left()) -
                          (boxOnDevice.right() - ink.right())) <= 3 * ratio,
                 "the text is not centred on the box");
    else
        QVERIFY(ink.left() - boxOnDevice.left() <= 4 * ratio);
}

// A word-wrapped label whose text holds a run of spaces too wide for its
// width breaks there: the spaces stay at the end of the upper line, take no
// room, and the label looks exactly like one with the two lines written out.
void DrawingTest::runOfSpacesBreaksIntoTwoLines() {
    const QString first = QStringLiteral("Obst: Apfel (jabuka)");
    const QString second = QStringLiteral("Brot: Roggen (hleb)");
    // The rows take plain pointers into these arrays, so the arrays are named variables and not
    // temporaries that would be gone after the statement.
    const QByteArray wrapped = (first + QString(36, ' ') + second).toUtf8();
    const QByteArray explicitLines = (first + '\n' + second).toUtf8();
    const Font hint{"Arial", 16, Weight::Bold, colours::yellow};
    // Both labels lie at the same place, so their pictures can be compared directly. The wrapped
    // one's row gives 240 x 40, but it must end up with the size that the other takes from its
    // text.
    const ElementRow rows[] = {{.kind = Kind::Label,
                                .name = "Wrapped",
                                .top = 8,
                                .width = 240,
                                .height = 40,
                                .text = wrapped.constData(),
                                .font = hint,
                                .wordWrap = true},
                               {.kind = Kind::Label,
                                .name = "TwoLines",
                                .top = 8,
                                .text = explicitLines.constData(),
                                .font = hint}};
    Window window(windowOf(300, 100), rows, {}, {});

    const QFontMetrics metrics(window.label("Wrapped").font());
    QCOMPARE(window.label("Wrapped").rect(), window.label("TwoLines").rect());
    QCOMPARE(window.label("Wrapped").height(), 2 * metrics.height());
    // The spaces kept at the end of the upper line would push the width past this if they took
    // room.
    QVERIFY(window.label("Wrapped").width() <= 240);

    // The labels overlap, so only one is shown for each grab.
    window.label("TwoLines").hide();
    const QImage wrappedShot = fixtures::grabbed(window);
    window.label("TwoLines").show();
    window.label("Wrapped").hide();
    QCOMPARE(fixtures::grabbed(window), wrappedShot);
}

// The macro's main creates the application object before any slot runs, which initTestCase needs
// to ask for the screen. The class is declared in a source file, so its moc output has to be
// included after it.
QTEST_MAIN(DrawingTest)
#include "elements_drawing_test.moc"
