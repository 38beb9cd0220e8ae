#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

// An error that escapes a handler is shown in the standard error box and the
// program goes on. Qt does not let exceptions cross its event loop, so every
// place that calls a screen's handler goes through `guarded`.

namespace elements {

// The box's caption: the executable's file name up to its first ".", the
// first letter as it is and the rest in lower case ("MIRELUNDA.bin" ->
// "Mirelunda").
QString errorBoxCaption(const QString& executableFileName);
// The caption for this program.
QString errorBoxCaption();

// The box's text: the message, with "." added when its last character sorts
// after "." ("Fehler" -> "Fehler.", "Fehler!" stays).
QString errorBoxText(const QString& message);

// Shows one error box. The default is a modal QMessageBox with the critical
// icon; tests replace it. Returns the one that was in place.
using ErrorBoxShower = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxShower setErrorBoxShower(ErrorBoxShower shower);

// Reports an error message in the error box. While one box is open, further
// reports are dropped, so a failing timer cannot bury the screen in boxes.
void reportError(const QString& message);

// Reports the exception being handled: call it inside a catch block. A
// thrown value that is not a std::exception is reported with an empty message.
// Also meant for the main function, for errors that escape start-up.
void reportCurrentException();

// Runs a handler; whatever it throws is reported and swallowed.
template <typename Handler, typename... Args>
void guarded(Handler&& handler, Args&&... args) noexcept {
    try {
        std::forward<Handler>(handler)(std::forward<Args>(args)...);
    } catch (...) {
        reportCurrentException();
    }
}

} // namespace elements
