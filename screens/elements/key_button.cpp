/*
 * Builds a push button from a layout row and runs one handler for both Qt's clicks and direct
 * click() calls.
 */
#include "screens/elements/key_button.h"

#include "screens/elements/errors.h"
#include "screens/elements/rows.h"

#include <QPushButton>

namespace elements {

KeyButton::KeyButton(QWidget& window, const ElementRow& row)
    : name_(fromUtf8(row.name)), logicalRect_(row.left, row.top, row.width, row.height),
      tabOrder_(row.tabOrder), button_(new QPushButton(fromUtf8(row.text), &window)) {
    button_->setObjectName(name_);
    button_->setGeometry(logicalRect_);
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setAutoDefault(false);
    button_->setVisible(row.visible);
    // The lambda holds this but the connection ends with the widget, so this object must outlive
    // any click.
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        if (onClick)
            guarded(onClick);
    });
}

// Bypasses the widget, so the handler runs even while the button is hidden or disabled.
void KeyButton::click() {
    if (onClick)
        guarded(onClick);
}

bool KeyButton::hasFocus() const {
    return button_->hasFocus();
}

void KeyButton::setFocus() {
    button_->setFocus(Qt::OtherFocusReason);
}

} // namespace elements
