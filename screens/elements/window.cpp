#include "screens/elements/window.h"

#include "screens/elements/errors.h"
#include "screens/elements/paint_bands.h"
#include "screens/elements/window_hints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

Window* mainWindowOfProgram() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isMainWindow())
            return window;
    return nullptr;
}

QRect primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

QPoint centredPosition(QSize screen, QSize window) {
    return {std::max(0, (screen.width() - window.width()) / 2),
            std::max(0, (screen.height() - window.height()) / 2)};
}

qreal fittingScale(QSize screen, QSize window) {
    if (screen.isEmpty() || window.isEmpty() ||
        (window.width() <= screen.width() && window.height() <= screen.height()))
        return 1;
    return std::min(qreal(screen.width()) / window.width(),
                    qreal(screen.height()) / window.height());
}

qreal placementScale(QSize screen, QSize window, const QRect& keep) {
    const QRect placed = keep.translated(centredPosition(screen, window));
    if (QRect(QPoint(0, 0), screen).contains(placed))
        return 1;
    return fittingScale(screen, window);
}

Window::Window(const WindowRow& row, std::span<const ElementRow> elements,
               std::span<const TimerRow> timers, const PictureProvider& pictures)
    : QWidget(nullptr, flagsFor(row.enabled, false)), fill_(row.fill), placement_(row.placement),
      logicalSize_(row.clientWidth, row.clientHeight), enabled_(row.enabled) {
    setWindowTitle(fromUtf8(row.caption));
    // Closing is decided here: the main window ends the program, the others hide.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFont(toQFont(row.font));
    resize(row.clientWidth, row.clientHeight);
    setEnabled(row.enabled);
    for (const ElementRow& element : elements)
        addElement(element, pictures);
    orderButtons();
    for (const TimerRow& timer : timers)
        timers_.push_back(std::make_unique<Timer>(*this, timer));
}

Window::~Window() = default;

void Window::addElement(const ElementRow& row, const PictureProvider& pictures) {
    if (row.keepOnScreen && row.kind == Kind::KeyButton)
        throw std::invalid_argument("The key button \"" + std::string(row.name) +
                                    "\" cannot be kept on the screen: only drawn elements can");
    switch (row.kind) {
    case Kind::PictureBox: {
        if (!pictures.header || !pictures.decoded)
            throw std::invalid_argument("No picture provider for the picture box \"" +
                                        std::string(row.name) + "\"");
        elements_.push_back(
            std::make_unique<PictureBox>(*this, row, pictures.header(row.picture), pictures));
        break;
    }
    case Kind::Label:
        elements_.push_back(std::make_unique<Label>(*this, row));
        break;
    case Kind::Frame:
        elements_.push_back(std::make_unique<Frame>(*this, row));
        break;
    case Kind::KeyButton:
        buttons_.push_back(std::make_unique<KeyButton>(*this, row));
        buttons_.back()->widget().installEventFilter(this);
        keys_.watchButton(buttons_.back()->widget());
        return;
    }
    if (row.keepOnScreen)
        keptOnScreen_.push_back(elements_.back().get());
}

