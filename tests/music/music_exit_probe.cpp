// Starts the music and ends the process soon after, the way a child who
// clicks "STARTEN" and then quits at once does. Run many times by a test to
// show that ending while the sound output is still starting never aborts.
// Usage: music_exit_probe <sound file> <milliseconds before quitting>

#include "screens/music/music_player.h"
#include "screens/music/process_exit.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: music_exit_probe <sound file> <milliseconds>\n");
        return 2;
    }
    int status = 0;
    {
        int fakeArgc = 1;
        QCoreApplication app(fakeArgc, argv);
        music::MusicPlayer player;
        if (!player.play(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "music_exit_probe: the music did not start\n");
            return 3;
        }
        QTimer::singleShot(std::atoi(argv[2]), &app, &QCoreApplication::quit);
        status = app.exec();
    }
    // Ends the way the game does.
    music::exitSkippingLibraryTeardown(status);
}
