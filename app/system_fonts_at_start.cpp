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
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): on purpose, see below
        // Not even an embedded font that cannot be loaded again may keep the box from showing
        // its message.
    }
}

// Qt forgets the fonts it made when the installed ones come in, and would make each again in the
// middle of the next paint of its text: the title's "STARTEN" under the pointer, and the first
// paint of any screen made before. They are made again now, while the player looks at the title.
void takeInAndRemakeFonts(const WindowsNow& windows) {
    assets::takeInSystemFonts();
    for (const elements::Window* window : windows())
        window->remakeFonts();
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

void takeInSystemFontsAfterFirstPaint(elements::Window& first, WindowsNow windows) {
    // firstPainted() comes once the paint is on the screen: the player sees the screen while
    // the installed fonts are read.
    QObject::connect(&first, &elements::Window::firstPainted, &first,
                     [windows = std::move(windows)] {
                         elements::guarded([&windows] { takeInAndRemakeFonts(windows); });
                     });
}

} // namespace startup