void Window::orderButtons() {
    std::vector<QWidget*> order;
    for (const auto& button : buttons_)
        order.push_back(&button->widget());
    std::stable_sort(order.begin(), order.end(), [this](QWidget* a, QWidget* b) {
        auto tabOrderOf = [this](QWidget* widget) {
            for (const auto& button : buttons_)
                if (&button->widget() == widget)
                    return button->tabOrder();
            return 0;
        };
        return tabOrderOf(a) < tabOrderOf(b);
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (!order.empty())
        order.front()->setFocus(Qt::TabFocusReason);
}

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
    scaleToFit(screen.size());
    move(screen.topLeft() + centredPosition(screen.size(), size()));
}

// A window larger than the screen would cut off its own controls: it is
// drawn smaller, as a whole, and its key buttons move with it.
void Window::scaleToFit(QSize screen) {
    scale_ = scaleFor(screen);
    if (scale_ == 1)
        return;
    // The side that sets the factor comes out as the screen's exactly; a
    // hair of slack keeps rounding errors from taking a pixel off it.
    const auto scaled = [this](int side) { return qFloor(side * scale_ + 1e-6); };
    resize(std::min(scaled(logicalSize_.width()), screen.width()),
           std::min(scaled(logicalSize_.height()), screen.height()));
    for (const auto& button : buttons_)
        button->widget().move(toWindow(button->logicalRect()).topLeft());
}

qreal Window::scaleFor(QSize screen) const {
    // A layout that marks nothing needs all of its window.
    QRect keep = keptOnScreen_.empty() ? QRect(QPoint(0, 0), logicalSize_) : QRect();
    for (const Element* element : keptOnScreen_)
        keep |= element->rect();
    // What lies outside the window's own area is never seen anyway.
    return placementScale(screen, logicalSize_, keep & QRect(QPoint(0, 0), logicalSize_));
}

qreal Window::drawingRatio() const {
    const bool scaleChosen = placed_ || placement_ == Placement::FullScreen;
    return devicePixelRatioF() * (scaleChosen ? scale_ : scaleFor(primaryScreenGeometry().size()));
}

void Window::preparePictures() {
    for (const auto& element : elements_)
        if (auto* picture = dynamic_cast<PictureBox*>(element.get());
            picture && picture->isVisible())
            picture->prepare();
}

QRect Window::toWindow(const QRect& logical) const {
    if (scale_ == 1)
        return logical;
    const QRectF scaled(logical.x() * scale_, logical.y() * scale_, logical.width() * scale_,
                        logical.height() * scale_);
    return scaled.toAlignedRect();
}

QPoint Window::toLogical(QPointF windowPosition) const {
    if (scale_ == 1)
        return windowPosition.toPoint();
    return {qFloor(windowPosition.x() / scale_), qFloor(windowPosition.y() / scale_)};
}

void Window::setMainWindow(bool main) {
    if (main == main_)
        return;
    main_ = main;
    const bool wasVisible = isVisible();
    setWindowFlags(flagsFor(enabled_, main_));
    if (wasVisible)
        show(); // changing the flags hides a window
}

// The backdrop covers the whole screen in one colour: painted by the program
// it would hold megabytes of pixels and make the first screen wait for them.
// Done on every show, since the native window can be made anew.
void Window::handFillToServer() {
    if (!elements_.empty() || !buttons_.empty())
        return;
    winId();
    filledByServer_ = letServerFill(*windowHandle(), fill_);
    // Qt then neither keeps pixels for the window nor paints it.
    setAttribute(Qt::WA_PaintOnScreen, filledByServer_);
}

QPaintEngine* Window::paintEngine() const {
    return filledByServer_ ? nullptr : QWidget::paintEngine();
}

// Done on every show: a window manager forgets a window's states when it is
// hidden.
void Window::attachToMainWindow() {
    if (main_)
        return;
    Window* main = mainWindowOfProgram();
    if (!main)
        return;
    winId(); // the native windows must exist to be linked
    main->winId();
    windowHandle()->setTransientParent(main->windowHandle());
    keepOutOfTaskbar(*windowHandle());
}

void Window::showWindow() {
    const bool wasHidden = !isVisible();
    if (wasHidden) {
        placeOnFirstShow();
        attachToMainWindow();
        handFillToServer();
        show();
    }
    raise();
    if (enabled_) {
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
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    setEnabled(enabled);
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !enabled);
    if (wasVisible) {
        attachToMainWindow();
        show(); // changing the flags hides a window
    }
}

Element* Window::elementAt(QPoint position) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if ((*it)->isVisible() && (*it)->rect().contains(position))
            return it->get();
    return nullptr;
}

void Window::elementChanged(const QRect& oldArea, const QRect& newArea) {
    update(QRegion(toWindow(oldArea)).united(toWindow(newArea)));
}

void Window::elementVisibilityChanged(Element&) {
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

void Window::hideEvent(QHideEvent* event) {
    pointer_.left();
    QWidget::hideEvent(event);
}

void Window::paintEvent(QPaintEvent* event) {
    if (filledByServer_)
        return;
    QPainter painter(this);
    // One rectangle of the repainted region at a time: under a clip of many
    // rectangles (the goods scattered over the kitchen) Qt draws a picture
    // through its general path, the kitchen as a whole on every tick.
    for (const QRect& area : joinedBands(event->region())) {
        painter.resetTransform();
        painter.setClipRect(area);
        painter.fillRect(area, fill_);
        // A scaled window is drawn in logical pixels through the painter.
        if (scale_ != 1)
            painter.scale(scale_, scale_);
        const QRect logicalArea = logicalCover(area);
        for (const auto& element : elements_)
            if (element->isVisible() && element->rect().intersects(logicalArea))
                element->paint(painter);
    }
    if (showRepaintPending_ && QRegion(rect()).subtracted(event->region()).isEmpty())
        paintedWholeSinceShown_ = true;
    if (!painted_) {
        painted_ = true;
        // Queued: the paint is flushed to the screen before anything runs.
        QMetaObject::invokeMethod(this, &Window::firstPainted, Qt::QueuedConnection);
    }
}

// The logical pixels that reach into a window rectangle.
QRect Window::logicalCover(const QRect& area) const {
    if (scale_ == 1)
        return area;
    const QRectF logical(area.x() / scale_, area.y() / scale_, area.width() / scale_,
                         area.height() / scale_);
    return logical.toAlignedRect();
}

bool Window::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        showRepaintPending_ = true;
        paintedWholeSinceShown_ = false;
    }
    // Showing a window asks for a full repaint that comes after the window
    // system's own request to paint it on the screen; once that has painted
    // the whole window nothing is left to draw, and the title would be
    // drawn twice before the player sees it.
    if (event->type() == QEvent::UpdateLater && std::exchange(showRepaintPending_, false) &&
        paintedWholeSinceShown_)
        return true;
    // A window that never takes the focus reports its activation when it is
    // shown; some platforms activate it all the same, which must not count
    // twice.
    if (event->type() == QEvent::WindowActivate && enabled_ && onActivate)
        guarded(onActivate);
    return QWidget::event(event);
}

bool Window::isOwnButton(const QObject* object) const {
    return std::any_of(buttons_.begin(), buttons_.end(),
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
