#include "screens/elements/frame.h"

#include "screens/elements/element_host.h"
#include "screens/elements/rows.h"

#include <QPainter>
#include <algorithm>

namespace elements {

Frame::Frame(ElementHost& host, const ElementRow& row)
    : Element(host, fromUtf8(row.name), QRect(row.left, row.top, row.width, row.height),
              row.visible),
      penColour_(row.penColour), penWidth_(row.penWidth), brushColour_(row.brushColour),
      brushStyle_(row.brushStyle) {}

namespace {

// One period of the hatch as Qt draws it, in premultiplied pixels. Qt fills
// a hatch pattern pixel by pixel from a one-bit pattern, a large part of the
// title's first paint for its big frame (BENCHMARKS.md). The same pattern
// laid as a texture goes through Qt's fast blending, at the same pixels.
// Qt's hatches repeat every 8 device pixels at any density, so the tile is
// 8 x 8 device pixels and is marked with the density to be laid 1:1.
QImage hatchTile(const QColor& colour, qreal ratio) {
    constexpr int period = 8;
    QImage tile(period, period, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter painter(&tile);
        painter.fillRect(tile.rect(), QBrush(colour, Qt::DiagCrossPattern));
    }
    tile.setDevicePixelRatio(ratio);
    return tile;
}

} // namespace

void Frame::prepareToPaint() {
    const qreal ratio = host().drawingRatio();
    if (brushStyle_ == BrushStyle::DiagonalCross &&
        (hatchTile_.isNull() || hatchTile_.devicePixelRatio() != ratio))
        hatchTile_ = hatchTile(brushColour_, ratio);
}

QBrush Frame::brush(qreal ratio) const {
    switch (brushStyle_) {
    case BrushStyle::Solid:
        return QBrush(brushColour_, Qt::SolidPattern);
    case BrushStyle::DiagonalCross:
        // A frame painted without its preparation still shows its hatch.
        return QBrush(hatchTile_.devicePixelRatio() == ratio && !hatchTile_.isNull()
                          ? hatchTile_
                          : hatchTile(brushColour_, ratio));
    case BrushStyle::Clear:
        break;
    }
    return Qt::NoBrush;
}

// The pen is laid as four bands inside the box and the brush fills what
// they leave, all as rectangles: filled rectangles land on whole pixels at
// any device pixel ratio, where a wide pen stroked along an outline is
// rounded differently on a dense screen and misses an edge there.
void Frame::paint(QPainter& painter) const {
    if (width() <= 0 || height() <= 0)
        return;
    const QRect box = rect();
    const int pen = std::min({penWidth_, (width() + 1) / 2, (height() + 1) / 2});
    const QRect inside = box.adjusted(pen, pen, -pen, -pen);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    // The hatch lattice belongs to the window, not to the frame: the painter
    // works in client coordinates, so its origin is the window's.
    painter.setBrushOrigin(0, 0);
    const QBrush brush = this->brush(host().drawingRatio());
    if (brush.style() != Qt::NoBrush && inside.isValid())
        painter.fillRect(inside, brush);
    if (pen > 0) {
        painter.fillRect(QRect(box.left(), box.top(), box.width(), pen), penColour_);
        painter.fillRect(QRect(box.left(), box.bottom() - pen + 1, box.width(), pen), penColour_);
        painter.fillRect(QRect(box.left(), box.top() + pen, pen, box.height() - 2 * pen),
                         penColour_);
        painter.fillRect(QRect(box.right() - pen + 1, box.top() + pen, pen, box.height() - 2 * pen),
                         penColour_);
    }
    painter.restore();
}

} // namespace elements
