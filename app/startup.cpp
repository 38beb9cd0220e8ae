#include "app/startup.h"

#include "app/desktop_identity.h"
#include "app/platform_choice.h"
#include "app/ready_pictures_built.h"
#include "app/startup_messages.h"
#include "app/system_fonts_at_start.h"
#include "assets/fonts.h"
#include "screens/elements/errors.h"
#include "screens/elements/resource_pictures.h"
#include "screens/music/game_music.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit4.h"
#include "screens/units/screens.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <string>
#include <vector>

namespace startup {

namespace {

void report(const Observer& observer, const char* step) {
    if (observer.stepDone)
        observer.stepDone(step);
}

// The title's pictures to decode on the worker: those the build did not
// prepare for this screen's density. (A screen too small for the title draws
// it smaller: its box finds no ready picture of that size and decodes then.)
std::vector<std::string> titlePicturesToDecode() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    std::vector<std::string> names;
    for (std::string& name : TForm1::pictureNames())
        if (ratio != elements::readyPicturesRatio ||
            !elements::hasReadyPicture(builtReadyPictures(), name))
            names.push_back(std::move(name));
    return names;
}

} // namespace

int runGame(char* programName, const Observer& observer) {
    // No command line is read: Qt sees only the program's name, so not even
    // Qt's own options can change what the game does.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    // Before Qt first asks fontconfig for the fonts.
    holdBackSystemFonts();
    report(observer, "fonts_held_back");
    // The environment is settled before the first thread starts: libjpeg-turbo
    // reads it on the picture worker, and setenv beside getenv is undefined.
    if (const auto platform = chosenPlatformForThisProcess())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    installStartupMessageHandler();
    QApplication app(qtArgc, qtArgv);
    removeStartupMessageHandler();
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app_icon.ico")));
    report(observer, "application");
    try {
        // The title's picture is decoded on a worker while the fonts load and
        // the screens are made. Not before Qt has started: its X11 platform
        // unsets DESKTOP_STARTUP_ID while it starts (a launch from the menu).
        const elements::PictureProvider pictures =
            elements::resourcePicturesDecodingFirst(titlePicturesToDecode(), builtReadyPictures());
        assets::registerFonts();
        report(observer, "fonts");
        music::GameMusic music;
        Screens screens(pictures, music, Screens::RoundScreens::AfterTitle);
        takeInSystemFontsAfterFirstPaint(*screens.title, [&screens] { return screens.windows(); });
        report(observer, "screens");
        if (observer.screensCreated)
            observer.screensCreated(screens);
        screens.backdrop->showWindow();
        report(observer, "shown");
        QApplication::exec();
    } catch (...) {
        elements::reportCurrentException();
    }
    return 0;
}

} // namespace startup
