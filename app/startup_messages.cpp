/*
 * Filters Qt's messages between install and remove: a fatal one about the platform plugin ends the
 * process, lesser platform ones are dropped, and the rest reach the handler saved at install.
 */
#include "app/startup_messages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

bool isPlatformChatter(const QMessageLogContext& context) {
    // Only six characters are compared, so "qt.qpa.xcb" matches too; a context may carry no
    // category.
    return context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0;
}

void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains("platform plugin")) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            std::fprintf(stderr, "mirelunda: cannot open display: DISPLAY is not set\n");
        else
            std::fprintf(stderr, "mirelunda: cannot open display %s\n", display.constData());
        // _Exit skips stdio's flushing and the exit handlers, so the line must go out first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type != QtFatalMsg && isPlatformChatter(context))
        return; // explained by the line above, should the start fail
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

} // namespace

void installStartupMessageHandler() {
    previousHandler = qInstallMessageHandler(startupMessage);
}

void removeStartupMessageHandler() {
    qInstallMessageHandler(previousHandler);
}
