#include "screens/elements/window.h"

#include "screens/elements/errors.h"
#include "screens/elements/paint_bands.h"
#include "screens/elements/window_hints.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace elements {

namespace {

// An element to be drawn, with its place.
struct Placed {
    const Element* element;
    QRect rect;
};

// QRect::intersects for rectangles known not to be empty, where the compiler
// sees it: it runs for every element and every repainted rectangle.
bool overlap(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

// Draws the elements over `area` on a painter clipped to nothing, each
// keeping to the area itself, until one cannot: from it on the painter is
// clipped to the area, and is let go again at the end.
void paintKeepingTo(QPainter& painter, const QRect& area, std::span<const Placed> shown) {
    bool clipped = false;
    for (const Placed& placed : shown) {
        if (!overlap(placed.rect, area) || (!clipped && placed.element->paintWithin(painter, area)))
            continue;
        if (!clipped) {
            painter.setClipRect(area);
            clipped = true;
        }
        placed.element->paint(painter);
    }
    if (clipped)
        painter.setClipping(false);
}

Qt::WindowFlags flagsFor(bool enabled, bool main) {
    // A dialog rather than a tool window: Qt Widgets shares a tool window's
    // activation with other windows, and each screen reacts to its own.
    Qt::WindowFlags flags = (main ? Qt::Window : Qt::Dialog) | Qt::FramelessWindowHint;
    // Without a window manager a disabled window still takes the X focus when
    // clicked, and the keys are then lost.
    if (!enabled)
        flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

QRect primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

Window::Window(const WindowRow& row, std::span<const ElementRow> elements,
               std::span<const TimerRow> timers, const PictureProvider& pictures)
    : QWidget(nullptr, flagsFor(row.enabled, false)), fill_(row.fill), placement_(row.placement),
      logicalSize_(row.clientWidth, row.clientHeight),
      elements_(*this, *this, elements, timers, pictures) {
    setWindowTitle(fromUtf8(row.caption));
    // Closing is decided here: the main window ends the program, the others hide.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFont(toQFont(row.font));
    resize(row.clientWidth, row.clientHeight);
    setEnabled(row.enabled);
    for (const auto& button : elements_.buttons()) {
        button->widget().installEventFilter(this);
        keys_.watchButton(button->widget());
    }
}

Window::~Window() = default;

void Window::placeOnFirstShow() {
    const QRect screen = primaryScreenGeometry();
    if (placement_ == Placement::FullScreen) {
        // showFullScreen() without a window manager gives 640x480.
        setGeometry(screen);
        return;
    }
    if (placed_)
        return;
    placed_ = true;
    // A window that would cut off what the player needs is drawn smaller, as
    // a whole, and its key buttons move with it.
    scale_ = DrawingScale(scaleFor(screen.size()));
    if (scale_.isScaled()) {
        resize(scale_.toWindow(logicalSize_, screen.size()));
        for (const auto& button : elements_.buttons())
            button->widget().move(toWindow(button->logicalRect()).topLeft());
    }
    move(screen.topLeft() + centredPosition(screen.size(), size()));
}

qreal Window::scaleFor(QSize screen) const {
    return placementScale(screen, logicalSize_,
                          elements_.keptOnScreen(QRect(QPoint(0, 0), logicalSize_)));
}

qreal Window::drawingRatio() const {
    const bool scaleChosen = placed_ || placement_ == Placement::FullScreen;
    const DrawingScale scale =
        scaleChosen ? scale_ : DrawingScale(scaleFor(primaryScreenGeometry().size()));
    return scale.drawingRatio(devicePixelRatioF());
}

void Window::setMainWindow(bool main) {
    if (main == main_)
        return;
    main_ = main;
    const bool wasVisible = isVisible();
    setWindowFlags(flagsFor(isEnabled(), main_));
    if (wasVisible)
        show(); // changing the flags hides a window
}

// Done on every show: a window manager forgets a window's states when it is
// hidden.
void Window::attachToMainWindow() {
    if (main_ || mainWindow_ == nullptr)
        return;
    winId(); // the native windows must exist to be linked
    mainWindow_->winId();
    windowHandle()->setTransientParent(mainWindow_->windowHandle());
    keepOutOfTaskbar(*windowHandle());
}

void Window::showWindow() {
    const bool wasHidden = !isVisible();
    if (wasHidden) {
        placeOnFirstShow();
        attachToMainWindow();
        aboutToShow();
        show();
    }
    raise();
    if (isEnabled()) {
        activateWindow();
    } else if (wasHidden && onActivate) {
        // A window that never takes the focus is never activated by the
        // system; showing it counts as its activation.
        QMetaObject::invokeMethod(
            this, [this] { guarded(onActivate); }, Qt::QueuedConnection);
    }
}

void Window::closeWindow() {
    close();
}

void Window::closeEvent(QCloseEvent* event) {
    if (main_) {
        event->accept();
        // Not quit(): in Qt 6 that first asks every visible window to close,
        // and ours only hide, which cancels the quit.
        QCoreApplication::exit(0);
        return;
    }
    // Any other window only hides and keeps its elements and timers.
    event->ignore();
    hide();
}

void Window::setWindowEnabled(bool enabled) {
    if (enabled == isEnabled())
        return;
    setEnabled(enabled);
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
    if (wasVisible) {
        attachToMainWindow();
        show(); // changing the flags hides a window
    }
}

void Window::remakeFonts() const {
    QFontMetrics(font()).height();
    for (const auto& button : elements_.buttons())
        QFontMetrics(button->widget().font()).height();
    for (const auto& element : elements_.drawn())
        element->remakeFont();
}

Window::RepaintBatch::RepaintBatch(Window& window) : window_(window) {
    ++window_.repaintBatches_;
}

Window::RepaintBatch::~RepaintBatch() {
    if (--window_.repaintBatches_ > 0 || window_.batchedAreas_.empty())
        return;
    window_.update(unionOf(window_.batchedAreas_));
    window_.batchedAreas_.clear();
}

void Window::repaintAreas(const QRect& oldArea, const QRect& newArea) {
    const QRect oldWindow = toWindow(oldArea);
    const QRect newWindow = toWindow(newArea);
    // A falling good's old and new places make one rectangle, which Qt adds
    // to the pending repaint for less than a region of two.
    const QRect both = unitedRectangle(oldWindow, newWindow);
    if (repaintBatches_ > 0) {
        if (both.isEmpty())
            batchedAreas_.insert(batchedAreas_.end(), {oldWindow, newWindow});
        else
            batchedAreas_.push_back(both);
    } else if (!both.isEmpty()) {
        update(both);
    } else {
        update(QRegion(oldWindow).united(newWindow));
    }
}

void Window::hitAreasChanged() {
    pointer_.elementsChanged();
}

void Window::mouseMoveEvent(QMouseEvent* event) {
    pointer_.moved(toLogical(event->position()));
}

void Window::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pointer_.pressed(toLogical(event->position()));
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pointer_.released(toLogical(event->position()));
}

void Window::leaveEvent(QEvent* event) {
    pointer_.left();
    QWidget::leaveEvent(event);
}

// A window the program hides keeps neither its prepared pictures nor Qt's
// copy of its pixels: the game window, closed when the round ends, would
// hold its kitchen and its pixels, 6 MB, for nothing while the result screen
// is made and shown. Shown again, it is prepared and painted anew. Minimised
// by the player, it keeps both, to come back at once.
void Window::hideEvent(QHideEvent* event) {
    pointer_.left();
    if (!event->spontaneous()) {
        for (const auto& element : elements_.drawn())
            element->releaseDrawingCaches();
        // Qt's X11 pixels cannot be made empty; one pixel is the least. The
        // next show finds them the wrong size, resizes them and paints all.
        if (QBackingStore* pixels = backingStore())
            pixels->resize(QSize(1, 1));
        ownPixels_ = QImage();
    }
    QWidget::hideEvent(event);
}

// Qt's painter on the widget clips every drawing to the paint's region as
// well as to the painter's own clip. A tick's region is some forty
// rectangles, and the clip of each of its bands is then cut out of them: a
// sixth of the tick. Where the paint goes to the window's own pixels, the
// bands are painted there directly, each under its own rectangle. They lie
// inside the region, so the same pixels change. A grab, a render into a
// picture, a shared painter and a fractional density, where a band's edge may
// round past the region, keep the widget's painter.
QPaintDevice* Window::paintTarget(bool wholeDevicePixels) {
    QBackingStore* store = backingStore();
    if (store == nullptr || sharedPainter() != nullptr || !wholeDevicePixels)
        return this;
    QPaintDevice* pixels = store->paintDevice();
    QPoint offset;
    if (redirected(&offset) != pixels || !offset.isNull() || pixels->devType() != QInternal::Image)
        return this;
    auto& image = *static_cast<QImage*>(pixels);
    // As Qt's painter would: pixels shared with a copy are copied first.
    uchar* bits = image.bits();
    if (ownPixels_.constBits() != bits || ownPixels_.size() != image.size() ||
        ownPixels_.bytesPerLine() != image.bytesPerLine() ||
        ownPixels_.format() != image.format()) {
        ownPixels_ =
            QImage(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    }
    ownPixels_.setDevicePixelRatio(image.devicePixelRatio());
    return &ownPixels_;
}

void Window::paintEvent(QPaintEvent* event) {
    // Asked once: Qt finds the window's density through its screen.
    const qreal ratio = devicePixelRatioF();
    const bool wholeDevicePixels = ratio == std::floor(ratio);
    QPainter painter;
    QPaintDevice* target = paintTarget(wholeDevicePixels);
    painter.begin(target);
    if (target != this)
        initPainter(&painter);
    // On its own pixels, unscaled at density 1, a picture can draw just the
    // part of it that a band holds, pixel for pixel.
    const BandClip bandClip = target != this && ratio == 1 && !scale_.isScaled()
                                  ? BandClip::WhereNeeded
                                  : BandClip::Always;
    const auto& drawn = elements_.drawn();
    QRegion rest = event->region();
    // Under an opaque picture (the game's kitchen covers its window, the
    // title's collage most of its hatched frame) neither the fill nor the
    // elements beneath would be seen: there painting starts with the
    // picture. Only where logical pixels land on whole device pixels, so
    // that the picture covers exactly what it is said to.
    if (!scale_.isScaled() && wholeDevicePixels) {
        for (auto element = drawn.end(); element != drawn.begin();) {
            --element;
            const QRect opaque = (*element)->opaqueArea();
            if (opaque.isEmpty() || !rest.intersects(opaque))
                continue;
            // The kitchen holds every tick's region whole: no region to cut.
            if (opaque.contains(rest.boundingRect())) {
                paintAreas(painter, rest, element, Beneath::Covered, bandClip);
                rest = QRegion();
                break;
            }
            paintAreas(painter, rest.intersected(opaque), element, Beneath::Covered, bandClip);
            rest -= opaque;
        }
    }
    paintAreas(painter, rest, drawn.begin(), Beneath::Fill, bandClip);
    showRepaint_.painted(event->region(), rect());
    if (!painted_) {
        painted_ = true;
        // Queued: the paint is flushed to the screen before anything runs.
        QMetaObject::invokeMethod(this, &Window::firstPainted, Qt::QueuedConnection);
    }
}

// Paints `region` from the element `first` on up, on the window's fill unless
// `first` covers the region: the kitchen is the game window's lowest element,
// and a fill under it would be painted over on every tick.
void Window::paintAreas(QPainter& painter, const QRegion& region, ElementIterator first,
                        Beneath beneath, BandClip bandClip) const {
    const auto& drawn = elements_.drawn();
    // The elements that may be drawn, with their places, gathered once for
    // all rectangles: a tick's region has about ten of them.
    std::vector<Placed> shown;
    shown.reserve(static_cast<std::size_t>(drawn.end() - first));
    for (auto element = first; element != drawn.end(); ++element)
        if ((*element)->isVisible() && !(*element)->rect().isEmpty())
            shown.push_back({element->get(), (*element)->rect()});
    // One rectangle of the repainted region at a time: under a clip of many
    // rectangles (the goods scattered over the kitchen) Qt draws a picture
    // through its general path, the kitchen as a whole on every tick.
    for (const QRect& area : joinedBands(region)) {
        if (bandClip == BandClip::WhereNeeded) {
            if (beneath == Beneath::Fill)
                painter.fillRect(area, fill_);
            paintKeepingTo(painter, area, shown);
            continue;
        }
        painter.resetTransform();
        painter.setClipRect(area);
        if (beneath == Beneath::Fill)
            painter.fillRect(area, fill_);
        // A scaled window is drawn in logical pixels through the painter.
        if (scale_.isScaled())
            painter.scale(scale_.factor(), scale_.factor());
        const QRect logicalArea = scale_.logicalCover(area);
        for (const Placed& placed : shown)
            if (overlap(placed.rect, logicalArea))
                placed.element->paint(painter);
    }
}

bool Window::event(QEvent* event) {
    if (event->type() == QEvent::Show)
        showRepaint_.shown();
    if (event->type() == QEvent::UpdateLater && showRepaint_.dropRequest())
        return true;
    // A window that never takes the focus reports its activation when it is
    // shown; some platforms activate it all the same, which must not count
    // twice.
    if (event->type() == QEvent::WindowActivate && isEnabled() && onActivate)
        guarded(onActivate);
    return QWidget::event(event);
}

bool Window::isOwnButton(const QObject* object) const {
    const auto& buttons = elements_.buttons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [object](const auto& button) { return &button->widget() == object; });
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    // The pointer is over a button, which lies above all drawn elements.
    if (event->type() == QEvent::Enter && watched != this && isOwnButton(watched))
        pointer_.left();
    return QWidget::eventFilter(watched, event);
}

void Window::setKeyHandler(std::function<bool(QKeyEvent& event)> handler) {
    keys_.handler = std::move(handler);
}

} // namespace elements

// moc's code for the class, compiled here rather than in a file of its own that would parse
// the same Qt headers again.
#include "moc_window.cpp"
