/*
 * Changes an element's visibility or rectangle and tells the host what to repaint and that the
 * pointer may now be over another element. Calls that change nothing return early.
 */
#include "screens/elements/element.h"

#include "screens/elements/element_host.h"

#include <utility>

namespace elements {

Element::Element(ElementHost& host, QString name, QRect rect, bool visible)
    : host_(host), name_(std::move(name)), rect_(rect), visible_(visible) {}

void Element::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (!visible_)
        releaseDrawingCaches();
    host_.repaintAreas(rect_, rect_);
    host_.hitAreasChanged();
}

void Element::setRect(const QRect& rect) {
    if (rect == rect_)
        return;
    // Taken before rect_ changes, because drawnArea() is by default the current rectangle.
    const QRect oldDrawn = drawnArea();
    rect_ = rect;
    if (visible_)
        host_.repaintAreas(oldDrawn, drawnArea());
    host_.hitAreasChanged();
}

} // namespace elements
