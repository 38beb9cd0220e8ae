#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace elements {

struct ElementRow;

// A real, focusable push button child widget, above all drawn elements.
// Which keys click it is the screen's business: Qt's own shortcuts click
// late and merge quick presses, so the screen sees the keys first (see
// Window::setKeyHandler and KeyRouter) and calls click() itself.
class KeyButton {
public:
    // A child of `window`, where the row places it.
    KeyButton(QWidget& window, const ElementRow& row);
    KeyButton(const KeyButton&) = delete;
    KeyButton& operator=(const KeyButton&) = delete;

    const QString& name() const { return name_; }
    int tabOrder() const { return tabOrder_; }
    QPushButton& widget() const { return *button_; }
    // Where the layout puts it, in the window's logical pixels.
    QRect logicalRect() const { return logicalRect_; }

    std::function<void()> onClick;
    // Runs the click handler now (errors go to the error box).
    void click();

    bool hasFocus() const;
    void setFocus();

private:
    QString name_;
    QRect logicalRect_;
    int tabOrder_;
    QPushButton* button_; // owned by the window
};

} // namespace elements
