#pragma once

#include "assets/fonts.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/screens.h"
#include "tests/elements/element_lookup.h"
#include "tests/screens/recording_music_output.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

// The four screens with the game's own pictures, made anew for every test
// function, their music recorded. The embedded fonts must be registered
// first.
class FourScreens {
public:
    void make() {
        music.requests.clear();
        screens = std::make_unique<Screens>(elements::resourcePictures(), music);
    }
    void drop() { screens.reset(); }

    TForm3& game() { return *screens->game; }
    // A screen by its window caption: the title, the game or the result.
    elements::Window& named(const QString& caption) {
        if (caption == "Mirelunda")
            return *screens->title;
        if (caption == "Form3")
            return *screens->game;
        return *screens->result;
    }

    RecordingMusicOutput music;
    std::unique_ptr<Screens> screens;
};

// The bounding box of the pixels of one colour inside an area of a grabbed window.
inline QRect inkOf(const QImage& image, const QRect& area, QColor colour) {
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
