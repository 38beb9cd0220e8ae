#include "screens/units/screens.h"

Screens::Screens(const elements::PictureProvider& pictures)
    : backdrop(std::make_unique<TForm4>()), title(std::make_unique<TForm1>(pictures)),
      game(std::make_unique<TForm3>(pictures)), result(std::make_unique<TForm2>(pictures)) {}

Screens::~Screens() {
    title->stopMusic();
    result.reset();
    game.reset();
    title.reset();
    backdrop.reset();
}
