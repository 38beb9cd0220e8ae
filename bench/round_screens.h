#pragma once

#include "screens/units/Unit1.h"
#include "screens/units/screens.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>

namespace bench {

// Runs `action` once the game and result screens exist. The game makes them
// in the event loop turn after the title's first paint; what is queued from
// that paint comes after it.
inline void whenRoundScreensExist(Screens& screens, std::function<void()> action) {
    if (screens.game) {
        action();
        return;
    }
    QObject::connect(
        screens.title.get(), &elements::Window::firstPainted, screens.title.get(),
        [action = std::move(action)] {
            QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
}

} // namespace bench
