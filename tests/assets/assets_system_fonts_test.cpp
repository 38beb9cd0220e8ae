// The installed fonts are held back from the start and taken in later. The
// yardstick is fontconfig's own list of the installed families, read here
// through a configuration of the test's own.

#include "assets/fonts.h"
#include "assets/system_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <fontconfig/fontconfig.h>

namespace {

// Every installed family by its first name, as fontconfig's default
// configuration lists it (Qt lists a font under its first name only).
QStringList installedFamilies() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* any = FcPatternCreate();
    FcObjectSet* familyOnly = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, any, familyOnly);
    QStringList families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families << QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(familyOnly);
    FcPatternDestroy(any);
    FcConfigDestroy(config);
    families.removeDuplicates();
    return families;
}

// Qt's list of families, each without the foundry Qt adds in brackets when
// two foundries make fonts of one family ("Standard Symbols PS [urw]").
QStringList listedFamilies() {
    QStringList families;
    for (const QString& listed : QFontDatabase::families())
        families << listed.section(QStringLiteral(" ["), 0, 0);
    families.removeDuplicates();
    return families;
}

bool isOwn(const QString& family) {
    return assets::ownFamilies().contains(family, Qt::CaseInsensitive);
}

} // namespace

class AssetsSystemFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void heldBackOnlyTheGamesFontsAreThere();
    void takenInEveryInstalledFamilyIsThere();
    void takingInAgainChangesNothing();
    void takenInFontsAreNotScannedAgain();

private:
    QStringList installed_;
};

void AssetsSystemFontsTest::initTestCase() {
    installed_ = installedFamilies();
    // Every machine with fontconfig has some font of another family than the game's.
    QVERIFY(std::any_of(installed_.begin(), installed_.end(),
                        [](const QString& family) { return !isOwn(family); }));
    QVERIFY(assets::systemFontsHeldBack());
    assets::registerFonts();
}

void AssetsSystemFontsTest::heldBackOnlyTheGamesFontsAreThere() {
    const QStringList listed = listedFamilies();
    for (const QString& family : installed_)
        if (!isOwn(family))
            QVERIFY2(!listed.contains(family), qPrintable(family + " is listed"));
    QVERIFY(listed.contains(QStringLiteral("Comic Neue")));
    QVERIFY(listed.contains(QStringLiteral("Liberation Sans")));
}

void AssetsSystemFontsTest::takenInEveryInstalledFamilyIsThere() {
    assets::takeInSystemFonts();
    QVERIFY(!assets::systemFontsHeldBack());
    const QStringList listed = listedFamilies();
    for (const QString& family : installed_)
        QVERIFY2(listed.contains(family, Qt::CaseInsensitive), qPrintable(family + " is missing"));
    // The screens' families still come out as the embedded look-alikes.
    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPixelSize(32);
    QCOMPARE(QFontInfo(comic).family(), QStringLiteral("Comic Neue"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
}

// Every error box asks for the installed fonts: only the first time may
// Qt's list of fonts be made anew.
void AssetsSystemFontsTest::takingInAgainChangesNothing() {
    const QStringList before = QFontDatabase::families();
    QSignalSpy changes(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    assets::takeInSystemFonts();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(QFontDatabase::families(), before);
}

// Fontconfig would otherwise go through every font folder again each 30 s,
// in the middle of a round on a desktop with many fonts.
void AssetsSystemFontsTest::takenInFontsAreNotScannedAgain() {
    assets::takeInSystemFonts();
    QCOMPARE(FcConfigGetRescanInterval(nullptr), 0);
}

// The fonts are held back before the application object exists, as the game does.
int main(int argc, char** argv) {
    assets::holdBackSystemFonts();
    QGuiApplication application(argc, argv);
    AssetsSystemFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "assets_system_fonts_test.moc"
