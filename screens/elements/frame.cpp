#include "screens/elements/frame.h"

#include "screens/elements/window.h"

#include <QPainter>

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

void Frame::paint(QPainter& painter) const {
    if (width() <= 0 || height() <= 0)
        return;
    const int pen = penWidth_;
    // Qt centres a pen of width p on the outline and inks (p - 1) / 2 more
    // pixels outside it, plus one for the right and bottom edges; this
    // outline puts the pen's outermost pixels exactly on the box's edges.
    // Mitred corners: Qt's round joins at this size cut the corners unevenly
    // and push part of the bottom edge a pixel out of place.
    const QRect outline(left() + pen / 2, top() + pen / 2, width() - pen, height() - pen);
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (pen > 0)
        painter.setPen(QPen(penColour_, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(brushFor(brushStyle_, brushColour_));
    // The hatch lattice belongs to the window, not to the frame: the painter
    // works in client coordinates, so its origin is the window's.
    painter.setBrushOrigin(0, 0);
    painter.drawRect(outline);
    painter.restore();
}

} // namespace elements
