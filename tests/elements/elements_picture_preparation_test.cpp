// Pictures are decoded only when a box is first prepared: by the window's
// paint, or earlier, in idle time or at once, through PicturePreparation.

#include "fixtures.h"
#include "screens/elements/errors.h"
#include "screens/elements/picture_codecs.h"
#include "screens/elements/picture_preparation.h"
#include "screens/elements/window.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Whether a page is resident, the test asks the kernel: mincore is Linux's and the BSDs'.
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace elements;

namespace {

constexpr QColor fill{0, 0, 200};
constexpr QColor red{255, 0, 0};
constexpr QColor green{0, 160, 0};

// Stretching makes a 4x4 picture cover its whole box, so a test may probe a pixel well inside the
// box and expect the picture's plain colour. The size comes from width() and height(), since
// QRect's right() and bottom() lie one less than left plus width and top plus height.
ElementRow boxRow(const char* name, const char* picture, QRect box, bool visible = true) {
    return {.kind = Kind::PictureBox,
            .name = name,
            .left = box.left(),
            .top = box.top(),
            .width = box.width(),
            .height = box.height(),
            .visible = visible,
            .picture = picture,
            .stretch = true};
}

// Two boxes show "red", one "green", a hidden one "unseen".
struct FourBoxes {
    // The pictures are added before the window is built, because the window is handed their
    // provider. That provider counts decodes, so each FourBoxes has counts of its own.
    explicit FourBoxes(QSize window) {
        pictures.add("red", fixtures::bitmap24(fixtures::filled(QSize(4, 4), red)))
            .add("green", fixtures::bitmap24(fixtures::filled(QSize(4, 4), green)))
            .add("unseen", fixtures::jpeg(fixtures::filled(QSize(8, 8), Qt::white)));
        const ElementRow rows[] = {boxRow("Image1", "red", QRect(10, 10, 100, 60)),
                                   boxRow("Image2", "green", QRect(120, 10, 100, 60)),
                                   boxRow("Image3", "red", QRect(10, 80, 50, 50)),
                                   boxRow("Image4", "unseen", QRect(120, 80, 50, 50), false)};
        const WindowRow windowRow{.caption = "Preparing",
                                  .clientWidth = window.width(),
                                  .clientHeight = window.height(),
                                  .fill = fill};
        window_ = std::make_unique<Window>(windowRow, rows, std::span<const TimerRow>{},
                                           pictures.provider());
    }
    Window& window() { return *window_; }
    // Image4 is left out on purpose: it is hidden, and its picture has to stay undecoded.
    bool shownBoxesPrepared() {
        return window_->pictureBox("Image1").isPrepared() &&
               window_->pictureBox("Image2").isPrepared() &&
               window_->pictureBox("Image3").isPrepared();
    }

    // Declared before the window, so it is destroyed after it and the provider's source outlives
    // the boxes that use it.
    fixtures::Pictures pictures;

private:
    std::unique_ptr<Window> window_;
};

} // namespace

// Lets addColumn and QFETCH carry the enum through Qt's meta-type system. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(elements::PicturePreparation::ReadyPixels)

class PicturePreparationTest : public QObject {
    Q_OBJECT

private slots:
    void idleTimePreparesEachPictureOnceForTheWayItIsDrawn_data();
    void idleTimePreparesEachPictureOnceForTheWayItIsDrawn();
    void finishPreparesWhatIsLeftAtOnce();
    void undecodablePictureIsReportedOnceAndDrawsNothing_data();
    void undecodablePictureIsReportedOnceAndDrawsNothing();
    void readyPixelsEnterMemoryWhenAsked_data();
    void readyPixelsEnterMemoryWhenAsked();
};

void PicturePreparationTest::idleTimePreparesEachPictureOnceForTheWayItIsDrawn_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("fits the screen") << QSize(400, 300);
    // Twice the 1280x1024 screen's width: drawn at half size.
    QTest::newRow("scaled to fit") << QSize(2560, 1024);
}

