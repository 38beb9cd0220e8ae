#include "screens/elements/element.h"

#include "screens/elements/window.h"

#include <utility>

namespace elements {

Element::Element(Window& window, QString name, QRect rect, bool visible)
    : window_(window), name_(std::move(name)), rect_(rect), visible_(visible) {}

void Element::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (!visible_)
        releaseDrawingCaches();
    window_.elementChanged(rect_, rect_);
    window_.elementVisibilityChanged(*this);
}

void Element::setRect(const QRect& rect) {
    if (rect == rect_)
        return;
    const QRect old = rect_;
    rect_ = rect;
    if (visible_)
        window_.elementChanged(old, rect_);
    window_.elementVisibilityChanged(*this);
}

} // namespace elements
