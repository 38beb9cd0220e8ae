#include "screens/elements/paint_bands.h"

#include <algorithm>

namespace elements {

std::vector<QRect> joinedBands(const QRegion& region) {
    std::vector<QRect> joined;
    for (const QRect& rect : region) {
        const auto above = std::find_if(joined.rbegin(), joined.rend(), [&](const QRect& r) {
            return r.left() == rect.left() && r.right() == rect.right() &&
                   r.bottom() + 1 == rect.top();
        });
        if (above != joined.rend())
            above->setBottom(rect.bottom());
        else
            joined.push_back(rect);
    }
    return joined;
}

} // namespace elements
