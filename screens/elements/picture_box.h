#pragma once

#include "screens/elements/element.h"
#include "screens/elements/picture.h"
#include "screens/elements/seen_runs.h"

#include <QImage>
#include <QSize>
#include <optional>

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

// The device pixels a picture drawn at `drawn` logical pixels covers at
// `ratio` device pixels per logical pixel.
QSize devicePixels(QSize drawn, qreal ratio);

// What a box draws of a decoded picture: scaled by the nearest pixel to
// `device` pixels, its key colour (keyed bitmaps: the bottom-left pixel's)
// cleared to see-through, in the window's own pixel format. The same at run
// time and when the program is built (tools/ready-pictures).
QImage preparedPicture(const Picture& decoded, QSize device, bool keyed);

// The smallest rectangle holding every pixel of `image` that is not wholly
// see-through: the whole image where it has no alpha channel, empty where
// nothing of it shows. In the image's own pixels.
QRect seenPart(const QImage& image);

class PictureBox : public Element {
public:
    // Only the picture's header is read here; the pixels are decoded through
    // `pictures` when the box is first prepared, and again should it ever be
    // prepared anew (shown again, or moved to a screen of another density).
    PictureBox(ElementHost& host, const ElementRow& row, PictureHeader picture,
               PictureProvider pictures);

    // Scales and keys the decoded picture for the density the host draws at,
    // so that painting only copies pixels. Painting prepares a box that is
    // not prepared yet, decoding the picture itself; PicturePreparation does
    // it ahead, one decoding for every box that shows a picture.
    void prepare(const Picture& decoded);
    // Takes the picture ready-made where the program has one for this box at
    // the host's density: nothing is decoded then. False where it has none.
    bool prepareReadyMade();
    // Maps the pixels of a picture taken ready-made into the program's memory
    // now rather than at its first paint.
    void bringReadyPixelsIn() const;
    bool isPrepared() const;
    // The picture cannot be decoded: the box draws nothing and is not tried
    // again.
    void markUndecodable() { undecodable_ = true; }
    bool isUndecodable() const { return undecodable_; }

    // The game's rules move picture boxes around; each move asks for one
    // repaint of the old and the new area.
    void setLeft(int left);
    void setTop(int top);
    void setPosition(int left, int top);

    const QString& pictureName() const { return pictureName_; }
    bool transparent() const { return transparent_; }
    // Drawn with its key colour see-through: a transparent box's bitmap.
    bool isKeyed() const;

    // The drawn size and offset within the box.
    PicturePlacement placement() const;

    void paint(QPainter& painter) const override;
    bool paintWithin(QPainter& painter, const QRect& area) const override;
    // Where an opaque picture, prepared, is drawn.
    QRect opaqueArea() const override;
    // A picture drawn pixel for pixel changes only its pixels that are not
    // see-through: a falling good's keyed margins are not repainted.
    QRect drawnArea() const override;

    // A hidden box keeps no pixels: the title's collage, hidden for the whole
    // round, would hold 2 MB for nothing. Shown again, it is prepared anew.
    void releaseDrawingCaches() override;

private:
    bool drawsAnything() const;
    // Where the picture lands, in client coordinates; it may reach past the
    // box, which clips it.
    QRect pictureArea() const;
    // Where the prepared picture lands when it is drawn pixel for pixel at
    // density 1, every picture pixel on one window pixel; nothing where it is
    // prepared for another density or box, or drawn at another size.
    std::optional<QRect> pixelForPixelArea() const;
    bool isPreparedFor(qreal devicePixelRatio) const;
    // The runs of the prepared picture, found on first use, where copying
    // them draws what Qt's blend would; nothing otherwise.
    const SeenRuns* exactSeenRuns() const;
    // Prepares the box from its own decoding where it is not prepared yet.
    // Throws PictureError when the picture cannot be decoded.
    const QImage& preparedImage(qreal devicePixelRatio) const;
    bool prepareReadyMadeFor(qreal devicePixelRatio) const;
    void prepareFrom(const Picture& decoded, qreal devicePixelRatio) const;
    void keep(QImage image, qreal devicePixelRatio, bool readyMade) const;

    PictureProvider pictures_;
    QString pictureName_;
    PictureFormat pictureFormat_;
    QSize pictureSize_;
    bool stretch_;
    bool proportional_;
    bool center_;
    bool transparent_;
    // Scaled and keyed once per box size and screen density, not on every
    // paint.
    mutable QImage prepared_;
    mutable QSize preparedForBox_;
    mutable qreal preparedForRatio_ = 0;
    mutable bool readyMade_ = false; // prepared_ lies in the program's data
    mutable bool undecodable_ = false;
    // seenPart of prepared_, found when the box first moves: boxes that
    // never move never read their pixels for it.
    mutable std::optional<QRect> seenPart_;
    // The runs of prepared_ that show, found when the box is first painted
    // onto a window's own pixels.
    mutable std::optional<SeenRuns> seenRuns_;
};

} // namespace elements
