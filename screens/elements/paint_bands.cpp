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

QRect unitedRectangle(const QRect& a, const QRect& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty() || a.contains(b))
        return a;
    if (b.contains(a))
        return b;
    const bool sameColumns = a.left() == b.left() && a.right() == b.right();
    const bool sameRows = a.top() == b.top() && a.bottom() == b.bottom();
    const bool meetVertically = a.top() <= b.bottom() + 1 && b.top() <= a.bottom() + 1;
    const bool meetHorizontally = a.left() <= b.right() + 1 && b.left() <= a.right() + 1;
    if ((sameColumns && meetVertically) || (sameRows && meetHorizontally))
        return a.united(b);
    return {};
}

} // namespace elements
