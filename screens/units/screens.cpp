#include "screens/units/screens.h"

#include "screens/music/music_player.h"

Screens::Screens(const elements::PictureProvider& pictures)
    : Screens(pictures, std::make_unique<music::MusicPlayer>()) {}

Screens::Screens(const elements::PictureProvider& pictures,
                 std::unique_ptr<music::MusicOutput> music)
    : music(std::move(music)), backdrop(std::make_unique<TForm4>()),
      title(std::make_unique<TForm1>(pictures, *this->music)),
      game(std::make_unique<TForm3>(pictures)), result(std::make_unique<TForm2>(pictures)) {}

Screens::~Screens() {
    title->stopMusic();
    result.reset();
    game.reset();
    title.reset();
    backdrop.reset();
}
