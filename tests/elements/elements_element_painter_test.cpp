// What a window's drawn elements paint into a region, and what a window asks
// to have repainted. The painter is tried on pictures of the tests' own, at
// device pixel ratios 1 and 2; the repaints go through a real window, and the
// suite runs this on a screen of ratio 1 and again on one of ratio 2.

#include "fixtures.h"
#include "screens/elements/element_painter.h"
#include "screens/elements/element_set.h"
#include "screens/elements/window.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

using namespace elements;

namespace {

constexpr QColor fill{0, 0, 200};
constexpr QColor red{255, 0, 0};
constexpr QColor green{0, 160, 0};
// A colour no element draws: what a picture showed before the paint.
constexpr QColor untouched{255, 0, 255};

WindowRow windowOf(int width, int height) {
    return {.caption = "Drawing", .clientWidth = width, .clientHeight = height, .fill = fill};
}

ElementRow labelRow(const char* name, const char* text, Font font) {
    return {.kind = Kind::Label, .name = name, .left = 40, .top = 30, .text = text, .font = font};
}

constexpr Font scoreFont{"Comic Sans MS", 24, Weight::Regular, colours::yellow};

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

// A window's elements built from their rows as the window builds them, on a
// host that draws at a ratio the test chooses, for the painter alone. The
// widget only holds key buttons, of which there are none; it is never shown.
class Drawn {
public:
    Drawn(qreal ratio, std::span<const ElementRow> rows, const PictureProvider& pictures)
        : host_(ratio), elements_(host_, unused_, rows, {}, pictures) {}

    const ElementPainter::Elements& elements() const { return elements_.drawn(); }

    // What the painter draws of `region` on a picture of `size` logical
    // pixels at the host's ratio, which showed `before` until then.
    QImage painted(QSize size, const QRegion& region, QColor before = untouched) const {
        const int ratio = int(host_.ratio);
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(before);
        QPainter painter(&image);
        ElementPainter(elements(), DrawingScale(), fill).paint(painter, region);
        return image;
    }

private:
    fixtures::FakeHost host_;
    QWidget unused_;
    ElementSet elements_;
};

} // namespace

class PainterTest : public QObject {
    Q_OBJECT

private slots:
    void opaquePictureHidesOnlyWhatItCovers_data();
    void opaquePictureHidesOnlyWhatItCovers();
    void noFillBeneathAnOpaqueLowestPicture_data();
    void noFillBeneathAnOpaqueLowestPicture();
    void repaintChangesItsRegionOnly_data();
    void repaintChangesItsRegionOnly();
    void changesRepaintOldAndNewArea_data();
    void changesRepaintOldAndNewArea();
    void partialRepaintsLeaveWhatAWholePaintDraws_data();
    void partialRepaintsLeaveWhatAWholePaintDraws();
};

void PainterTest::opaquePictureHidesOnlyWhatItCovers_data() {
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("visible");
    // Where, in logical pixels of the 40 x 40 window, the picture's red is
    // seen; the rest shows the green frame laid under it.
    QTest::addColumn<QRect>("redArea");

    for (const int ratio : {1, 2}) {
        QTest::addRow("opaque, over the whole window, ratio %d", ratio)
            << ratio << "square" << false << false << true << QRect(0, 0, 40, 40);
        // Drawn 40 x 20 at the top of its 40 x 40 box: the frame shows below.
        QTest::addRow("opaque, drawn smaller than its box, ratio %d", ratio)
            << ratio << "wide" << true << false << true << QRect(0, 0, 40, 20);
        // The key is the bottom-left pixel's white, the whole lower half.
        QTest::addRow("keyed: the frame shows through its key colour, ratio %d", ratio)
            << ratio << "keyedSquare" << false << true << true << QRect(0, 0, 40, 20);
        QTest::addRow("hidden, ratio %d", ratio)
            << ratio << "square" << false << false << false << QRect();
    }
}

