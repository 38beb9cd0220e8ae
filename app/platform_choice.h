#pragma once

#include <functional>
#include <optional>
#include <string>

// Under Wayland a program cannot place its own windows, and every screen of
// the game must be centred over the backdrop. Where the session also offers
// XWayland the game goes through it, unless the user has chosen a platform.
//
// `variable` reads an environment variable: nullopt when it is not set.
// Returns the platform to use, or nullopt to leave Qt's own choice alone.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> chosenPlatform(const EnvironmentReader& variable);

// The same over the process's environment, as Qt will see it.
std::optional<std::string> chosenPlatformForThisProcess();
