#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace elements {

// Shows a screen's key handler every key press of its window and of the
// window's buttons (auto-repeats, Enter, Space, Tab, arrows, letters with any
// modifier) before Qt's own handling, whichever of them has the focus.
// A QObject to filter events, and for nothing else: it has no signals.
class KeyRouter : public QObject {
public:
    explicit KeyRouter(QWidget& window);

    // The window's buttons pass on the keys they do not take.
    void watchButton(QWidget& button);

    // Returns true when it has consumed the key. While one is set, the
    // buttons' mnemonic shortcuts are off: the screen decides about every key.
    std::function<bool(QKeyEvent& event)> handler;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QObject* watched, QKeyEvent& event);

    QWidget& window_;
    // A key a button does not take goes on to the window, through this filter
    // again; the handler must see it only once.
    const QKeyEvent* passedToWindow_ = nullptr;
};

} // namespace elements
