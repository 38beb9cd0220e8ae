#pragma once

#include "screens/music/music_output.h"

#include <QStringList>

// A music output for the screen tests: it plays nothing and records every
// request in order, as "play <path>" and "stop".
class RecordingMusicOutput final : public music::MusicOutput {
public:
    bool play(const QString& path) override {
        requests.append("play " + path);
        playing_ = true;
        return true;
    }
    void stop() override {
        requests.append("stop");
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }

    QStringList requests;

private:
    bool playing_ = false;
};
