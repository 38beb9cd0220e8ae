/*
 * Works out how far a window must shrink to suit a screen and converts between its logical pixels
 * and its drawn ones. placementScale() yields the factor a DrawingScale can be built from; at
 * factor 1 integer sizes and rectangles pass through unchanged. Rectangles round outward, so
 * partly covered pixels count as covered.
 */
#include "screens/elements/screen_fit.h"

#include <QtMath>
#include <algorithm>

namespace elements {

QSize DrawingScale::toWindow(QSize logical, QSize bounds) const {
    if (!isScaled())
        return logical;
    // The side that sets the factor comes out as the screen's exactly; a
    // hair of slack keeps rounding errors from taking a pixel off it.
    const auto scaled = [this](int side) { return qFloor(side * factor_ + 1e-6); };
    return {std::min(scaled(logical.width()), bounds.width()),
            std::min(scaled(logical.height()), bounds.height())};
}

QRect DrawingScale::toWindow(const QRect& logical) const {
    if (!isScaled())
        return logical;
    const QRectF scaled(logical.x() * factor_, logical.y() * factor_, logical.width() * factor_,
                        logical.height() * factor_);
    return scaled.toAlignedRect();
}

QPoint DrawingScale::toLogical(QPointF window) const {
    if (!isScaled())
        return window.toPoint();
    // Rounds down, so at factor 0.5 window x 3.5 is logical 7, and negative positions stay
    // negative.
    return {qFloor(window.x() / factor_), qFloor(window.y() / factor_)};
}

QRect DrawingScale::logicalCover(const QRect& window) const {
    if (!isScaled())
        return window;
    const QRectF logical(window.x() / factor_, window.y() / factor_, window.width() / factor_,
                         window.height() / factor_);
    return logical.toAlignedRect();
}

QPoint centredPosition(QSize screen, QSize window) {
    return {std::max(0, (screen.width() - window.width()) / 2),
            std::max(0, (screen.height() - window.height()) / 2)};
}

qreal fittingScale(QSize screen, QSize window) {
    // Empty sizes leave early, which also keeps the divisions below from dividing by zero.
    if (screen.isEmpty() || window.isEmpty() ||
        (window.width() <= screen.width() && window.height() <= screen.height()))
        return 1;
    return std::min(qreal(screen.width()) / window.width(),
                    qreal(screen.height()) / window.height());
}

qreal placementScale(QSize screen, QSize window, const QRect& keep) {
    // On an 800x600 screen a 1000x600 window sits at x 0: a kept area ending by column 799 gives
    // 1, a wider one 0.8.
    const QRect placed = keep.translated(centredPosition(screen, window));
    if (QRect(QPoint(0, 0), screen).contains(placed))
        return 1;
    return fittingScale(screen, window);
}

} // namespace elements
