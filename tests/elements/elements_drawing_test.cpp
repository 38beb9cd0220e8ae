// What the element kinds draw, in logical pixels: the suite runs this on a
// screen of device pixel ratio 1 and again on one of ratio 2, where every
// expectation is the same scaled to the device's pixels.

#include "fixtures.h"
#include "screens/elements/picture_codecs.h"
#include "screens/elements/window.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace elements;

namespace {

constexpr QColor fill{0, 0, 200};
constexpr QColor red{255, 0, 0};
constexpr QColor green{0, 160, 0};

WindowRow windowOf(int width, int height) {
    return {.caption = "Drawing", .clientWidth = width, .clientHeight = height, .fill = fill};
}

// Records the area of every paint the window gets.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A paint device that keeps the colour of every rectangle filled on it with
// a solid brush, so that a test sees what a paint did beneath a picture,
// which the pixels cannot show.
class FillRecorder : public QPaintDevice {
public:
    explicit FillRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<QColor>& fills() const { return engine_.fills; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        std::vector<QColor> fills;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyBrush)
                brush_ = state.brush();
        }
        void drawRects(const QRect*, int count) override { record(count); }
        void drawRects(const QRectF*, int count) override { record(count); }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        void record(int count) {
            if (brush_.style() == Qt::SolidPattern)
                fills.insert(fills.end(), count, brush_.color());
        }
        QBrush brush_;
    };
    QSize size_;
    mutable Engine engine_;
};

bool isInk(QRgb pixel) {
    return (pixel & RGB_MASK) != (fill.rgb() & RGB_MASK);
}

// Every pixel that is not the window's fill.
QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class DrawingTest : public QObject {
    Q_OBJECT

private slots:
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
    void changesRepaintOldAndNewArea_data();
    void changesRepaintOldAndNewArea();
    void opaquePictureHidesOnlyWhatItCovers_data();
    void opaquePictureHidesOnlyWhatItCovers();
    void noFillBeneathAnOpaqueLowestPicture_data();
    void noFillBeneathAnOpaqueLowestPicture();
    void partialRepaintsLeaveWhatAWholePaintDraws_data();
    void partialRepaintsLeaveWhatAWholePaintDraws();
    void repaintChangesItsRegionOnly();
};

// A scaling the platform did not take would quietly run the dense pass at
// ratio 1; the dense pass is the one Qt scales by 2.
void DrawingTest::initTestCase() {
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

    QTest::newRow("title collage")
        << QSize(981, 769) << QSize(865, 625) << true << true << false << QRect(0, 0, 797, 625);
    QTest::newRow("result collage")
        << QSize(651, 489) << QSize(689, 521) << true << true << false << QRect(0, 0, 689, 517);
    QTest::newRow("peppers falling")
        << QSize(300, 225) << QSize(73, 57) << true << true << false << QRect(0, 0, 73, 54);
    QTest::newRow("peppers legend")
        << QSize(300, 225) << QSize(57, 41) << true << true << false << QRect(0, 0, 54, 41);
    QTest::newRow("water falling")
        << QSize(208, 250) << QSize(89, 97) << true << true << false << QRect(0, 0, 80, 97);
    QTest::newRow("water legend") << QSize(208, 250) << QSize(73, 81) << true << false << false
                                  << QRect(0, 0, 73, 81);
    QTest::newRow("own size, clipped to the box")
        << QSize(100, 100) << QSize(30, 20) << false << false << false << QRect(0, 0, 30, 20);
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
    Window window(windowOf(box.width() + 40, box.height() + 20), rows, {}, pictures.provider());

    const QImage shot = fixtures::grabbed(window);
    const QRect drawnOnDevice =
        fixtures::onDevice(drawn.translated(20, 10), fixtures::ratioOf(shot));
    QCOMPARE(inkBounds(shot), drawnOnDevice);
    QCOMPARE(fixtures::boundsOf(shot, red.rgb(), shot.rect()), drawnOnDevice);
}

