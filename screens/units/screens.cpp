#include "screens/units/screens.h"

#include "screens/elements/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

QString musicFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("muzika.wav");
}

Screens::Screens(const elements::PictureProvider& pictures, music::MusicOutput& music,
                 RoundScreens roundScreens)
    : backdrop(std::make_unique<TForm4>()), title(std::make_unique<TForm1>(pictures)),
      music_(music), pictures_(pictures) {
    if (roundScreens == RoundScreens::WithTheOthers)
        makeRoundScreens();
    title->preparePictures();

    // The game ends only when the backdrop closes. Qt would otherwise quit as
    // soon as its last counted window closes, and the only such window is an
    // error box: closing it would ask every screen to close, ending the game
    // or hiding a screen in the middle of a round.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QObject::connect(backdrop.get(), &TForm4::activated, title.get(), &TForm1::showWindow);
    // Queued: whatever else waits for the title's first paint comes first.
    QObject::connect(
        title.get(), &TForm1::firstPainted, title.get(),
        [this] {
            if (madeRoundScreens())
                laterPictures_->startInIdleTime();
        },
        Qt::QueuedConnection);
    QObject::connect(title.get(), &TForm1::startClicked, title.get(), [this] { startRound(); });
    QObject::connect(title.get(), &TForm1::activatedAfterStart, title.get(),
                     [this] { keepRoundOnTop(); });
    QObject::connect(title.get(), &TForm1::quitClicked, backdrop.get(), [this] { endProgram(); });
}

// A screen that cannot be made ends the game, as it would have at start-up.
bool Screens::madeRoundScreens() {
    try {
        makeRoundScreens();
        return true;
    } catch (...) {
        elements::reportCurrentException();
        endProgram();
        return false;
    }
}

void Screens::makeRoundScreens() {
    if (game)
        return;
    game = std::make_unique<TForm3>(pictures_);
    result = std::make_unique<TForm2>(pictures_);
    laterPictures_ = std::make_unique<elements::PicturePreparation>(
        std::initializer_list<elements::Window*>{game.get(), result.get()}, pictures_);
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
    if (!madeRoundScreens())
        return;
    laterPictures_->finish(*game);
    game->showWindow();
    game->startRound();
    // A missing or unplayable file means a silent game; nothing is reported.
    music_.play(musicFilePath());
}

// The score is copied after the result screen is up, as it reads at that
// moment.
void Screens::showResult(const QString& score) {
    laterPictures_->finish(*result);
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
