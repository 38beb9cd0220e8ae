#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace elements {

class Element;
class ElementSet;

// Which element of a window gets the mouse. Moves go to the topmost visible
// element under the pointer, a click to the element both pressed and released
// on, and a leave is reported once the element under the pointer changes for
// any reason: the pointer moved, the element was hidden, moved or covered, or
// the pointer left the window.
class PointerRouter {
public:
    // For the window's `elements`, over a client area of `logicalSize`, both
    // in the window's logical pixels. The elements may still be being built:
    // the router asks them nothing until the pointer is over one. Its later
    // checks are queued on `window`, which owns it.
    PointerRouter(QObject& window, const ElementSet& elements, QSize logicalSize)
        : window_(window), elements_(elements), area_(QPoint(0, 0), logicalSize) {}

    void moved(QPoint position);
    void pressed(QPoint position);
    void released(QPoint position);
    // The pointer is no longer over any element: it left the window, went
    // onto a button, or the window was hidden.
    void left();
    // Something on the window changed under a resting pointer. The leave is
    // reported once the current event is done, as for a pointer that moved.
    void elementsChanged();

private:
    void setHovered(Element* element);

    QObject& window_;
    const ElementSet& elements_;
    QRect area_;
    Element* hovered_ = nullptr;
    Element* pressed_ = nullptr;
    QPoint pointer_;
    bool inside_ = false;
    bool recheckPending_ = false;
};

} // namespace elements