void DrawingTest::keyColourIsSeeThrough_data() {
    QTest::addColumn<QColor>("key");
    QTest::addColumn<QColor>("nearKey");
    QTest::addColumn<bool>("thirtyTwoBit");
    QTest::addColumn<bool>("stretch");

    QTest::newRow("black key") << QColor(0, 0, 0) << QColor(1, 1, 1) << false << false;
    QTest::newRow("white key") << QColor(255, 255, 255) << QColor(254, 255, 255) << false << false;
    QTest::newRow("white key, stretched")
        << QColor(255, 255, 255) << QColor(255, 255, 254) << false << true;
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
    QImage picture = fixtures::filled(QSize(20, 20), body);
    for (int y = 5; y < 9; ++y)
        for (int x = 5; x < 9; ++x)
            picture.setPixelColor(x, y, key);
    picture.setPixelColor(14, 14, nearKey);
    picture.setPixelColor(0, 19, key);
    std::vector<unsigned char> fourthBytes(400, 0);
    fourthBytes[6 * 20 + 6] = 255; // a key pixel whose fourth byte says "opaque"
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
    const int device = scale * ratio; // device pixels per picture pixel
    auto drawnAt = [&](int x, int y) {
        return shot.pixelColor(10 * ratio + x * device + device / 2,
                               10 * ratio + y * device + device / 2);
    };

    QCOMPARE(drawnAt(6, 6), fill);
    QCOMPARE(drawnAt(8, 5), fill);
    QCOMPARE(drawnAt(0, 19), fill);
    QCOMPARE(drawnAt(14, 14), nearKey);
    QCOMPARE(drawnAt(3, 3), body);
    QCOMPARE(drawnAt(19, 0), body);
}

void DrawingTest::jpegIsNeverKeyed() {
    QImage source = fixtures::filled(QSize(24, 24), Qt::white);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            source.setPixelColor(x, y, Qt::black);
    fixtures::Pictures pictures;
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
    QVERIFY2(decoded.pixelColor(1, 1).rgb() == bottomLeft, "the fixture has key-like pixels");

    const QImage shot = fixtures::grabbed(window);
    QImage expected = decoded.scaled(decoded.size() * fixtures::ratioOf(shot));
    expected.setDevicePixelRatio(shot.devicePixelRatio());
    QCOMPARE(shot, expected);
}

// A decoded original is several times the size of what its box draws; it
// must not stay in memory once the box has its copy, nor the copy while the
// box is hidden, yet a box that must be prepared again (another screen
// density, shown again) still finds its picture.
void DrawingTest::picturePixelsAreKeptOnlyWhileNeeded() {
    QImage source = fixtures::filled(QSize(8, 4), Qt::white);
    for (int x = 0; x < 4; ++x)
        source.setPixelColor(x, 0, red);
    source.setPixelColor(0, 3, Qt::black); // the key colour, bottom left
    fixtures::Pictures pictures;
    pictures.add("strip", fixtures::bitmap24(source));
    const PictureProvider provider = pictures.provider();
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
    const int otherRatio = windowRatio == 1 ? 2 : 1;
    // The same box on a screen of the other density.
    fixtures::FakeHost otherScreen(otherRatio);
    const PictureBox otherBox(otherScreen, rows[0], provider.header("strip"), provider);
    QImage other(16 * otherRatio, 8 * otherRatio, QImage::Format_RGB32);
    other.fill(fill);
    other.setDevicePixelRatio(otherRatio);
    {
        QPainter painter(&other);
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
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.pictureBox("Image1").isPrepared());
    window.closeWindow();
    QVERIFY2(!window.pictureBox("Image1").isPrepared(), "a closed window's box kept its pixels");
    QCOMPARE(fixtures::grabbed(window), once);
    QCOMPARE(decodes(), 4);
}

