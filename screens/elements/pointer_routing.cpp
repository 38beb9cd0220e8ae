#include "screens/elements/pointer_routing.h"

#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <utility>

namespace elements {

void PointerRouter::moved(QPoint position) {
    pointer_ = position;
    inside_ = QRect(QPoint(), window_.logicalSize()).contains(position);
    Element* under = inside_ ? window_.elementAt(position) : nullptr;
    setHovered(under);
    if (under && under->onMouseMove)
        guarded(under->onMouseMove);
}

void PointerRouter::pressed(QPoint position) {
    pressed_ = window_.elementAt(position);
}

void PointerRouter::released(QPoint position) {
    Element* pressed = std::exchange(pressed_, nullptr);
    if (pressed && pressed == window_.elementAt(position) && pressed->onClick)
        guarded(pressed->onClick);
}

void PointerRouter::left() {
    inside_ = false;
    setHovered(nullptr);
}

void PointerRouter::elementsChanged() {
    if (!hovered_ || recheckPending_)
        return;
    recheckPending_ = true;
    QMetaObject::invokeMethod(
        &window_,
        [this] {
            recheckPending_ = false;
            setHovered(inside_ ? window_.elementAt(pointer_) : nullptr);
        },
        Qt::QueuedConnection);
}

void PointerRouter::setHovered(Element* element) {
    if (element == hovered_)
        return;
    Element* left = std::exchange(hovered_, element);
    if (left && left->onMouseLeave)
        guarded(left->onMouseLeave);
}

} // namespace elements
