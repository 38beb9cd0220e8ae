/*
 * Picks a Qt platform name from environment variables and returns it, without changing the
 * environment.
 */
#include "app/platform_choice.h"

#include <cstdlib>

namespace {

bool isSetAndNotEmpty(const std::optional<std::string>& value) {
    return value && !value->empty();
}

} // namespace

std::optional<std::string> chosenPlatform(const EnvironmentReader& variable) {
    // An empty QT_QPA_PLATFORM is no choice: Qt then picks its default.
    if (isSetAndNotEmpty(variable("QT_QPA_PLATFORM")))
        return std::nullopt;
    const bool waylandSession =
        isSetAndNotEmpty(variable("WAYLAND_DISPLAY")) || variable("XDG_SESSION_TYPE") == "wayland";
    // WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives xcb. Without DISPLAY there is no X server to
    // name, so Qt keeps its choice.
    if (waylandSession && isSetAndNotEmpty(variable("DISPLAY")))
        return "xcb";
    return std::nullopt;
}

std::optional<std::string> chosenPlatformForThisProcess() {
    return chosenPlatform([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Building a std::string from a null pointer is undefined.
        if (!value)
            return std::nullopt;
        return std::string(value);
    });
}
