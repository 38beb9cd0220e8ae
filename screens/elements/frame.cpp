#include "screens/elements/frame.h"

#include "screens/elements/window.h"

#include <QPainter>
#include <algorithm>

namespace elements {

Frame::Frame(Window& window, const ElementRow& row)
    : Element(window, QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())),
              QRect(row.left, row.top, row.width, row.height), row.visible),
      penColour_(row.penColour), penWidth_(row.penWidth), brushColour_(row.brushColour),
      brushStyle_(row.brushStyle) {}

namespace {

QBrush brushFor(BrushStyle style, const QColor& colour) {
    switch (style) {
    case BrushStyle::Solid:
        return QBrush(colour, Qt::SolidPattern);
    case BrushStyle::DiagonalCross:
        return QBrush(colour, Qt::DiagCrossPattern);
    case BrushStyle::Clear:
        break;
    }
    return Qt::NoBrush;
}

} // namespace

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
    const QBrush brush = brushFor(brushStyle_, brushColour_);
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