// A picture that covers the repainted area with opaque pixels spares the
// fill and everything beneath it; wherever it leaves a pixel uncovered, what
// lies beneath must still be drawn.
void PainterTest::opaquePictureHidesOnlyWhatItCovers() {
    QFETCH(int, ratio);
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
    const Drawn drawn(ratio, rows, pictures.provider());

    const QImage shot = drawn.painted(QSize(40, 40), QRect(0, 0, 40, 40));
    QCOMPARE(fixtures::boundsOf(shot, red.rgb(), shot.rect()), fixtures::onDevice(redArea, ratio));
    const QRect greenArea = redArea.isEmpty() ? QRect(0, 0, 40, 40) : QRect(0, 20, 40, 20);
    if (redArea != QRect(0, 0, 40, 40))
        QCOMPARE(fixtures::boundsOf(shot, green.rgb(), shot.rect()),
                 fixtures::onDevice(greenArea, ratio));
}

void PainterTest::noFillBeneathAnOpaqueLowestPicture_data() {
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("filled");
    QTest::newRow("opaque: the picture covers the window") << false << false;
    QTest::newRow("keyed: the fill shows through") << true << true;
}

// The kitchen is the game window's lowest element and covers all of it: the
// window's fill beneath would be painted over at once, on every tick. The
// picture is prepared by the paint itself, before the fill is decided.
void PainterTest::noFillBeneathAnOpaqueLowestPicture() {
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
    const Drawn drawn(1, rows, pictures.provider());

    FillRecorder device(QSize(40, 40));
    {
        QPainter painter(&device);
        ElementPainter(drawn.elements(), DrawingScale(), fill)
            .paint(painter, QRegion(QRect(5, 5, 10, 10)));
    }
    const std::vector<QColor>& fills = device.fills();
    QCOMPARE(std::count(fills.begin(), fills.end(), fill) > 0, filled);
    QCOMPARE(pictures.decodes("kitchen"), 1);
}

void PainterTest::repaintChangesItsRegionOnly_data() {
    QTest::addColumn<int>("ratio");
    QTest::newRow("ratio 1") << 1;
    QTest::newRow("ratio 2") << 2;
}

// A repaint of a few scattered rectangles, over a centred picture, a keyed
// one, the window's fill and a text, redraws the whole of them and not a
// pixel beside them: the rest of the picture keeps what it showed.
void PainterTest::repaintChangesItsRegionOnly() {
    QFETCH(int, ratio);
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
    const Drawn drawn(ratio, rows, pictures.provider());
    const QSize size(160, 90);
    const QImage whole = drawn.painted(size, QRect(QPoint(0, 0), size));

    const QRegion region = QRegion(5, 5, 30, 20) + QRegion(50, 15, 60, 40) +
                           QRegion(20, 60, 15, 15) + QRegion(100, 70, 50, 10);
    const QImage part = drawn.painted(size, region);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const bool repainted = region.contains(QPoint(x / ratio, y / ratio));
            const QRgb expected = repainted ? whole.pixel(x, y) : untouched.rgb();
            if (part.pixel(x, y) != expected)
                QFAIL(
                    qPrintable(QString("device pixel %1, %2 %3 the repainted region: %4, "
                                       "not %5")
                                   .arg(x)
                                   .arg(y)
                                   .arg(repainted ? "inside" : "outside")
                                   .arg(QColor(part.pixel(x, y)).name(), QColor(expected).name())));
        }
}

void PainterTest::changesRepaintOldAndNewArea_data() {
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

void PainterTest::changesRepaintOldAndNewArea() {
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

void PainterTest::partialRepaintsLeaveWhatAWholePaintDraws_data() {
    QTest::addColumn<int>("batches"); // RepaintBatch objects held over a tick

    QTest::newRow("each move on its own") << 0;
    QTest::newRow("a tick's moves together") << 1;
    QTest::newRow("a batch within a batch") << 2;
}

// The goods fall over the kitchen: every tick repaints their old and new
// places only, on their own or collected over the tick. What is then on the
// screen must be what painting the whole window would draw.
void PainterTest::partialRepaintsLeaveWhatAWholePaintDraws() {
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
        std::vector<std::unique_ptr<Window::RepaintBatch>> held;
        held.reserve(static_cast<std::size_t>(batches));
        for (int i = 0; i < batches; ++i)
            held.push_back(std::make_unique<Window::RepaintBatch>(window));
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
            held.at(static_cast<std::size_t>(i)).reset();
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

QTEST_MAIN(PainterTest)
#include "elements_element_painter_test.moc"
