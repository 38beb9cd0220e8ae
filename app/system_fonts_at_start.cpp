#include "app/system_fonts_at_start.h"

#include "assets/system_fonts.h"
#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <QObject>

#include <exception>
#include <utility>

namespace startup {

namespace {

void takeInForTheErrorBox() {
    try {
        assets::takeInSystemFonts();
    } catch (const std::exception&) {
        // The box still shows its message, in the embedded fonts.
    }
}

} // namespace

void holdBackSystemFonts() {
    assets::holdBackSystemFonts();
    // The error box is drawn in the desktop's font and may show any character: an error met
    // before the first paint brings the installed fonts in first.
    elements::ErrorBoxShower shower = elements::setErrorBoxShower({});
    elements::setErrorBoxShower(
        [shower = std::move(shower)](const QString& caption, const QString& text) {
            takeInForTheErrorBox();
            shower(caption, text);
        });
}

void takeInSystemFontsAfterFirstPaint(elements::Window& first) {
    // firstPainted() comes once the paint is on the screen: the player sees the screen while
    // the installed fonts are read.
    QObject::connect(&first, &elements::Window::firstPainted, &first,
                     [] { elements::guarded(assets::takeInSystemFonts); });
}

} // namespace startup