// Prepared for the wrong density, a box would be prepared and decoded anew
// in the first paint: the work would only have been done twice.
void PicturePreparationTest::idleTimePreparesEachPictureOnceForTheWayItIsDrawn() {
    QFETCH(QSize, window);
    FourBoxes boxes(window);
    // The baseline for the counts below: building the window and its boxes decodes nothing, so
    // later decodes belong to the preparation or to a paint.
    QCOMPARE(boxes.pictures.totalDecodes(), 0);

    PicturePreparation preparation({&boxes.window()}, boxes.pictures.provider());
    preparation.startInIdleTime();
    QCOMPARE(boxes.pictures.totalDecodes(), 0); // nothing before the event loop is idle
    // QTRY_VERIFY runs the event loop while it waits, which gives the idle work its chance to run.
    QTRY_VERIFY(preparation.isFinished());
    QVERIFY(boxes.shownBoxesPrepared());
    QCOMPARE(boxes.pictures.decodes("red"), 1); // shared by two boxes
    QCOMPARE(boxes.pictures.decodes("green"), 1);
    QCOMPARE(boxes.pictures.decodes("unseen"), 0);

    boxes.window().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&boxes.window()));
    const QImage prepared = fixtures::grabbed(boxes.window());
    // One decode of "red", one of "green" and none of "unseen" make 2. The total has not grown
    // since the preparation, so the first paint used what was already there.
    QCOMPARE(boxes.pictures.totalDecodes(), 2);

    // The same as a window whose boxes are prepared by their first paint.
    FourBoxes unprepared(window);
    // This second set gets no PicturePreparation, so its first paint has to do the work. Equal
    // grabs then show that preparing early changes nothing on the screen.
    unprepared.window().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&unprepared.window()));
    QCOMPARE(fixtures::grabbed(unprepared.window()), prepared);
    // Two blank grabs would also be equal. Row 1 lies above the boxes, which start at 10, so
    // finding the fill there shows that the window was really painted.
    QCOMPARE(prepared.pixelColor(prepared.width() / 2, 1), fill);
}

void PicturePreparationTest::finishPreparesWhatIsLeftAtOnce() {
    FourBoxes boxes(QSize(400, 300));
    PicturePreparation preparation({&boxes.window()}, boxes.pictures.provider());
    preparation.startInIdleTime();
    // The event loop has not run since startInIdleTime, so finish has all three shown boxes to do.
    // It returns true here because both pictures decode; a broken one makes it return false, as
    // the next test shows.
    QVERIFY(preparation.finish(boxes.window()));
    QVERIFY(preparation.isFinished());
    QVERIFY(boxes.shownBoxesPrepared());
    QCOMPARE(boxes.pictures.totalDecodes(), 2);
}

// Where a broken picture is first met.
enum class MetBy { Preparation, FirstPaint, PaintAfterHiding };

void PicturePreparationTest::undecodablePictureIsReportedOnceAndDrawsNothing_data() {
    QTest::addColumn<int>("metBy"); // MetBy
    QTest::newRow("prepared before the window shows") << int(MetBy::Preparation);
    QTest::newRow("first met by a paint") << int(MetBy::FirstPaint);
    // The box let go of its picture while its window was hidden, and the
    // picture is decoded again for the paint that shows it again.
    QTest::newRow("painted again after its window was hidden") << int(MetBy::PaintAfterHiding);
}