void DrawingTest::frameInksTheOuterPenPixels_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("pen");
    QTest::addColumn<int>("brush"); // BrushStyle

    QTest::newRow("title frame, clear") << QSize(1000, 745) << 5 << int(BrushStyle::Clear);
    QTest::newRow("picture frame, clear") << QSize(801, 625) << 5 << int(BrushStyle::Clear);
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
    const QRect area(QPoint(6, 4), box);
    const ElementRow rows[] = {
        fixtures::frameRow(area, pen, BrushStyle(brush), penColour, brushColour)};
    Window window(windowOf(box.width() + 12, box.height() + 8), rows, {}, {});
    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);

    // On a dense screen the pen is as many times wider and still fills the
    // box's edges exactly, not a pixel in or out.
    const QColor inside = BrushStyle(brush) == BrushStyle::Solid ? brushColour : fill;
    const QString mismatch = fixtures::frameInkMismatch(shot, fixtures::onDevice(area, ratio),
                                                        pen * ratio, penColour, inside, fill);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

namespace {

// Where a pixel of the window lies in the 8 x 8 tiles of the hatch.
std::size_t tilePhase(int x, int y) {
    return static_cast<std::size_t>(y % 8) * 8 + static_cast<std::size_t>(x % 8);
}

} // namespace

// The hatch lattice is the window's: frames at different places show the
// same lines at the same window pixels.
void DrawingTest::hatchIsAlignedToTheWindow() {
    const QRect first(8, 8, 40, 40);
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
    auto check = [&](QRect area) {
        const QRect insidePen =
            fixtures::onDevice(area, ratio).adjusted(ratio, ratio, -ratio, -ratio);
        for (int y = insidePen.top(); y <= insidePen.bottom(); ++y) {
            for (int x = insidePen.left(); x <= insidePen.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                QVERIFY2(pixel == colours::maroon || pixel == green, "neither hatch nor beneath");
                auto& phase = lattice[tilePhase(x, y)];
                const bool inked = pixel == colours::maroon;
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
            const bool up = ink[tilePhase(x + 1, y + 7)];
            QVERIFY(down || up);
        }
    }
    QCOMPARE(inkedPhases, 16);
}

void DrawingTest::hatchIsQtsDiagonalCrossAtEveryDensity_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("2") << 2.0;
}

// The hatch is laid from a prepared tile for speed; it must still be the
// very pixels of Qt's own diagonal cross, on the window's lattice.
void DrawingTest::hatchIsQtsDiagonalCrossAtEveryDensity() {
    QFETCH(qreal, ratio);
    const QRect box(13, 7, 50, 41);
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
    const Frame frame(host, rows[0]);
    auto canvas = [ratio] {
        QImage image(qRound(80 * ratio), qRound(60 * ratio), QImage::Format_RGB32);
        image.fill(green);
        image.setDevicePixelRatio(ratio);
        return image;
    };
    QImage drawn = canvas();
    for (int pass = 0; pass < 2; ++pass) { // the second paint reuses the tile
        QPainter painter(&drawn);
        frame.paint(painter);
    }
    QImage expected = canvas();
    {
        QPainter painter(&expected);
        painter.setBrushOrigin(0, 0);
        painter.fillRect(box, QBrush(colours::maroon, Qt::DiagCrossPattern));
    }
    QCOMPARE(drawn, expected);
}

namespace {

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

    const ElementRow rows[] = {labelRow("Label3", "Punkte:", scoreFont)};
    Window window(windowOf(400, 200), rows, {}, {});
    Label& label = window.label("Label3");
    label.setCaption(caption);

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
    QVERIFY2(ink.right() >= box.right() - 4 * ratio, "the label is wider than its text");
}

