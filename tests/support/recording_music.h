#pragma once

#include "screens/music/music_output.h"

#include <QStringList>

// Stands in for the sound output in the screen tests: remembers what it was
// asked to play and whether it was stopped.
class RecordingMusic : public music::MusicOutput {
public:
    bool play(const QString& path) override {
        played << path;
        playing = true;
        return true;
    }
    void stop() override {
        ++stops;
        playing = false;
    }
    bool isPlaying() const override { return playing; }

    QStringList played;
    int stops = 0;
    bool playing = false;
};
