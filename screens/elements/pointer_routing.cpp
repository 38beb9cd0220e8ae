/*
 * Turns pointer positions into element callbacks, looking the element up afresh for each event.
 * Moves, leaves and queued rechecks all change the hover through setHovered(), while a press and
 * its release are tied together by pressed_.
 */
#include "screens/elements/pointer_routing.h"

#include "screens/elements/element_set.h"
#include "screens/elements/errors.h"

#include <utility>

namespace elements {

void PointerRouter::moved(QPoint position) {
    pointer_ = position;
    inside_ = area_.contains(position);
    Element* under = inside_ ? elements_.elementAt(position) : nullptr;
    setHovered(under);
    if (under && under->onMouseMove)
        guarded(under->onMouseMove);
}

void PointerRouter::pressed(QPoint position) {
    pressed_ = elements_.elementAt(position);
}

void PointerRouter::released(QPoint position) {
    // Cleared before the callback runs, so one press gives at most one click.
    Element* pressed = std::exchange(pressed_, nullptr);
    if (pressed && pressed == elements_.elementAt(position) && pressed->onClick)
        guarded(pressed->onClick);
}

void PointerRouter::left() {
    inside_ = false;
    setHovered(nullptr);
}

void PointerRouter::elementsChanged() {
    if (!hovered_ || recheckPending_)
        return;
    // Several changes within one event share a single queued check, made at the last known pointer
    // position.
    recheckPending_ = true;
    QMetaObject::invokeMethod(
        &window_,
        [this] {
            recheckPending_ = false;
            setHovered(inside_ ? elements_.elementAt(pointer_) : nullptr);
        },
        Qt::QueuedConnection);
}

void PointerRouter::setHovered(Element* element) {
    if (element == hovered_)
        return;
    // hovered_ is updated first, so a leave callback that comes back here sees the new element.
    Element* left = std::exchange(hovered_, element);
    if (left && left->onMouseLeave)
        guarded(left->onMouseLeave);
}

} // namespace elements
