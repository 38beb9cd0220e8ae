#include "screens/elements/window.h"

#include "screens/elements/errors.h"
#include "screens/elements/window_hints.h"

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
#include <utility>

namespace elements {

namespace {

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
        const auto activate = [this] { guarded(onActivate); };
        QMetaObject::invokeMethod(this, activate, Qt::QueuedConnection);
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

void Window::repaintAreas(const QRect& oldArea, const QRect& newArea) {
    repaints_.request(toWindow(oldArea), toWindow(newArea));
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

// A window the program hides keeps neither its prepared pictures nor its
// native window with Qt's copy of its pixels: the game window, closed when
// the round ends, would hold its kitchen and its pixels for nothing while the
// result screen is made and shown. Shown again, it is made,
// prepared and painted anew. Minimised by the player, it keeps both, to
// come back at once.
void Window::hideEvent(QHideEvent* event) {
    pointer_.left();
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    for (const auto& element : elements_.drawn())
        element->releaseDrawingCaches();
    // Queued: a close by the system is handled inside the native window's
    // own event, which must not be deleted under it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                destroy();
        },
        Qt::QueuedConnection);
}

void Window::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    ElementPainter(elements_.drawn(), scale_, fill_).paint(painter, event->region());
    showRepaint_.painted(event->region(), rect());
    if (!painted_) {
        painted_ = true;
        // Queued: the paint is flushed to the screen before anything runs.
        QMetaObject::invokeMethod(this, &Window::firstPainted, Qt::QueuedConnection);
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