void DrawingTest::fixedLabelCentresAndClips_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cutLeft");
    QTest::addColumn<bool>("cutRight");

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
    Window window(windowOf(800, 100), rows, {}, {});
    Label& label = window.label("Label2");
    label.setCaption(caption);
    QCOMPARE(label.rect(), box);

    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);
    const QRect boxOnDevice = fixtures::onDevice(box, ratio);
    const QRect ink = inkBounds(shot);
    QVERIFY(boxOnDevice.contains(ink));
    QCOMPARE(ink.left() == boxOnDevice.left(), cutLeft);
    QCOMPARE(ink.right() == boxOnDevice.right(), cutRight);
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
    const QByteArray wrapped = (first + QString(36, ' ') + second).toUtf8();
    const QByteArray explicitLines = (first + '\n' + second).toUtf8();
    const Font hint{"Arial", 16, Weight::Bold, colours::yellow};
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
    QVERIFY(window.label("Wrapped").width() <= 240);

    window.label("TwoLines").hide();
    const QImage wrappedShot = fixtures::grabbed(window);
    window.label("TwoLines").show();
    window.label("Wrapped").hide();
    QCOMPARE(fixtures::grabbed(window), wrappedShot);
}

void DrawingTest::changesRepaintOldAndNewArea_data() {
    QTest::addColumn<QString>("change");

    QTest::newRow("box moved") << QStringLiteral("move");
    QTest::newRow("box left set") << QStringLiteral("left");
    QTest::newRow("box top set") << QStringLiteral("top");
    QTest::newRow("keyed box moved") << QStringLiteral("keyed");
    QTest::newRow("caption shortened") << QStringLiteral("shorter");
    QTest::newRow("caption lengthened") << QStringLiteral("longer");
    QTest::newRow("font colour") << QStringLiteral("colour");
    QTest::newRow("label hidden") << QStringLiteral("hide");
}

void DrawingTest::changesRepaintOldAndNewArea() {
    QFETCH(QString, change);

    // Red on the key's white, which fills the two left columns and the
    // bottom row: the red is the box's columns 2 to 9 and rows 0 to 6.
    QImage keyed = fixtures::filled(QSize(10, 8), Qt::white);
    for (int y = 0; y <= 6; ++y)
        for (int x = 2; x <= 9; ++x)
            keyed.setPixelColor(x, y, red);
    fixtures::Pictures pictures;
    pictures.add("solid", fixtures::bitmap24(fixtures::filled(QSize(8, 8), red)))
        .add("keyed", fixtures::bitmap24(keyed));
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image16",
                                .left = 100,
                                .top = 50,
                                .width = 73,
                                .height = 49,
                                .picture = "solid",
                                .stretch = true},
                               {.kind = Kind::PictureBox,
                                .name = "Image17",
                                .left = 200,
                                .top = 150,
                                .width = 10,
                                .height = 8,
                                .picture = "keyed",
                                .transparent = true},
                               labelRow("Label2", "Punkte: 20", scoreFont)};
    Window window(windowOf(400, 300), rows, {}, pictures.provider());
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintSpy spy(window);

    PictureBox& box = window.pictureBox("Image16");
    Label& label = window.label("Label2");
    const QRect boxBefore = box.rect();
    const QRect labelBefore = label.rect();
    // Where each picture pixel is a window pixel, only the red is
    // repainted; on a denser screen the picture is scaled, and the whole box.
    const bool pixelForPixel = window.devicePixelRatioF() == 1;
    const QRegion keyedRepaint = pixelForPixel
                                     ? QRegion(202, 150, 8, 7).united(QRect(232, 170, 8, 7))
                                     : QRegion(200, 150, 10, 8).united(QRect(230, 170, 10, 8));
    const std::map<QString, std::function<void()>> changes{
        {"move", [&] { box.setPosition(120, 82); }},
        {"left", [&] { box.setLeft(120); }},
        {"top", [&] { box.setTop(82); }},
        {"keyed", [&] { window.pictureBox("Image17").setPosition(230, 170); }},
        {"shorter", [&] { label.setCaption("5"); }},
        {"longer", [&] { label.setCaption("Punkte: 123456"); }},
        {"colour", [&] { label.setFontColour(colours::maroon); }},
        {"hide", [&] { label.hide(); }},
    };
    changes.at(change)();
    const bool boxChanged = change == "move" || change == "left" || change == "top";
    const QRegion expected = change == "keyed" ? keyedRepaint
                             : boxChanged      ? QRegion(boxBefore).united(box.rect())
                                               : QRegion(labelBefore).united(label.rect());
    QCoreApplication::processEvents();
    QCOMPARE(spy.painted, expected);
}

