#pragma once

#include "screens/elements/element.h"
#include "screens/elements/picture.h"

#include <QImage>
#include <QSize>

namespace elements {

struct ElementRow;

// Where a picture of `picture` size lands inside a box of `box` size:
// the drawn size and its offset from the box's top-left corner.
struct PicturePlacement {
    QPoint offset;
    QSize size;
};
PicturePlacement placePicture(QSize picture, QSize box, bool stretch, bool proportional,
                              bool center);

class PictureBox : public Element {
public:
    // `pictures` is kept to decode the picture again should the box ever be
    // prepared anew (moved to a screen of another density).
    PictureBox(Window& window, const ElementRow& row, PicturePtr picture, PictureProvider pictures);

    // The game's rules move picture boxes around; each move asks for one
    // repaint of the old and the new area.
    void setLeft(int left);
    void setTop(int top);
    void setPosition(int left, int top);

    const QString& pictureName() const { return pictureName_; }
    bool stretch() const { return stretch_; }
    bool proportional() const { return proportional_; }
    bool center() const { return center_; }
    bool transparent() const { return transparent_; }

    // The drawn size and offset within the box.
    PicturePlacement placement() const;

    void paint(QPainter& painter) const override;

protected:
    // A hidden box keeps no pixels: the title's collage, hidden for the whole
    // round, would hold 2 MB for nothing. Shown again, it is prepared anew.
    void releaseDrawingCaches() override;

private:
    const QImage& preparedImage(qreal devicePixelRatio) const;

    PictureProvider pictures_;
    QString pictureName_;
    PictureFormat pictureFormat_;
    QSize pictureSize_;
    // The decoded original is only needed to prepare the drawn copy; once
    // every box showing it is prepared, nothing holds it and it is freed.
    mutable PicturePtr original_;
    bool stretch_;
    bool proportional_;
    bool center_;
    bool transparent_;
    // Scaled and keyed once per box size and screen density, not on every
    // paint.
    mutable QImage prepared_;
    mutable QSize preparedForBox_;
    mutable qreal preparedForRatio_ = 0;
};

} // namespace elements
