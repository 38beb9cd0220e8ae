// Mirelunda: catch the healthy food, leave the rest.

#include "app/desktop_identity.h"
#include "app/platform_choice.h"
#include "app/startup_messages.h"
#include "assets/fonts.h"
#include "screens/elements/errors.h"
#include "screens/units/screens.h"

#include <QApplication>
#include <QIcon>

#include <malloc.h>

#include <memory>

namespace {

int runGame(char* programName) {
    // No command line is read: Qt sees only the program's name, so not even
    // Qt's own options can change what the game does.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    if (const auto platform = chosenPlatformForThisProcess())
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    installStartupMessageHandler();
    QApplication app(qtArgc, qtArgv);
    removeStartupMessageHandler();
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app_icon.ico")));
    try {
        assets::registerFonts();
        Screens screens(elements::resourcePictures());
        screens.backdrop->showWindow();
        app.exec();
    } catch (...) {
        elements::reportCurrentException();
    }
    return 0;
}

} // namespace

int main(int, char** argv) {
    // Pictures are decoded into buffers of megabytes that are freed once
    // drawn copies exist. A fixed threshold keeps every such buffer in a
    // mapping of its own, given back to the system when freed; glibc's
    // sliding threshold would move later ones into the heap, where freed
    // pixels stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return runGame(argv[0]);
}
