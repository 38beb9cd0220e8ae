#pragma once

#include <QString>
#include <Qt>

// What a key press does on the game screen, decided from the key, its
// modifiers and the text it typed alone; the game screen then does it.
namespace game_keys {

enum class Action {
    StepLeft,           // Button1 is clicked
    StepRight,          // Button2 is clicked
    ClickFocusedButton, // the key button that has the focus is clicked now
    PressFocusedButton, // left to that button, which clicks once per press and release
    MoveFocus,          // the focus goes to the other key button
    Nothing,            // taken, so that nothing else acts on it either
};

// B and N steer with or without Shift or Alt, but not with Ctrl. Enter clicks
// the focused button only without Shift, Ctrl or Alt; Space leaves the click
// to the button; Tab, Shift+Tab and the arrows move the focus. Any other key
// does nothing.
//
// The letters are compared as typed, folding only a-z to upper case: the
// physical key does not matter, so a layout whose B key types another letter
// does not steer. Some systems deliver Alt+letter without its text; the key's
// own letter stands in then.
Action actionOf(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace game_keys
