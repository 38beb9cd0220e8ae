#pragma once

#include <QPoint>

namespace elements {

class Element;
class Window;

// Which element of a window gets the mouse. Moves go to the topmost visible
// element under the pointer, a click to the element both pressed and released
// on, and a leave is reported once the element under the pointer changes for
// any reason: the pointer moved, the element was hidden, moved or covered, or
// the pointer left the window.
class PointerRouter {
public:
    explicit PointerRouter(Window& window) : window_(window) {}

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

    Window& window_;
    Element* hovered_ = nullptr;
    Element* pressed_ = nullptr;
    QPoint pointer_;
    bool inside_ = false;
    bool recheckPending_ = false;
};

} // namespace elements
