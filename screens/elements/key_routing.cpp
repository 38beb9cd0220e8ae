/*
 * Filters the key events of one window and its buttons, offering each press to a replaceable
 * handler before the watched widget gets it. A press the handler declines at a button is
 * remembered by address, so that the same event, propagated to the window, is not offered twice.
 */
#include "screens/elements/key_routing.h"

#include "screens/elements/errors.h"

#include <QKeyEvent>
#include <QWidget>

namespace elements {

KeyRouter::KeyRouter(QWidget& window) : window_(window) {
    window.installEventFilter(this);
}

void KeyRouter::watchButton(QWidget& button) {
    button.installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taking the override keeps Qt's shortcuts from swallowing the key,
        // so the handler sees it as a key press.
        if (handler) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        return keyPressed(watched, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        // A button that takes the press itself leaves the address behind; a later event could
        // occupy the same memory and be mistaken for it.
        passedToWindow_ = nullptr;
        return false;
    default:
        return false;
    }
}

bool KeyRouter::keyPressed(QObject* watched, QKeyEvent& event) {
    if (!handler)
        return false;
    const bool atButton = watched != &window_;
    if (!atButton && &event == passedToWindow_) {
        passedToWindow_ = nullptr;
        return false;
    }
    bool consumed = false;
    guarded([&] { consumed = handler(event); });
    if (consumed) {
        event.accept();
        return true;
    }
    // Set after the handler declined, and compared only as an address, never dereferenced.
    if (atButton)
        passedToWindow_ = &event;
    return false;
}

} // namespace elements
