#pragma once

#include <QRect>
#include <QRegion>
#include <span>
#include <vector>

namespace elements {

// The region's rectangles, with vertically touching ones of the same span
// joined again. A region cuts every moved box into bands at the top and
// bottom edges of all the others, and painting costs a pass over the
// elements for each rectangle.
std::vector<QRect> joinedBands(const QRegion& region);

// The area of both rectangles when it is one rectangle itself: one holds
// the other, or they share two opposite edges and overlap or touch between
// them, as a box moved by less than its size along one axis. Empty where
// the two make no single rectangle.
QRect unitedRectangle(const QRect& a, const QRect& b);

// The union of the rectangles, built in one pass: the same region Qt makes by
// adding them one by one, which merges each into all the others before it.
QRegion unionOf(std::span<const QRect> rectangles);

} // namespace elements
