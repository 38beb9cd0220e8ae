// contact-sheet: docs/pictures.png, every picture as the game shows it, to
// judge the set by eye.
//
// The title, game and result screens are the game's own windows, built as the
// game builds them and grabbed before any timer ticks; beside them a gallery
// shows every good at each size the game screen draws it, over the kitchen,
// each drawn by its own picture box. Nothing here knows a layout or how a
// picture is fitted into its box: the screens' code is the only copy.
//
// Usage: contact-sheet OUTPUT.png, on Qt's offscreen platform with a 1280x1024
// screen (tools/assets/contact_sheet.sh runs it so), so that the sheet is the same
// on every machine.

#include "assets/fonts.h"
#include "screens/elements/picture.h"
#include "screens/elements/picture_box.h"
#include "screens/elements/resource_pictures.h"
#include "screens/elements/window.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/screens.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int gap = 16;                     // between the screens on the sheet
constexpr QColor sheetColour{40, 40, 40};   // behind the screens
constexpr QSize expectedScreen{1280, 1024}; // the screen the game is laid out for
constexpr const char* offscreenHint = "run this on the offscreen platform with a 1280x1024 screen: "
                                      "QT_QPA_PLATFORM=offscreen:configfile=<a screen file such as "
                                      "tests/support/screen-1280x1024.json>";

// The gallery: a margin, the room under a good for its caption, the space
// between goods and the least room a good takes in its row.
constexpr int margin = 8;
constexpr int captionRoom = 22;
constexpr int spacing = 14;
constexpr int leastWidth = 70;

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QImage grabbed(elements::Window& window) {
    QImage image = window.grab().toImage();
    if (image.size() != window.size())
        fail(QStringLiteral("%1 was grabbed at %2x%3, not at its size %4x%5")
                 .arg(window.caption())
                 .arg(image.width())
                 .arg(image.height())
                 .arg(window.width())
                 .arg(window.height()));
    return image;
}

// A box's picture as the box draws it, alone on a see-through image of the
// drawn size.
QImage pictureOf(const elements::PictureBox& box) {
    QImage image(box.placement().size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-box.rect().topLeft() - box.placement().offset);
    box.paint(painter);
    return image;
}

bool showsAnything(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

struct Good {
    const elements::PictureBox* box;
    QString picture;
    QSize drawn;
};

// The goods are the keyed pictures; the kitchen behind them is not keyed.
// One entry for each picture and drawn size, by picture name and then from
// the largest size down.
std::vector<Good> goodsOf(const elements::Window& window) {
    std::map<std::tuple<QString, int, int>, Good> unique;
    for (const auto& element : window.elements()) {
        const auto* box = dynamic_cast<const elements::PictureBox*>(element.get());
        if (box == nullptr || !box->transparent())
            continue;
        const QSize drawn = box->placement().size;
        unique.try_emplace({box->pictureName(), -drawn.width(), -drawn.height()},
                           Good{box, box->pictureName(), drawn});
    }
    std::vector<Good> goods;
    goods.reserve(unique.size());
    for (auto& [key, good] : unique)
        goods.push_back(good);
    if (goods.empty())
        fail(QStringLiteral("the game screen shows no keyed pictures"));
    return goods;
}

QImage gallery(QSize size, const elements::Window& window) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(sheetColour);
    QPainter painter(&image);
    // The kitchen as the game screen draws it.
    for (const auto& element : window.elements())
        if (const auto* box = dynamic_cast<const elements::PictureBox*>(element.get());
            box != nullptr && !box->transparent())
            box->paint(painter);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    const QFontMetrics metrics(font);
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const Good& good : goodsOf(window)) {
        const QSize drawn = good.drawn;
        const QString caption =
            QStringLiteral("%1 %2x%3").arg(good.picture).arg(drawn.width()).arg(drawn.height());
        const int width = std::max({drawn.width(), metrics.horizontalAdvance(caption), leastWidth});
        if (x + width > size.width() - margin) {
            x = margin;
            y += rowHeight + captionRoom;
            rowHeight = 0;
        }
        if (y + drawn.height() + captionRoom > size.height())
            fail(QStringLiteral("the goods do not fit into the gallery"));
        const QImage picture = pictureOf(*good.box);
        if (!showsAnything(picture))
            fail(QStringLiteral("%1 draws nothing at %2x%3")
                     .arg(good.picture)
                     .arg(drawn.width())
                     .arg(drawn.height()));
        painter.drawImage(x, y, picture);

        // White on a black outline, legible over any part of the kitchen.
        QPainterPath text;
        text.addText(QPointF(x, y + drawn.height() + 3 + metrics.ascent()), font, caption);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(text, QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, Qt::white);
        painter.restore();

        x += width + spacing;
        rowHeight = std::max(rowHeight, drawn.height());
    }
    return image;
}

QImage sheet(Screens& screens) {
    // Each screen as it first appears; the timers have not ticked, so the
    // goods are where the round starts them.
    screens.title->showWindow();
    screens.game->showWindow();
    screens.result->showWindow();
    const QImage title = grabbed(*screens.title);
    const QImage game = grabbed(*screens.game);
    const QImage result = grabbed(*screens.result);
    const QImage goods = gallery(game.size(), *screens.game);

    const QSize size(
        std::max(title.width() + gap + result.width(), game.width() + gap + goods.width()),
        std::max(title.height(), result.height()) + gap + std::max(game.height(), goods.height()));
    QImage image(size, QImage::Format_RGB32);
    image.fill(sheetColour);
    QPainter painter(&image);
    painter.drawImage(0, 0, title);
    painter.drawImage(title.width() + gap, 0, result);
    const int lower = std::max(title.height(), result.height()) + gap;
    painter.drawImage(0, lower, game);
    painter.drawImage(game.width() + gap, lower, goods);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Any other platform would open real windows, or fail to start at all.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"))) {
        std::fprintf(stderr, "contact-sheet: %s\n", offscreenHint);
        return 2;
    }
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: contact-sheet OUTPUT.png\n");
        return 2;
    }
    try {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (QGuiApplication::platformName() != QLatin1String("offscreen") || screen == nullptr ||
            screen->size() != expectedScreen || screen->devicePixelRatio() != 1.0)
            fail(QString::fromUtf8(offscreenHint));
        assets::registerFonts();
        music::Silence silence;
        Screens screens(elements::resourcePictures(), silence);
        const QImage image = sheet(screens);
        const QString& output = arguments[1];
        if (!image.save(output, "PNG"))
            fail(QStringLiteral("cannot write %1").arg(output));
        std::printf("%s: %dx%d\n", qPrintable(output), image.width(), image.height());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.what());
        return 1;
    }
    return 0;
}
