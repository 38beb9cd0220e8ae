/*
 * Loads the embedded font files into Qt and maps the families the screens ask for to them. Two
 * constant tables drive this: one names the files and the family expected in each, the other pairs
 * asked names with look-alikes. The second table also yields the list of family names that
 * installed fonts must not take over, so a new pair reaches both uses.
 */
#include "assets/fonts.h"

#include "assets/font_loading.h"
#include "assets/resource_bytes.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace {

struct EmbeddedFont {
    const char* resource;
    const char* family;
};

constexpr std::array embeddedFonts{
    EmbeddedFont{":/fonts/ComicNeue-Regular.otf", "Comic Neue"},
    EmbeddedFont{":/fonts/ComicNeue-Bold.otf", "Comic Neue"},
    EmbeddedFont{":/fonts/LiberationSans-Regular.ttf", "Liberation Sans"},
    EmbeddedFont{":/fonts/LiberationSans-Bold.ttf", "Liberation Sans"},
};

struct WantedFamily {
    const char* family;
    const char* lookAlike;
};

// Comic Neue is drawn after Comic Sans; Liberation Sans has the metrics of Arial, so texts keep
// their widths. "Cir Arial" is a Cyrillic Arial that only reaches the game's key buttons.
constexpr std::array wantedFamilies{
    WantedFamily{"Comic Sans MS", "Comic Neue"},
    WantedFamily{"Arial", "Liberation Sans"},
    WantedFamily{"Cir Arial", "Liberation Sans"},
};

} // namespace

namespace assets {

namespace detail {

void loadFont(const QString& resource, const QString& family) {
    // A missing resource becomes an empty array, which Qt refuses with id -1, so the check below
    // covers both failures.
    const int id =
        QFontDatabase::addApplicationFontFromData(resourceBytes(resource).value_or(QByteArray()));
    if (id < 0) {
        throw std::runtime_error("cannot load the embedded font " + resource.toStdString() +
                                 ": the resource is missing or not a font file");
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.contains(family)) {
        // Taken out before the throw, so a file with the wrong family leaves no font registered.
        QFontDatabase::removeApplicationFont(id);
        throw std::runtime_error("the embedded font " + resource.toStdString() + " holds " +
                                 families.join(QStringLiteral(", ")).toStdString() +
                                 ", not the family " + family.toStdString());
    }
}

} // namespace detail

void registerFonts() {
    for (const EmbeddedFont& font : embeddedFonts) {
        detail::loadFont(QString::fromLatin1(font.resource), QString::fromLatin1(font.family));
    }
    // Runs again when the installed fonts come in; Qt does not list a substitute twice for one
    // family.
    for (const WantedFamily& wanted : wantedFamilies) {
        QFont::insertSubstitution(QString::fromLatin1(wanted.family),
                                  QString::fromLatin1(wanted.lookAlike));
    }
}

QStringList ownFamilies() {
    QStringList families;
    for (const WantedFamily& wanted : wantedFamilies) {
        families << QString::fromLatin1(wanted.family) << QString::fromLatin1(wanted.lookAlike);
    }
    // Liberation Sans stands in for both Arial and Cir Arial, so six names become five.
    families.removeDuplicates();
    return families;
}

} // namespace assets
