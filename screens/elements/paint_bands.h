#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

namespace elements {

// The region's rectangles, with vertically touching ones of the same span
// joined again. A region cuts every moved box into bands at the top and
// bottom edges of all the others, and painting costs a pass over the
// elements for each rectangle.
std::vector<QRect> joinedBands(const QRegion& region);

} // namespace elements
