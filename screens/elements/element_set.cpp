/*
 * Turns a window's layout rows into live objects and finds them again by name or by point. The
 * constructor works in a fixed order: the element rows, then the tab order of the buttons they
 * gave, then the timers. One list owns the drawn elements; its order is the paint order, bottom
 * first, and hit testing walks it backwards. The picture box and kept-on-screen lists only point
 * into it, so an element must not leave that list while they are in use.
 */
#include "screens/elements/element_set.h"

#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <type_traits>

namespace elements {

ElementSet::ElementSet(ElementHost& host, QWidget& window, std::span<const ElementRow> elements,
                       std::span<const TimerRow> timers, const PictureProvider& pictures) {
    for (const ElementRow& element : elements)
        add(host, window, element, pictures);
    orderButtons();
    for (const TimerRow& timer : timers)
        timers_.push_back(std::make_unique<Timer>(window, timer));
}

void ElementSet::add(ElementHost& host, QWidget& window, const ElementRow& row,
                     const PictureProvider& pictures) {
    switch (row.kind) {
    case Kind::PictureBox: {
        // Tested before either is used, so that the error can name the row that needed them.
        if (!pictures.header || !pictures.decoded)
            throw std::invalid_argument("No picture provider for the picture box \"" +
                                        std::string(row.name) + "\"");
        auto box = std::make_unique<PictureBox>(host, row, pictures.header(row.picture), pictures);
        // Noted before the move empties `box`; the object keeps its heap address, so the pointer
        // stays good while drawn_ grows.
        pictureBoxes_.push_back(box.get());
        drawn_.push_back(std::move(box));
        break;
    }
    case Kind::Label:
        drawn_.push_back(std::make_unique<Label>(host, row));
        break;
    case Kind::Frame:
        drawn_.push_back(std::make_unique<Frame>(host, row));
        break;
    case Kind::KeyButton:
        if (row.keepOnScreen)
            throw std::invalid_argument("The key button \"" + std::string(row.name) +
                                        "\" cannot be kept on the screen: only drawn elements can");
        buttons_.push_back(std::make_unique<KeyButton>(window, row));
        return;
    }
    // Each case that breaks out of the switch has just appended to drawn_, so back() is this row's
    // element.
    if (row.keepOnScreen)
        keptOnScreen_.push_back(drawn_.back().get());
}

void ElementSet::orderButtons() {
    std::vector<const KeyButton*> order;
    order.reserve(buttons_.size());
    for (const auto& button : buttons_)
        order.push_back(button.get());
    // Stable, so buttons with equal tab orders keep their row order: rows with 2, 1, 1 come out as
    // second, third, first.
    std::stable_sort(order.begin(), order.end(), [](const KeyButton* a, const KeyButton* b) {
        return a->tabOrder() < b->tabOrder();
    });
    // Linked pairwise from the front, since each call puts its second widget right after its
    // first.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(&order[i - 1]->widget(), &order[i]->widget());
    if (!order.empty())
        order.front()->widget().setFocus(Qt::TabFocusReason);
}

Element* ElementSet::elementAt(QPoint position) const {
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
        if ((*it)->isVisible() && (*it)->rect().contains(position))
            return it->get();
    return nullptr;
}

QRect ElementSet::keptOnScreen(const QRect& window) const {
    if (keptOnScreen_.empty())
        return window;
    // Starts null, which a union ignores: the result is not stretched to the window's origin.
    QRect keep;
    for (const Element* element : keptOnScreen_)
        keep |= element->rect();
    // What lies outside the window is never seen anyway.
    return keep & window;
}

template <typename Wanted>
Wanted& ElementSet::find(std::string_view name, const QString& caption,
                         const char* kindName) const {
    const QString wanted = fromUtf8(name);
    if constexpr (std::is_same_v<Wanted, KeyButton>) {
        for (const auto& button : buttons_)
            if (button->name() == wanted)
                return *button;
    } else if constexpr (std::is_same_v<Wanted, Timer>) {
        for (const auto& timer : timers_)
            if (timer->name() == wanted)
                return *timer;
    } else {
        // A matching name of another kind does not end the search, so a label and a frame may
        // share a name and each still be found.
        for (const auto& element : drawn_)
            if (element->name() == wanted)
                if (auto* found = dynamic_cast<Wanted*>(element.get()))
                    return *found;
    }
    throw ElementNotFound("The window \"" + caption.toStdString() + "\" has no " + kindName +
                          " named \"" + std::string(name) + "\"");
}

PictureBox& ElementSet::pictureBox(std::string_view name, const QString& caption) const {
    return find<PictureBox>(name, caption, "picture box");
}
Label& ElementSet::label(std::string_view name, const QString& caption) const {
    return find<Label>(name, caption, "label");
}
Frame& ElementSet::frame(std::string_view name, const QString& caption) const {
    return find<Frame>(name, caption, "frame");
}
KeyButton& ElementSet::button(std::string_view name, const QString& caption) const {
    return find<KeyButton>(name, caption, "key button");
}
Timer& ElementSet::timer(std::string_view name, const QString& caption) const {
    return find<Timer>(name, caption, "timer");
}

} // namespace elements
