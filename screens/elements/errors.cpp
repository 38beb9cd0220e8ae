/*
 * Turns failures into one error box: a caught exception becomes a message, which gets its caption
 * and closing full stop and goes to the current shower. That shower and the open-box flag are
 * shared by all callers.
 */
#include "screens/elements/errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>
#include <utility>

namespace elements {

namespace {

void showMessageBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

ErrorBoxShower& currentShower() {
    static ErrorBoxShower shower = showMessageBox;
    return shower;
}

// True while a shower runs: the modal box spins its own event loop, where timers still fire and
// may report again.
bool boxOpen = false;

} // namespace

QString errorBoxCaption(const QString& executableFileName) {
    QString stem = executableFileName.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString errorBoxCaption() {
    return errorBoxCaption(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString errorBoxText(const QString& message) {
    // Compared by character code: "r" (114) lies above "." (46) and gets a stop, "!" (33) does
    // not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

ErrorBoxShower setErrorBoxShower(ErrorBoxShower shower) {
    return std::exchange(currentShower(), std::move(shower));
}

void reportError(const QString& message) {
    if (boxOpen || !currentShower())
        return;
    boxOpen = true;
    try {
        currentShower()(errorBoxCaption(), errorBoxText(message));
    } catch (...) { // NOLINT(bugprone-empty-catch): on purpose, see below
        // Nothing is left to tell the person about a box that failed to show.
    }
    boxOpen = false;
}

void reportCurrentException() {
    QString message;
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight this ends the
        // program.
        throw;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) { // NOLINT(bugprone-empty-catch): a box without the cause is still a box
    }
    reportError(message);
}

} // namespace elements
