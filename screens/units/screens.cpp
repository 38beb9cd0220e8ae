#include "screens/units/screens.h"

#include "screens/elements/errors.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/music_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

QString musicFilePath() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromLatin1(musicFileName));
}

// One rule for every picture: each is built into the program, so one that
// cannot be read is a defect of the build, never of the machine. Whether its
// header or its pixels are broken, whichever screen shows it, it is reported
// once and the game ends: at start-up for the title's, once it is read for
// the others', right after the title is on the screen or at "STARTEN", or
// when a box that let go of its picture is painted again. A broken header
// keeps its screen from being made (see madeRoundScreens), broken pixels end
// the game from here, whoever decodes them.
elements::PictureProvider Screens::brokenEndsTheGame(elements::PictureProvider pictures) {
    pictures.onBroken = [this] { endProgramSoon(); };
    return pictures;
}

Screens::Screens(const elements::PictureProvider& pictures, music::MusicOutput& music,
                 RoundScreens roundScreens)
    : backdrop(std::make_unique<TForm4>()),
      title(std::make_unique<TForm1>(brokenEndsTheGame(pictures))), music_(music),
      pictures_({title.get()}, brokenEndsTheGame(pictures)) {
    title->setDialogOf(*backdrop);
    if (roundScreens == RoundScreens::WithTheOthers)
        makeRoundScreens();
    pictures_.finish(*title);

    // The game ends only when the backdrop closes. Qt would otherwise quit as
    // soon as its last counted window closes, and the only such window is an
    // error box: closing it would ask every screen to close, ending the game
    // or hiding a screen in the middle of a round.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QObject::connect(backdrop.get(), &TForm4::activated, title.get(), &TForm1::showWindow);
    // Queued: whatever else waits for the title's first paint (the installed
    // fonts) comes first, so the round screens' texts find their fonts once.
    QObject::connect(
        title.get(), &TForm1::firstPainted, title.get(),
        [this] {
            if (madeRoundScreens())
                pictures_.startInIdleTime();
        },
        Qt::QueuedConnection);
    QObject::connect(title.get(), &TForm1::startClicked, title.get(), [this] { startRound(); });
    QObject::connect(title.get(), &TForm1::activatedAfterStart, title.get(),
                     [this] { keepRoundOnTop(); });
    QObject::connect(title.get(), &TForm1::quitClicked, backdrop.get(), [this] { endProgram(); });
}

// A screen that cannot be made ends the game, as it would have at start-up,
// and is not tried again.
bool Screens::madeRoundScreens() {
    if (ending_)
        return false;
    try {
        makeRoundScreens();
        return true;
    } catch (...) {
        elements::reportCurrentException();
        endProgramSoon();
        return false;
    }
}

// Both or neither: a round needs its result screen.
void Screens::makeRoundScreens() {
    if (game)
        return;
    auto newGame = std::make_unique<TForm3>(pictures_.pictures());
    auto newResult = std::make_unique<TForm2>(pictures_.pictures());
    newGame->setDialogOf(*backdrop);
    newResult->setDialogOf(*backdrop);
    QObject::connect(newGame.get(), &TForm3::resultWanted, newResult.get(),
                     [this](const QString& score) { showResult(score); });
    QObject::connect(newResult.get(), &TForm2::quitClicked, backdrop.get(),
                     [this] { endProgram(); });
    game = std::move(newGame);
    result = std::move(newResult);
    // The result's collage stays out of memory through the round.
    pictures_.add(*game, elements::PicturePreparation::ReadyPixels::WhenPrepared);
    pictures_.add(*result);
}

std::vector<elements::Window*> Screens::windows() const {
    std::vector<elements::Window*> made{backdrop.get(), title.get()};
    if (game)
        made.insert(made.end(), {game.get(), result.get()});
    return made;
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
    if (!madeRoundScreens() || !pictures_.finish(*game))
        return;
    game->showWindow();
    game->startRound();
    // A missing or unplayable file means a silent game; nothing is reported.
    music_.play(musicFilePath());
}

// The score is copied after the result screen is up, as it reads at that
// moment.
void Screens::showResult(const QString& score) {
    if (!pictures_.finish(*result))
        return;
    result->showWindow();
    result->setScore(score);
}

// A click on the empty title's margin must not bury the round: it would go on
// unseen with no way back.
void Screens::keepRoundOnTop() {
    if (!game)
        return;
    if (result->isVisible())
        result->showWindow();
    else if (game->isVisible())
        game->showWindow();
}

void Screens::endProgram() {
    backdrop->closeWindow();
}

// From the event loop, which at start-up has not begun yet; nothing is made
// or started in the meantime.
void Screens::endProgramSoon() {
    ending_ = true;
    const auto end = [this] { endProgram(); };
    QMetaObject::invokeMethod(backdrop.get(), end, Qt::QueuedConnection);
}
