#pragma once

#include "screens/elements/label.h"

// A label that reacts to the pointer: its click, move and leave go to the
// screen's handlers of those names.
template <typename Screen>
void wirePointer(elements::Label& label, Screen* screen, void (Screen::*click)(),
                 void (Screen::*move)(), void (Screen::*leave)()) {
    label.onClick = [screen, click] { (screen->*click)(); };
    label.onMouseMove = [screen, move] { (screen->*move)(); };
    label.onMouseLeave = [screen, leave] { (screen->*leave)(); };
}
