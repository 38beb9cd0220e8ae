#pragma once

#include "screens/elements/element.h"
#include "screens/elements/frame.h"
#include "screens/elements/key_button.h"
#include "screens/elements/key_routing.h"
#include "screens/elements/label.h"
#include "screens/elements/picture.h"
#include "screens/elements/picture_box.h"
#include "screens/elements/pointer_routing.h"
#include "screens/elements/rows.h"
#include "screens/elements/timer.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QKeyEvent;

namespace elements {

// A lookup by a name the window does not have, or of the wrong kind.
class ElementNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A borderless top-level window built from a screen's layout rows. Created
// hidden; its enabled timers start ticking at once.
class Window : public QWidget {
    Q_OBJECT

public:
    Window(const WindowRow& row, std::span<const ElementRow> elements,
           std::span<const TimerRow> timers, const PictureProvider& pictures);
    ~Window() override;

    // Elements and timers by the names of their rows, for resolving a
    // screen's named members once when it is built. Throws ElementNotFound
    // naming the window and the element.
    Element& element(std::string_view name) { return find<Element>(name, "element"); }
    PictureBox& pictureBox(std::string_view name) { return find<PictureBox>(name, "picture box"); }
    Label& label(std::string_view name) { return find<Label>(name, "label"); }
    Frame& frame(std::string_view name) { return find<Frame>(name, "frame"); }
    KeyButton& button(std::string_view name) { return find<KeyButton>(name, "key button"); }
    Timer& timer(std::string_view name) { return find<Timer>(name, "timer"); }

    QString caption() const { return windowTitle(); }

    // The size the layout gives the window. Elements keep their places and
    // sizes in these logical pixels whatever the window is drawn at.
    QSize logicalSize() const { return logicalSize_; }
    // What the window is drawn at: 1 where its elements marked keepOnScreen
    // (all of it, where none are) are on the primary screen at its centred
    // place, otherwise the largest factor that makes the whole window fit.
    // Chosen on the first show, with the centring.
    qreal scale() const { return scale_; }
    // Device pixels per logical pixel: the screen's density times the
    // scale. Known before the first show, so that pictures can be prepared
    // for it while the window is still hidden.
    qreal drawingRatio() const;

    // Prepares every visible picture box now (see PictureBox::prepare).
    // Throws PictureError for the first picture that cannot be decoded.
    void preparePictures();
    // The window pixels that cover a logical rectangle, and the logical
    // point under a window position.
    QRect toWindow(const QRect& logical) const;
    QPoint toLogical(QPointF windowPosition) const;

    // Makes the window visible (centring it on its first show), puts it on
    // top of the program's other windows and activates it. On a visible
    // window it only raises and activates.
    void showWindow();
    // Ends the program for the main window, hides any other. The system's
    // close command does the same.
    void closeWindow();

    // The main window is the program's one entry in a taskbar. Every other
    // window is shown as a dialog of it: out of the taskbar and the pager, and
    // kept above it by a window manager.
    bool isMainWindow() const { return main_; }
    void setMainWindow(bool main);

    // A disabled window takes no mouse or keyboard input and never takes
    // the keyboard focus.
    bool isWindowEnabled() const { return enabled_; }
    void setWindowEnabled(bool enabled);

    // Reported when the window becomes the active window. A disabled window
    // cannot take the focus; it reports this when showWindow() makes it
    // visible instead.
    std::function<void()> onActivate;

    // Sees every key press of this window before any default handling; see
    // KeyRouter.
    void setKeyHandler(std::function<bool(QKeyEvent& event)> handler);

    // The element that gets the mouse at a client position: the topmost
    // visible one whose box contains it, or none.
    Element* elementAt(QPoint position) const;

    // Every drawn element, in drawing order (the last on top).
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

signals:
    // Once, after the window's first paint has reached the screen.
    void firstPainted();

public:
    // Called by elements; the screens do not need these.
    void elementChanged(const QRect& oldArea, const QRect& newArea);
    void elementVisibilityChanged(Element& element);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QPaintEngine* paintEngine() const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    template <typename Wanted> Wanted& find(std::string_view name, const char* kindName);
    void addElement(const ElementRow& row, const PictureProvider& pictures);
    void orderButtons();
    void placeOnFirstShow();
    void handFillToServer();
    void scaleToFit(QSize screen);
    qreal scaleFor(QSize screen) const;
    QRect logicalCover(const QRect& area) const;
    void attachToMainWindow();
    bool isOwnButton(const QObject* object) const;

    QColor fill_;
    Placement placement_;
    QSize logicalSize_;
    qreal scale_ = 1;
    bool enabled_ = true;
    bool main_ = false;
    bool placed_ = false;
    bool painted_ = false; // firstPainted() has been sent
    // Qt's own full repaint asked for by the latest show is still to come,
    // and a paint of the whole window has come since that show.
    bool showRepaintPending_ = false;
    bool paintedWholeSinceShown_ = false;
    // A window that is only its fill is filled by the X server, where it can.
    bool filledByServer_ = false;
    std::vector<std::unique_ptr<Element>> elements_; // drawing order
    std::vector<const Element*> keptOnScreen_;
    std::vector<std::unique_ptr<KeyButton>> buttons_;
    std::vector<std::unique_ptr<Timer>> timers_;
    PointerRouter pointer_{*this};
    KeyRouter keys_{*this};
};

template <typename Wanted> Wanted& Window::find(std::string_view name, const char* kindName) {
    const QString wanted = fromUtf8(name);
    if constexpr (std::is_same_v<Wanted, KeyButton>) {
        for (const auto& button : buttons_)
            if (button->name() == wanted)
                return *button;
    } else if constexpr (std::is_same_v<Wanted, Timer>) {
        for (const auto& timer : timers_)
            if (timer->name() == wanted)
                return *timer;
    } else {
        for (const auto& element : elements_)
            if (element->name() == wanted)
                if (auto* found = dynamic_cast<Wanted*>(element.get()))
                    return *found;
    }
    throw ElementNotFound("The window \"" + windowTitle().toStdString() + "\" has no " + kindName +
                          " named \"" + std::string(name) + "\"");
}

// Centring rule: (screen - window) div 2, raised to 0 when negative.
QPoint centredPosition(QSize screen, QSize window);

// The factor a window of `window` size is drawn at on a screen: 1 where it
// fits, otherwise the largest that makes both sides fit.
qreal fittingScale(QSize screen, QSize window);

// The factor a window is drawn at: 1 where, centred as centredPosition()
// places it, all of `keep` (in the window's coordinates) is on the screen,
// even if other parts of the window are cut off; otherwise fittingScale().
qreal placementScale(QSize screen, QSize window, const QRect& keep);

} // namespace elements