void DrawingTest::opaquePictureHidesOnlyWhatItCovers_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("visible");
    // Where, in logical pixels of the 40 x 40 window, the picture's red is
    // seen; the rest shows the green frame laid under it.
    QTest::addColumn<QRect>("redArea");

    QTest::newRow("opaque, over the whole window")
        << "square" << false << false << true << QRect(0, 0, 40, 40);
    // Drawn 40 x 20 at the top of its 40 x 40 box: the frame shows below.
    QTest::newRow("opaque, drawn smaller than its box")
        << "wide" << true << false << true << QRect(0, 0, 40, 20);
    // The key is the bottom-left pixel's white, the whole lower half.
    QTest::newRow("keyed: the frame shows through its key colour")
        << "keyedSquare" << false << true << true << QRect(0, 0, 40, 20);
    QTest::newRow("hidden") << "square" << false << false << false << QRect();
}

// A picture that covers the repainted area with opaque pixels spares the
// fill and everything beneath it; wherever it leaves a pixel uncovered, what
// lies beneath must still be drawn.
void DrawingTest::opaquePictureHidesOnlyWhatItCovers() {
    QFETCH(QString, picture);
    QFETCH(bool, proportional);
    QFETCH(bool, transparent);
    QFETCH(bool, visible);
    QFETCH(QRect, redArea);

    QImage keyedSquare = fixtures::filled(QSize(40, 40), red);
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            keyedSquare.setPixelColor(x, y, Qt::white);
    fixtures::Pictures pictures;
    pictures.add("square", fixtures::bitmap24(fixtures::filled(QSize(40, 40), red)))
        .add("wide", fixtures::bitmap24(fixtures::filled(QSize(40, 20), red)))
        .add("keyedSquare", fixtures::bitmap24(keyedSquare));
    const QByteArray name = picture.toLatin1();
    const ElementRow rows[] = {
        fixtures::frameRow(QRect(0, 0, 40, 40), 1, BrushStyle::Solid, green, green),
        {.kind = Kind::PictureBox,
         .name = "Image2",
         .width = 40,
         .height = 40,
         .visible = visible,
         .picture = name.constData(),
         .stretch = true,
         .proportional = proportional,
         .transparent = transparent}};
    Window window(windowOf(40, 40), rows, {}, pictures.provider());
    window.pictureBox("Image2").prepare(*pictures.provider().decoded(name.toStdString()));

    const QImage shot = fixtures::grabbed(window);
    const int ratio = fixtures::ratioOf(shot);
    QCOMPARE(fixtures::boundsOf(shot, red.rgb(), shot.rect()), fixtures::onDevice(redArea, ratio));
    const QRect greenArea = redArea.isEmpty() ? QRect(0, 0, 40, 40) : QRect(0, 20, 40, 20);
    if (redArea != QRect(0, 0, 40, 40))
        QCOMPARE(fixtures::boundsOf(shot, green.rgb(), shot.rect()),
                 fixtures::onDevice(greenArea, ratio));
}

void DrawingTest::noFillBeneathAnOpaqueLowestPicture_data() {
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("filled");
    QTest::newRow("opaque: the picture covers the window") << false << false;
    QTest::newRow("keyed: the fill shows through") << true << true;
}

