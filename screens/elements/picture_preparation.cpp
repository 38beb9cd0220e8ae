/*
 * Groups visible picture boxes by window and picture name, then sees to each group once. Groups
 * enter through add(); both the zero-interval timer and finish() end in prepare(), whose done flag
 * keeps the two paths from repeating work. The timer runs only after startInIdleTime() and stops
 * once no group is left undone.
 */
#include "screens/elements/picture_preparation.h"

#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <algorithm>
#include <exception>

namespace elements {

PicturePreparation::PicturePreparation(std::initializer_list<Window*> windows,
                                       PictureProvider pictures)
    : pictures_(std::move(pictures)) {
    for (const Window* window : windows)
        add(*window);
    // A zero interval fires whenever no other event waits: a click on the
    // first screen waits for at most one picture.
    idle_.setInterval(0);
    QObject::connect(&idle_, &QTimer::timeout, &idle_, [this] { prepareNextPicture(); });
}

// Does not start the timer: once that has stopped, a new window's groups wait for
// startInIdleTime() or finish().
void PicturePreparation::add(const Window& window, ReadyPixels readyPixels) {
    for (PictureBox* box : window.pictureBoxes()) {
        if (!box->isVisible())
            continue;
        // Two boxes of one window with the same picture make one group of two; the same picture in
        // another window gets its own group. front() is valid because a group is created with its
        // first box.
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& candidate) {
            return candidate.window == &window &&
                   candidate.boxes.front()->pictureName() == box->pictureName();
        });
        if (group == groups_.end())
            groups_.push_back({&window, {box}, readyPixels});
        else
            group->boxes.push_back(box);
    }
}

bool PicturePreparation::isFinished() const {
    return std::all_of(groups_.begin(), groups_.end(),
                       [](const Group& group) { return group.done; });
}

void PicturePreparation::startInIdleTime() {
    if (!isFinished())
        idle_.start();
}

bool PicturePreparation::finish(const Window& window) {
    bool whole = true;
    for (Group& group : groups_) {
        if (group.window != &window)
            continue;
        prepare(group);
        // prepare() has already run, so one broken picture does not keep the window's later groups
        // from being prepared.
        whole = whole && std::none_of(group.boxes.begin(), group.boxes.end(),
                                      [](const PictureBox* box) { return box->isUndecodable(); });
    }
    if (isFinished())
        idle_.stop();
    return whole;
}

void PicturePreparation::prepareNextPicture() {
    const auto next = std::find_if(groups_.begin(), groups_.end(),
                                   [](const Group& group) { return !group.done; });
    if (next != groups_.end())
        prepare(*next);
    if (isFinished())
        idle_.stop();
}

void PicturePreparation::prepare(Group& group) {
    if (group.done)
        return;
    // Marked first: an error box's own event loop may come back here for
    // the next picture.
    group.done = true;
    // A box the build prepared its picture for takes it as it is.
    std::vector<PictureBox*> waiting;
    for (PictureBox* box : group.boxes) {
        if (box->isPrepared() || box->isUndecodable())
            continue;
        if (!box->prepareReadyMade())
            waiting.push_back(box);
        else if (group.readyPixels == ReadyPixels::WhenPrepared)
            box->bringReadyPixelsIn();
    }
    // With every box already prepared, marked or served ready-made, the provider is not asked to
    // decode at all.
    if (waiting.empty())
        return;
    PicturePtr picture;
    try {
        picture = decodedPicture(pictures_, waiting.front()->pictureName());
    } catch (const std::exception& error) {
        // Marked before the report, so that code run from its event loop already sees these boxes
        // as undecodable.
        for (PictureBox* box : waiting)
            box->markUndecodable();
        reportBrokenPicture(pictures_, QString::fromUtf8(error.what()));
        return;
    }
    for (PictureBox* box : waiting)
        guarded([box, &picture] { box->prepare(*picture); });
}

} // namespace elements
