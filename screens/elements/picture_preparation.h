#pragma once

#include "screens/elements/picture.h"

#include <QTimer>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace elements {

class PictureBox;
class Window;

// Prepares the pictures of windows before they are shown: the first screen's
// at once, the others one picture at a time whenever the event loop has
// nothing else to do, so that the first screen does not wait for them. What
// is left when a window is about to be shown is prepared at once, so no
// window ever shows half its pictures. Each picture is decoded once and
// handed to every box that shows it, unless every such box takes a picture
// the build prepared for it.
//
// A picture that cannot be decoded is met by reportBrokenPicture, once: its
// boxes are marked, draw nothing and are not tried again, and the rest go
// on, unless the provider's owner decides otherwise.
class PicturePreparation {
public:
    // Every visible picture box of `windows`, window by window, grouped by
    // picture so that boxes showing the same one share a single decoding.
    PicturePreparation(std::initializer_list<Window*> windows, PictureProvider pictures);
    // When the pixels of a picture the build made ready enter the program's
    // memory: at the box's first paint, or as soon as the box is prepared.
    // The game screen is shown by a click that may come at any moment, and
    // its kitchen alone is some 730 pages to map.
    enum class ReadyPixels { AtFirstPaint, WhenPrepared };
    // A window made later joins; its pictures come after those already here.
    void add(const Window& window, ReadyPixels readyPixels = ReadyPixels::AtFirstPaint);
    // Where the pictures come from, for windows made later.
    const PictureProvider& pictures() const { return pictures_; }

    void startInIdleTime();
    // Prepares at once what is left of one window. False when a picture of
    // it cannot be decoded, now or before.
    bool finish(const Window& window);
    bool isFinished() const;

private:
    struct Group {
        const Window* window;
        std::vector<PictureBox*> boxes; // all showing one picture
        ReadyPixels readyPixels;
        bool done = false;
    };
    void prepareNextPicture();
    void prepare(Group& group);

    PictureProvider pictures_;
    std::vector<Group> groups_; // in the order first drawn
    QTimer idle_;
};

} // namespace elements