// The kitchen is the game window's lowest element and covers all of it: the
// window's fill beneath would be painted over at once, on every tick.
void DrawingTest::noFillBeneathAnOpaqueLowestPicture() {
    QFETCH(bool, transparent);
    QFETCH(bool, filled);
    QImage picture = fixtures::filled(QSize(40, 40), red);
    picture.setPixelColor(0, 39, Qt::white); // the key, where the picture is keyed
    fixtures::Pictures pictures;
    pictures.add("kitchen", fixtures::bitmap24(picture));
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image2",
                                .width = 40,
                                .height = 40,
                                .picture = "kitchen",
                                .transparent = transparent}};
    Window window(windowOf(40, 40), rows, {}, pictures.provider());
    window.pictureBox("Image2").prepare(*pictures.provider().decoded("kitchen"));
    if (window.devicePixelRatioF() != 1)
        QSKIP("an opaque picture spares what lies beneath only at whole device pixels: "
              "this runs on the screen of ratio 1");

    FillRecorder device(window.size());
    window.render(&device, QPoint(), QRegion(QRect(5, 5, 10, 10)), {});
    const std::vector<QColor>& fills = device.fills();
    QCOMPARE(std::count(fills.begin(), fills.end(), fill) > 0, filled);
}

void DrawingTest::partialRepaintsLeaveWhatAWholePaintDraws_data() {
    QTest::addColumn<int>("batches"); // RepaintBatch objects held over a tick

    QTest::newRow("each move on its own") << 0;
    QTest::newRow("a tick's moves together") << 1;
    QTest::newRow("a batch within a batch") << 2;
}

// The goods fall over the kitchen: every tick repaints their old and new
// places only, on their own or collected over the tick. What is then on the
// screen must be what painting the whole window would draw.
void DrawingTest::partialRepaintsLeaveWhatAWholePaintDraws() {
    QFETCH(int, batches);

    QImage kitchen = fixtures::filled(QSize(120, 90), red);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; x += 3)
            kitchen.setPixelColor(x, y, QColor(x * 2, y * 2, 90));
    // A good on the key's white: a margin of three columns on the left and
    // two rows at the top, and a white diagonal inside. The green spans
    // the picture's columns 3 to 15 and rows 2 to 11.
    QImage good = fixtures::filled(QSize(16, 12), green);
    for (int y = 0; y < 12; ++y)
        good.setPixelColor(y, y, Qt::white);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 3 || y < 2)
                good.setPixelColor(x, y, Qt::white);
    fixtures::Pictures pictures;
    pictures.add("kitchen", fixtures::jpeg(kitchen, 100)).add("good", fixtures::bitmap24(good));
    const auto goodRow = [](const char* name, int left, int top) {
        return ElementRow{.kind = Kind::PictureBox,
                          .name = name,
                          .left = left,
                          .top = top,
                          .width = 24,
                          .height = 18,
                          .picture = "good",
                          .transparent = true};
    };
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image2",
                                .left = -4,
                                .top = -8,
                                .width = 130,
                                .height = 100,
                                .picture = "kitchen",
                                .stretch = true,
                                .center = true},
                               goodRow("Image3", 10, 5),
                               goodRow("Image4", 20, 12),
                               goodRow("Image5", 70, 40)};
    Window window(windowOf(120, 90), rows, {}, pictures.provider());
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    // Drawn pixel for pixel, a good changes only its green; on a denser
    // screen it is scaled, and its whole box is repainted.
    const bool pixelForPixel = window.devicePixelRatioF() == 1;
    const auto repaintedOf = [&](const PictureBox& box) {
        return pixelForPixel ? QRect(box.rect().topLeft() + QPoint(3, 2), QSize(13, 10))
                             : box.rect();
    };
    PaintSpy spy(window);
    for (int tick = 1; tick <= 6; ++tick) {
        spy.painted = QRegion();
        std::array<std::optional<Window::RepaintBatch>, 2> held;
        for (int i = 0; i < batches; ++i)
            held.at(i).emplace(window);
        QRegion moved;
        const auto move = [&](const char* name, const std::function<void(PictureBox&)>& change) {
            PictureBox& box = window.pictureBox(name);
            moved += repaintedOf(box);
            change(box);
            moved += repaintedOf(box);
        };
        move("Image3", [&](PictureBox& box) { box.setTop(5 + 7 * tick); });
        move("Image4", [&](PictureBox& box) { box.setPosition(20 + 3 * tick, 12); });
        move("Image5",
             [&](PictureBox& box) { box.setPosition(70 - 31 * (tick % 2), 40 + 5 * tick); });
        // Until the outermost batch ends, nothing is repainted.
        for (int i = batches - 1; i > 0; --i)
            held.at(i).reset();
        QCoreApplication::processEvents();
        if (batches > 0) {
            QVERIFY2(spy.painted.isEmpty(), "repainted while a batch was held");
            held.at(0).reset();
            QCoreApplication::processEvents();
        }
        QCOMPARE(spy.painted, moved);
        const QImage whole = fixtures::grabbed(window);
        QImage onScreen = window.screen()
                              ->grabWindow(window.winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
        if (onScreen.size() != whole.size())
            QSKIP("this platform's screen grab is in logical pixels: nothing to compare pixel "
                  "for pixel");
        onScreen.setDevicePixelRatio(whole.devicePixelRatio());
        QCOMPARE(onScreen, whole);
    }
}

