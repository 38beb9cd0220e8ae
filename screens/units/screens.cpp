#include "screens/units/screens.h"

#include <QGuiApplication>

Screens::Screens(const elements::PictureProvider& pictures)
    : backdrop(std::make_unique<TForm4>()), title(std::make_unique<TForm1>(pictures)),
      game(std::make_unique<TForm3>(pictures)), result(std::make_unique<TForm2>(pictures)) {
    // The game ends only when the backdrop closes. Qt would otherwise quit as
    // soon as its last counted window closes, and the only such window is an
    // error box: closing it would ask every screen to close, ending the game
    // or hiding a screen in the middle of a round.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

Screens::~Screens() {
    title->stopMusic();
    result.reset();
    game.reset();
    title.reset();
    backdrop.reset();
}
