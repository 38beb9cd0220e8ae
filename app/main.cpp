// Mirelunda: catch the healthy food, leave the rest.

#include "app/startup_messages.h"
#include "assets/fonts.h"
#include "screens/elements/errors.h"
#include "screens/units/screens.h"

#include <QApplication>

#include <memory>

int main(int, char** argv) {
    // No command line is read: Qt sees only the program's name, so not even
    // Qt's own options can change what the game does.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    installStartupMessageHandler();
    QApplication app(qtArgc, qtArgv);
    removeStartupMessageHandler();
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