// A repaint of a few scattered rectangles, over a centred picture, a keyed
// one, the window's fill and a text, redraws the whole of them and not a
// pixel beside them: the rest of the screen keeps what it showed, here a
// colour no element draws.
void DrawingTest::repaintChangesItsRegionOnly() {
    QImage kitchen = fixtures::filled(QSize(80, 90), red);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 80; ++x)
            kitchen.setPixelColor(x, y, QColor(x * 3, y * 2, 90));
    QImage good = fixtures::filled(QSize(16, 12), green);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 4; ++x)
            good.setPixelColor(x + y, y, Qt::white);
    fixtures::Pictures pictures;
    pictures.add("kitchen", fixtures::jpeg(kitchen, 100)).add("good", fixtures::bitmap24(good));
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image2",
                                .width = 90,
                                .height = 96,
                                .picture = "kitchen",
                                .center = true},
                               {.kind = Kind::PictureBox,
                                .name = "Image3",
                                .left = 24,
                                .top = 8,
                                .width = 16,
                                .height = 12,
                                .picture = "good",
                                .transparent = true},
                               labelRow("Label2", "Punkte:", scoreFont)};
    Window window(windowOf(160, 90), rows, {}, pictures.provider());
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QImage whole = fixtures::grabbed(window);

    const QColor untouched(255, 0, 255);
    {
        QPainter painter(window.backingStore()->paintDevice());
        painter.fillRect(window.rect(), untouched);
    }
    const QRegion region = QRegion(5, 5, 30, 20) + QRegion(50, 15, 60, 40) +
                           QRegion(20, 60, 15, 15) + QRegion(100, 70, 50, 10);
    window.repaint(region);

    const QImage onScreen =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    if (onScreen.size() != whole.size())
        QSKIP("this platform's screen grab is in logical pixels: nothing to compare pixel "
              "for pixel");
    const qreal ratio = whole.devicePixelRatio();
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const bool repainted = region.contains(QPoint(int(x / ratio), int(y / ratio)));
            const QRgb expected = repainted ? whole.pixel(x, y) : untouched.rgb();
            if (onScreen.pixel(x, y) != expected)
                QFAIL(qPrintable(
                    QString("device pixel %1, %2 %3 the repainted region: %4, "
                            "not %5")
                        .arg(x)
                        .arg(y)
                        .arg(repainted ? "inside" : "outside")
                        .arg(QColor(onScreen.pixel(x, y)).name(), QColor(expected).name())));
        }
}

QTEST_MAIN(DrawingTest)
#include "elements_drawing_test.moc"
