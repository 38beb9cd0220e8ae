// Starts the music and ends the process soon after, the way a child who
// clicks "STARTEN" and then quits at once does. Run many times by a test to
// show that ending while the sound output is still starting never aborts.
// Usage: music_exit_probe <sound file> <milliseconds before quitting>

#include "screens/music/music_player.h"

#include <QCoreApplication>
#include <QTimer>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: music_exit_probe <sound file> <milliseconds>\n");
        return 2;
    }
    int milliseconds = 0;
    const char* const end = argv[2] + std::strlen(argv[2]);
    const auto [stop, error] = std::from_chars(argv[2], end, milliseconds);
    if (error != std::errc{} || stop != end || milliseconds < 0) {
        std::fprintf(stderr, "music_exit_probe: not a number of milliseconds: %s\n", argv[2]);
        return 2;
    }
    int fakeArgc = 1;
    QCoreApplication app(fakeArgc, argv);
    // Ends the way the game does: the player is destroyed before the
    // application, then main returns and the libraries' own teardown runs.
    music::MusicPlayer player;
    if (!player.play(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "music_exit_probe: the music did not start\n");
        return 3;
    }
    QTimer::singleShot(milliseconds, &app, &QCoreApplication::quit);
    return app.exec();
}
