#include "assets/system_fonts.h"

#include "assets/fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QString>

#include <fontconfig/fontconfig.h>

namespace {

bool heldBack = false;    // the installed fonts are out at this moment
bool takeInTried = false; // they are taken in once at the most

bool parse(FcConfig* config, const QByteArray& document) {
    return FcConfigParseAndLoadFromMemory(
        config, reinterpret_cast<const FcChar8*>(document.constData()), FcTrue);
}

// Fontconfig's rule that leaves out the installed fonts of the screens' families, so that
// neither an installed Comic Sans MS nor another version of Liberation Sans takes the place of
// the embedded files.
QByteArray rejectOwnFamilies() {
    QByteArray document = "<fontconfig><selectfont><rejectfont>";
    for (const QString& family : assets::ownFamilies()) {
        document += "<pattern><patelt name=\"family\"><string>" + family.toHtmlEscaped().toUtf8() +
                    "</string></patelt></pattern>";
    }
    return document + "</rejectfont></selectfont></fontconfig>";
}

// Fontconfig's own configuration with the installed fonts but those of the screens' families, or
// none where fontconfig fails.
FcConfig* configWithInstalledFonts() {
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return nullptr;
    // Fontconfig's default is to look at every font folder again now and then and, on a
    // desktop with thousands of fonts, that look came in the middle of a round as a late tick
    // (BENCHMARKS.md). Fonts installed while the game runs are seen at its next start.
    FcConfigSetRescanInterval(config, 0);
    if (!parse(config, rejectOwnFamilies()) || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// Makes `config` the process's fontconfig configuration, which then holds the only reference.
bool makeCurrent(FcConfig* config) {
    const bool done = FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return done;
}

} // namespace

namespace assets {

void holdBackSystemFonts() {
    FcConfig* config = FcConfigCreate();
    // The machine's own configuration file with all its rules, so that the embedded fonts are
    // hinted and smoothed exactly as they will be once the installed fonts are in. Without a
    // readable file the rules are fontconfig's defaults, as they would be later.
    FcConfigParseAndLoad(config, nullptr, FcTrue);
    // Fontconfig would otherwise look for changed font folders after 30 s and could bring the
    // installed fonts in behind Qt's back.
    FcConfigSetRescanInterval(config, 0);
    // Should fontconfig refuse, the game starts as any program does, with every font.
    if (!parse(config, "<fontconfig><reset-dirs/></fontconfig>")) {
        FcConfigDestroy(config);
        return;
    }
    heldBack = makeCurrent(config);
}

void takeInSystemFonts() {
    if (!heldBack || takeInTried)
        return;
    takeInTried = true;
    FcConfig* config = configWithInstalledFonts();
    if (!config || !makeCurrent(config))
        return;
    heldBack = false;
    // Qt keeps its own list of fonts, made from fontconfig's the first time it was needed.
    // Removing the application fonts makes it drop that list; the embedded fonts then go into
    // the new configuration, and the list is made anew at once, while the player looks at the
    // title, rather than in the middle of the game screen's first paint.
    QFontDatabase::removeAllApplicationFonts();
    registerFonts();
    QFontDatabase::families();
}

bool systemFontsHeldBack() {
    return heldBack;
}

} // namespace assets
