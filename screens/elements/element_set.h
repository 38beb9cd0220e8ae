#pragma once

#include "screens/elements/element.h"
#include "screens/elements/frame.h"
#include "screens/elements/key_button.h"
#include "screens/elements/label.h"
#include "screens/elements/picture.h"
#include "screens/elements/picture_box.h"
#include "screens/elements/rows.h"
#include "screens/elements/timer.h"

#include <QRect>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace elements {

class ElementHost;

// A lookup by a name the window does not have, or of the wrong kind.
class ElementNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The elements of one window, built from its layout rows: the drawn ones in
// drawing order, the key buttons in their tab order, and the timers, which
// start ticking at once when enabled.
class ElementSet {
public:
    ElementSet(ElementHost& host, QWidget& window, std::span<const ElementRow> elements,
               std::span<const TimerRow> timers, const PictureProvider& pictures);

    // By the names of their rows, for resolving a screen's named members once
    // when it is built. Throws ElementNotFound naming the window (`caption`),
    // the element and its kind.
    PictureBox& pictureBox(std::string_view name, const QString& caption) const;
    Label& label(std::string_view name, const QString& caption) const;
    Frame& frame(std::string_view name, const QString& caption) const;
    KeyButton& button(std::string_view name, const QString& caption) const;
    Timer& timer(std::string_view name, const QString& caption) const;

    const std::vector<std::unique_ptr<Element>>& drawn() const { return drawn_; }
    const std::vector<PictureBox*>& pictureBoxes() const { return pictureBoxes_; }
    const std::vector<std::unique_ptr<KeyButton>>& buttons() const { return buttons_; }

    // The topmost visible drawn element whose box contains a logical point.
    Element* elementAt(QPoint position) const;
    // The area the player needs on the screen: the elements marked
    // keepOnScreen, or all of `window` where none are.
    QRect keptOnScreen(const QRect& window) const;

private:
    void add(ElementHost& host, QWidget& window, const ElementRow& row,
             const PictureProvider& pictures);
    void orderButtons();
    template <typename Wanted>
    Wanted& find(std::string_view name, const QString& caption, const char* kindName) const;

    std::vector<std::unique_ptr<Element>> drawn_; // drawing order
    std::vector<PictureBox*> pictureBoxes_;
    std::vector<const Element*> keptOnScreen_;
    std::vector<std::unique_ptr<KeyButton>> buttons_;
    std::vector<std::unique_ptr<Timer>> timers_;
};

} // namespace elements
