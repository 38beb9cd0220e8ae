#include "screens/units/screens.h"

#include "screens/units/music_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

QString musicFilePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(musicFileName));
}

Screens::Screens(const elements::PictureProvider& pictures, music::MusicOutput& music)
    : backdrop(std::make_unique<TForm4>()), title(std::make_unique<TForm1>(pictures)),
      game(std::make_unique<TForm3>(pictures)), result(std::make_unique<TForm2>(pictures)),
      music_(music), pictures_({title.get(), game.get(), result.get()}, pictures) {
    pictures_.finish(*title);

    // The game ends only when the backdrop closes. Qt would otherwise quit as
    // soon as its last counted window closes, and the only such window is an
    // error box: closing it would ask every screen to close, ending the game
    // or hiding a screen in the middle of a round.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QObject::connect(backdrop.get(), &TForm4::activated, title.get(), &TForm1::showWindow);
    QObject::connect(title.get(), &TForm1::firstPainted, &pictures_,
                     [this] { pictures_.startInIdleTime(); });
    QObject::connect(title.get(), &TForm1::startClicked, game.get(), [this] { startRound(); });
    QObject::connect(title.get(), &TForm1::activatedAfterStart, game.get(),
                     [this] { keepRoundOnTop(); });
    QObject::connect(title.get(), &TForm1::quitClicked, backdrop.get(), [this] { endProgram(); });
    QObject::connect(game.get(), &TForm3::resultWanted, result.get(),
                     [this](const QString& score) { showResult(score); });
    QObject::connect(result.get(), &TForm2::quitClicked, backdrop.get(), [this] { endProgram(); });
}

Screens::~Screens() {
    // Closing the sound output lets pending window events run: every screen
    // must still exist then.
    music_.stop();
    result.reset();
    game.reset();
    title.reset();
    backdrop.reset();
}

void Screens::startRound() {
    pictures_.finish(*game);
    game->showWindow();
    game->startRound();
    // A missing or unplayable file means a silent game; nothing is reported.
    music_.play(musicFilePath());
}

// The score is copied after the result screen is up, as it reads at that
// moment.
void Screens::showResult(const QString& score) {
    pictures_.finish(*result);
    result->showWindow();
    result->setScore(score);
}

// A click on the empty title's margin must not bury the round: it would go on
// unseen with no way back.
void Screens::keepRoundOnTop() {
    if (result->isVisible())
        result->showWindow();
    else if (game->isVisible())
        game->showWindow();
}

void Screens::endProgram() {
    backdrop->closeWindow();
}
