#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

class QPainter;

namespace elements {

// The runs of a picture's pixels that show, row by row. Where every pixel is
// either wholly see-through or wholly opaque, as in a keyed bitmap, Qt's
// blend of the picture leaves each opaque pixel as it is and each
// see-through one untouched: copying the runs draws the same pixels, without
// a blend of every pixel the falling goods cover on every tick.
class SeenRuns {
public:
    // The runs of `picture`, premultiplied ARGB. None are kept where a pixel
    // is partly see-through or the picture is in another format: only a
    // blend draws those right.
    explicit SeenRuns(const QImage& picture);
    // Whether copy() draws what Qt's blend of the picture would.
    bool exact() const { return exact_; }

    // Copies the runs inside `part` (the picture's pixels) onto `target`,
    // the part's top-left corner at `at`. `picture` is the one the runs were
    // found in; the part, placed at `at`, lies inside the target.
    void copy(const QImage& picture, const QRect& part, QImage& target, QPoint at) const;

private:
    struct Run {
        int left;
        int end; // one past the last
    };
    bool exact_ = false;
    std::vector<int> rowStarts_; // row y's runs are [rowStarts_[y], rowStarts_[y + 1])
    std::vector<Run> runs_;
};

// The picture a painter draws on, where a picture's pixels may be copied
// straight into it: a raster picture of 32-bit pixels at density 1, owned by
// the painter alone, under no clip, transform, opacity or composition but
// the plain one. Nothing where Qt's painter must draw, as it alone knows how.
QImage* imageToCopyOnto(QPainter& painter);

} // namespace elements
