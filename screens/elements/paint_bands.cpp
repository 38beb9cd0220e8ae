#include "screens/elements/paint_bands.h"

#include <algorithm>
#include <utility>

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

namespace {

using Span = std::pair<int, int>; // left and right, both inside

// Sorts the spans and merges those that overlap or touch.
void mergeSpans(std::vector<Span>& spans) {
    std::sort(spans.begin(), spans.end());
    std::size_t kept = 0;
    for (const Span& span : spans) {
        if (kept > 0 && span.first <= spans[kept - 1].second + 1)
            spans[kept - 1].second = std::max(spans[kept - 1].second, span.second);
        else
            spans[kept++] = span;
    }
    spans.resize(kept);
}

} // namespace

// Qt's form of a region: bands of rows, top to bottom, each a row of
// rectangles of the band's height, left to right, none touching; and no band
// the same as the one right above it. A sweep down the rows, with the
// rectangles that cover the current band at hand.
QRegion unionOf(std::span<const QRect> rectangles) {
    // Room for the most each can hold, taken at once: growing them one
    // rectangle at a time cost more than the sweep itself.
    const std::size_t count = rectangles.size();
    std::vector<QRect> byTop;
    byTop.reserve(count);
    std::vector<int> edges;
    edges.reserve(2 * count);
    for (const QRect& rect : rectangles) {
        if (rect.isEmpty())
            continue;
        byTop.push_back(rect);
        edges.push_back(rect.top());
        edges.push_back(rect.bottom() + 1);
    }
    std::sort(byTop.begin(), byTop.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<QRect> bands;
    std::vector<QRect> covering;
    covering.reserve(count);
    std::vector<Span> spans;
    spans.reserve(count);
    std::vector<Span> above;
    above.reserve(count);
    std::size_t aboveStart = 0;
    auto next = byTop.begin();
    for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const int top = edges[edge];
        const int bottom = edges[edge + 1] - 1;
        // Every top and every bottom is an edge: a rectangle at hand covers
        // the whole band.
        std::erase_if(covering, [top](const QRect& rect) { return rect.bottom() < top; });
        for (; next != byTop.end() && next->top() == top; ++next)
            covering.push_back(*next);
        spans.clear();
        for (const QRect& rect : covering)
            spans.emplace_back(rect.left(), rect.right());
        mergeSpans(spans);
        if (!spans.empty() && spans == above && bands.back().bottom() + 1 == top) {
            for (std::size_t i = aboveStart; i < bands.size(); ++i)
                bands[i].setBottom(bottom);
            continue;
        }
        aboveStart = bands.size();
        for (const Span& span : spans)
            bands.emplace_back(QPoint(span.first, top), QPoint(span.second, bottom));
        std::swap(above, spans);
    }
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

} // namespace elements
