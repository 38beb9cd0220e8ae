/*
 * Decides in two stages, without keeping any state: the typed character is tried as a steering
 * letter first, and only a press that does not steer is judged by its key code.
 */
#include "screens/units/game_keys.h"

namespace game_keys {

namespace {

// The one ASCII character typed, a-z folded to upper case; 0 for anything else.
char typedLetter(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Qt numbers the letter keys in sequence, so Alt+B without text gives 'A' + 1, which is 'B'.
    if (text.isEmpty() && (modifiers & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char>('A' + (key - Qt::Key_A));
    if (text.size() != 1)
        return 0;
    const char16_t c = text.front().unicode();
    if (c >= u'a' && c <= u'z')
        return static_cast<char>('A' + (c - u'a'));
    // Without this bound the cast could cut U+0142 down to 0x42 and steer as 'B'.
    return c < 0x80 ? static_cast<char>(c) : '\0';
}

Action actionOfOtherKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return modifiers == Qt::NoModifier ? Action::ClickFocusedButton : Action::Nothing;
    case Qt::Key_Space:
        return Action::PressFocusedButton;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return Action::MoveFocus;
    default:
        return Action::Nothing;
    }
}

} // namespace

Action actionOf(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The keypad's Enter is Enter.
    modifiers &= ~Qt::KeypadModifier;
    // Ctrl skips only the letters: Ctrl+B ends as Nothing, while Ctrl+Space still presses the
    // focused button.
    if (!(modifiers & Qt::ControlModifier)) {
        const char letter = typedLetter(key, modifiers, text);
        if (letter == 'B')
            return Action::StepLeft;
        if (letter == 'N')
            return Action::StepRight;
    }
    return actionOfOtherKey(key, modifiers);
}

} // namespace game_keys
