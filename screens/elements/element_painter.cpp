#include "screens/elements/element_painter.h"

#include "screens/elements/paint_bands.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace elements {

namespace {

// An element to be drawn, with its place.
struct Placed {
    const Element* element;
    QRect rect;
};

// QRect::intersects for rectangles known not to be empty, where the compiler
// sees it: it runs for every element and every repainted rectangle.
bool overlap(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

} // namespace

ElementPainter::ElementPainter(const Elements& drawn, DrawingScale scale, QColor fill)
    : drawn_(drawn), scale_(scale), fill_(fill) {}

void ElementPainter::paint(QPainter& painter, const QRegion& region) const {
    if (region.isEmpty())
        return;
    // Painting only reads what an element made ready for it: a picture box
    // shown again, or on a screen of another density, prepares its picture
    // here, before the first band.
    const QRect logicalBounds = scale_.logicalCover(region.boundingRect());
    for (const auto& element : drawn_)
        if (element->isVisible() && !element->rect().isEmpty() &&
            overlap(element->rect(), logicalBounds))
            element->prepareToPaint();
    // Asked once: a widget finds its density through its screen.
    const qreal ratio = painter.device()->devicePixelRatioF();
    QRegion rest = region;
    // Under an opaque picture (the game's kitchen covers its window, the
    // title's collage most of its hatched frame) neither the fill nor the
    // elements beneath would be seen: there painting starts with the
    // picture. Only where logical pixels land on whole device pixels, so
    // that the picture covers exactly what it is said to.
    if (!scale_.isScaled() && ratio == std::floor(ratio)) {
        for (auto element = drawn_.end(); element != drawn_.begin();) {
            --element;
            const QRect opaque = (*element)->opaqueArea();
            if (opaque.isEmpty() || !rest.intersects(opaque))
                continue;
            // The kitchen holds every tick's region whole: no region to cut.
            if (opaque.contains(rest.boundingRect())) {
                paintAreas(painter, rest, element, Beneath::Covered);
                rest = QRegion();
                break;
            }
            paintAreas(painter, rest.intersected(opaque), element, Beneath::Covered);
            rest -= opaque;
        }
    }
    paintAreas(painter, rest, drawn_.begin(), Beneath::Fill);
    painter.resetTransform();
    painter.setClipping(false);
}

// Paints `region` from the element `first` on up, on the window's fill unless
// `first` covers the region: the kitchen is the game window's lowest element,
// and a fill under it would be painted over on every tick.
void ElementPainter::paintAreas(QPainter& painter, const QRegion& region, ElementIterator first,
                                Beneath beneath) const {
    // The elements that may be drawn, with their places, gathered once for
    // all rectangles: a tick's region has about ten of them.
    std::vector<Placed> shown;
    shown.reserve(static_cast<std::size_t>(drawn_.end() - first));
    for (auto element = first; element != drawn_.end(); ++element)
        if ((*element)->isVisible() && !(*element)->rect().isEmpty())
            shown.push_back({element->get(), (*element)->rect()});
    // One rectangle of the repainted region at a time, under a clip of that
    // rectangle alone: under a clip of many rectangles (the goods scattered
    // over the kitchen) Qt draws a picture through its general path, the
    // kitchen as a whole on every tick, where under one rectangle it copies
    // just the rows and columns inside it.
    for (const QRect& area : joinedBands(region)) {
        if (scale_.isScaled())
            painter.resetTransform();
        painter.setClipRect(area);
        if (beneath == Beneath::Fill)
            painter.fillRect(area, fill_);
        // A scaled window is drawn in logical pixels through the painter.
        if (scale_.isScaled())
            painter.scale(scale_.factor(), scale_.factor());
        const QRect logicalArea = scale_.logicalCover(area);
        for (const Placed& placed : shown)
            if (overlap(placed.rect, logicalArea))
                placed.element->paint(painter);
    }
}

void RepaintRequests::request(const QRect& oldArea, const QRect& newArea) {
    // A falling good's old and new places make one rectangle, which Qt adds
    // to the pending repaint for less than a region of two.
    const QRect both = unitedRectangle(oldArea, newArea);
    if (openBatches_ > 0) {
        if (both.isEmpty())
            batched_.insert(batched_.end(), {oldArea, newArea});
        else
            batched_.push_back(both);
    } else if (!both.isEmpty()) {
        window_.update(both);
    } else {
        window_.update(QRegion(oldArea).united(newArea));
    }
}

void RepaintRequests::closeBatch() {
    if (--openBatches_ > 0 || batched_.empty())
        return;
    window_.update(unionOf(batched_));
    batched_.clear();
}

} // namespace elements
