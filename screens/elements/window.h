#pragma once

#include "screens/elements/element_host.h"
#include "screens/elements/element_painter.h"
#include "screens/elements/element_set.h"
#include "screens/elements/key_routing.h"
#include "screens/elements/pointer_routing.h"
#include "screens/elements/rows.h"
#include "screens/elements/screen_fit.h"
#include "screens/elements/show_repaint.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class QKeyEvent;
class QPainter;

namespace elements {

// A borderless top-level window built from a screen's layout rows. Created
// hidden; its enabled timers start ticking at once.
class Window : public QWidget, public ElementHost {
    Q_OBJECT

public:
    Window(const WindowRow& row, std::span<const ElementRow> elements,
           std::span<const TimerRow> timers, const PictureProvider& pictures);
    ~Window() override;

    // Elements and timers by the names of their rows, for resolving a
    // screen's named members once when it is built. Throws ElementNotFound
    // naming the window and the element.
    PictureBox& pictureBox(std::string_view name) { return elements_.pictureBox(name, caption()); }
    Label& label(std::string_view name) { return elements_.label(name, caption()); }
    Frame& frame(std::string_view name) { return elements_.frame(name, caption()); }
    KeyButton& button(std::string_view name) { return elements_.button(name, caption()); }
    Timer& timer(std::string_view name) { return elements_.timer(name, caption()); }

    QString caption() const { return windowTitle(); }

    // The size the layout gives the window. Elements keep their places and
    // sizes in these logical pixels whatever the window is drawn at.
    QSize logicalSize() const { return logicalSize_; }
    // Device pixels per logical pixel: the screen's density times the
    // factor the window is drawn at. That factor is 1 where the elements
    // marked keepOnScreen (all of the window, where none are) are on the
    // primary screen at its centred place, otherwise the largest that makes
    // the whole window fit; it is chosen on the first show, with the
    // centring. Known before the first show, so that pictures can be
    // prepared for it while the window is still hidden.
    qreal drawingRatio() const override;

    // The window pixels that cover a logical rectangle, and the logical
    // point under a window position.
    QRect toWindow(const QRect& logical) const { return scale_.toWindow(logical); }
    QPoint toLogical(QPointF windowPosition) const { return scale_.toLogical(windowPosition); }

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
    void setMainWindow(bool main);
    // This window is shown as a dialog of `main`.
    void setDialogOf(Window& main) { mainWindow_ = &main; }

    // A disabled window takes no mouse or keyboard input and never takes
    // the keyboard focus.
    void setWindowEnabled(bool enabled);

    // Reported when the window becomes the active window. A disabled window
    // cannot take the focus; it reports this when showWindow() makes it
    // visible instead.
    std::function<void()> onActivate;

    // Sees every key press of this window before any default handling; see
    // KeyRouter.
    void setKeyHandler(std::function<bool(QKeyEvent& event)> handler);

    // Every drawn element, in drawing order (the last on top), and the
    // picture boxes among them.
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_.drawn(); }
    const std::vector<PictureBox*>& pictureBoxes() const { return elements_.pictureBoxes(); }

    // Makes the fonts of the window and of its texts again, after the
    // application's fonts changed: Qt forgets the fonts it made then, and
    // would make each again in the middle of the next paint of its text.
    void remakeFonts() const;

    // While one lives, the areas the window's elements ask to repaint are
    // collected, and handed to Qt as one region when the last one ends; see
    // RepaintRequests.
    class RepaintBatch {
    public:
        explicit RepaintBatch(Window& window) : repaints_(window.repaints_) {
            repaints_.openBatch();
        }
        ~RepaintBatch() { repaints_.closeBatch(); }
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;

    private:
        RepaintRequests& repaints_;
    };

    // For the elements.
    void repaintAreas(const QRect& oldArea, const QRect& newArea) override;
    void hitAreasChanged() override;

signals:
    // Once, after the window's first paint has reached the screen.
    void firstPainted();

protected:
    // Called on every show, just before the window becomes visible.
    virtual void aboutToShow() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnFirstShow();
    qreal scaleFor(QSize screen) const;
    void attachToMainWindow();
    bool isOwnButton(const QObject* object) const;

    QColor fill_;
    Placement placement_;
    QSize logicalSize_;
    DrawingScale scale_;
    bool main_ = false;
    QPointer<Window> mainWindow_; // the window this one is a dialog of
    bool placed_ = false;
    bool painted_ = false; // firstPainted() has been sent
    RepaintRequests repaints_{*this};
    ShowRepaint showRepaint_;
    // Before the elements: building them already reports their hit areas.
    PointerRouter pointer_{*this, elements_, logicalSize_};
    KeyRouter keys_{*this};
    ElementSet elements_;
};

} // namespace elements