// The header of a JPEG cut short in its pixels reads well; only decoding
// fails. Wherever it is met, the program's one rule meets it: one report,
// then the provider's owner is told, once.
void PicturePreparationTest::undecodablePictureIsReportedOnceAndDrawsNothing() {
    QFETCH(int, metBy);
    QStringList reports;
    const ErrorBoxShower previous = setErrorBoxShower(
        [&reports](const QString&, const QString& text) { reports.append(text); });
    const auto restore = qScopeGuard([&previous] { setErrorBoxShower(previous); });

    const QByteArray photo = fixtures::jpeg(fixtures::filled(QSize(64, 64), Qt::white));
    const QByteArray cutPhoto = photo.left(photo.indexOf("\xFF\xDA") + 20);
    fixtures::Pictures pictures;
    pictures.add("photo", MetBy(metBy) == MetBy::PaintAfterHiding ? photo : cutPhoto)
        .add("red", fixtures::bitmap24(fixtures::filled(QSize(4, 4), red)));
    int broken = 0;
    PictureProvider provider = pictures.provider();
    provider.onBroken = [&broken, &reports] {
        QCOMPARE(reports.size(), 1); // told after the report
        ++broken;
    };
    const ElementRow rows[] = {boxRow("Image1", "photo", QRect(10, 10, 60, 60)),
                               boxRow("Image2", "red", QRect(80, 10, 60, 60))};
    Window window({.caption = "Broken", .clientWidth = 150, .clientHeight = 80, .fill = fill}, rows,
                  {}, provider);
    PicturePreparation preparation({&window}, provider);
    if (MetBy(metBy) == MetBy::Preparation)
        QVERIFY(!preparation.finish(window));
    if (MetBy(metBy) == MetBy::PaintAfterHiding) {
        QVERIFY(preparation.finish(window));
        window.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.closeWindow();
        pictures.add("photo", cutPhoto);
    }

    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage shot = fixtures::grabbed(window);
    QTRY_COMPARE(reports.size(), 1);
    QVERIFY2(reports.front().contains("photo"), qPrintable(reports.front()));
    QCOMPARE(broken, 1);

    // Painted and prepared again, it is neither decoded nor reported again.
    const int attempts = pictures.decodes("photo");
    shot = fixtures::grabbed(window);
    QVERIFY(!preparation.finish(window));
    QCoreApplication::processEvents();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(broken, 1);
    QCOMPARE(pictures.decodes("photo"), attempts);
    QCOMPARE(shot.pixelColor(40, 40), fill);
    QCOMPARE(shot.pixelColor(110, 40), red);
}

void PicturePreparationTest::readyPixelsEnterMemoryWhenAsked_data() {
    QTest::addColumn<PicturePreparation::ReadyPixels>("readyPixels");
    QTest::addColumn<bool>("resident");

    QTest::newRow("at the first paint") << PicturePreparation::ReadyPixels::AtFirstPaint << false;
    QTest::newRow("when prepared") << PicturePreparation::ReadyPixels::WhenPrepared << true;
}

// The ready pixels stand in pages the test maps and never touches: a page is
// resident once something has read it.
void PicturePreparationTest::readyPixelsEnterMemoryWhenAsked() {
    QFETCH(PicturePreparation::ReadyPixels, readyPixels);
    QFETCH(bool, resident);
#ifndef Q_OS_UNIX
    Q_UNUSED(readyPixels);
    Q_UNUSED(resident);
    QSKIP("which pages are resident is asked of the system with mincore");
#else

    constexpr int side = 64; // four pages of pixels
    constexpr std::size_t bytes = std::size_t{side} * side * 4;
    void* pixels = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(pixels != MAP_FAILED);
    const std::unique_ptr<void, std::function<void(void*)>> unmapped(
        pixels, [](void* mapped) { munmap(mapped, bytes); });
    fixtures::Pictures pictures;
    pictures.add("good", fixtures::bitmap24(fixtures::filled(QSize(side, side), red)));
    PictureProvider provider = pictures.provider();
    provider.ready = [pixels](std::string_view name, QSize device, bool keyed) {
        if (name != "good" || device != QSize(side, side) || !keyed)
            return QImage();
        return QImage(static_cast<const uchar*>(pixels), side, side, qsizetype{side} * 4,
                      QImage::Format_ARGB32_Premultiplied);
    };
    const ElementRow rows[] = {{.kind = Kind::PictureBox,
                                .name = "Image1",
                                .left = 10,
                                .top = 10,
                                .width = side,
                                .height = side,
                                .picture = "good",
                                .transparent = true}};
    const WindowRow windowRow{
        .caption = "Preparing", .clientWidth = 200, .clientHeight = 100, .fill = fill};
    Window window(windowRow, rows, std::span<const TimerRow>{}, provider);
    PicturePreparation preparation(std::initializer_list<Window*>{}, provider);
    preparation.add(window, readyPixels);

    QVERIFY(preparation.finish(window));
    QVERIFY(window.pictureBox("Image1").isPrepared());
    QCOMPARE(pictures.totalDecodes(), 0);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((bytes + page - 1) / page);
    QCOMPARE(mincore(pixels, bytes, pages.data()), 0);
    const auto residentPages = std::count_if(pages.begin(), pages.end(),
                                             [](unsigned char page) { return (page & 1) != 0; });
    QCOMPARE(residentPages, resident ? static_cast<std::ptrdiff_t>(pages.size()) : 0);
#endif
}

QTEST_MAIN(PicturePreparationTest)
#include "elements_picture_preparation_test.moc"
