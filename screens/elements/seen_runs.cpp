#include "screens/elements/seen_runs.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace elements {

SeenRuns::SeenRuns(const QImage& picture) {
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    rowStarts_.reserve(static_cast<std::size_t>(picture.height()) + 1);
    for (int y = 0; y < picture.height(); ++y) {
        rowStarts_.push_back(static_cast<int>(runs_.size()));
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int x = 0;
        while (x < picture.width()) {
            const int alpha = qAlpha(row[x]);
            if (alpha == 0) {
                ++x;
                continue;
            }
            const int left = x;
            for (; x < picture.width() && qAlpha(row[x]) == 255; ++x) {
            }
            if (x == left || (x < picture.width() && qAlpha(row[x]) != 0)) {
                // Partly see-through: only a blend draws it right.
                rowStarts_.clear();
                runs_.clear();
                return;
            }
            runs_.push_back({left, x});
        }
    }
    rowStarts_.push_back(static_cast<int>(runs_.size()));
    exact_ = true;
}

void SeenRuns::copy(const QImage& picture, const QRect& part, QImage& target, QPoint at) const {
    // Asked for once: bits() would check on every row whether the pixels
    // are shared.
    uchar* targetBits = target.bits();
    const qsizetype targetLine = target.bytesPerLine();
    const int shift = at.x() - part.left(); // picture column to target column
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(targetBits + (at.y() + y - part.top()) * targetLine);
        const auto first = static_cast<std::size_t>(rowStarts_[static_cast<std::size_t>(y)]);
        const auto last = static_cast<std::size_t>(rowStarts_[static_cast<std::size_t>(y) + 1]);
        for (std::size_t i = first; i < last; ++i) {
            const int left = std::max(runs_[i].left, part.left());
            const int end = std::min(runs_[i].end, part.right() + 1);
            if (left < end)
                std::memcpy(row + left + shift, source + left,
                            static_cast<std::size_t>(end - left) * sizeof(QRgb));
        }
    }
}

QImage* imageToCopyOnto(QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (!painter.isActive() || device == nullptr || device->devType() != QInternal::Image ||
        painter.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    // Qt copies a picture that is being painted on when the picture is
    // copied, so its pixels are its own; were they ever shared, bits() would
    // copy them away from those the painter draws on.
    const bool ownPixels = image->isDetached() && image->devicePixelRatio() == 1 &&
                           (image->format() == QImage::Format_RGB32 ||
                            image->format() == QImage::Format_ARGB32_Premultiplied);
    const bool plain = !painter.hasClipping() &&
                       painter.deviceTransform().type() == QTransform::TxNone &&
                       painter.opacity() == 1.0 &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    return ownPixels && plain ? image : nullptr;
}

} // namespace elements
