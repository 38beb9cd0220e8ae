// The screens ask for Windows font families; after registerFonts() each must come out as the
// embedded look-alike. CTest runs this twice: with the machine's fonts, and with fontconfig shown
// no fonts at all, where only the embedded files can answer.

#include "assets/font_loading.h"
#include "assets/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include <stdexcept>

// Registers the embedded fonts once, then asks Qt which font it really picks for each requested
// family and weight. A second data-driven test hands bad resources to the loader and expects an
// exception naming the resource. The font checks rely on initTestCase having run first, which Qt
// Test guarantees by calling it before the other slots.
class AssetsFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void askedFamilyGetsLookAlike_data();
    void askedFamilyGetsLookAlike();
    void badFontFileNamesItself_data();
    void badFontFileNamesItself();
};

void AssetsFontsTest::initTestCase() {
    assets::registerFonts();
}

void AssetsFontsTest::askedFamilyGetsLookAlike_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Comic Sans MS") << "Comic Sans MS" << false << "Comic Neue";
    QTest::newRow("Comic Sans MS bold") << "Comic Sans MS" << true << "Comic Neue";
    QTest::newRow("Arial") << "Arial" << false << "Liberation Sans";
    QTest::newRow("Arial bold") << "Arial" << true << "Liberation Sans";
    QTest::newRow("Cir Arial bold") << "Cir Arial" << true << "Liberation Sans";
}

void AssetsFontsTest::askedFamilyGetsLookAlike() {
    QFETCH(QString, asked);
    QFETCH(bool, bold);
    QFETCH(QString, expected);
    // With the real family installed, Qt would match it directly and the comparison below would
    // say nothing about the look-alike.
    if (QFontDatabase::families().contains(asked, Qt::CaseInsensitive)) {
        QSKIP("the real font is installed here, and it is used as it should be");
    }

    QFont font(asked);
    font.setPixelSize(32);
    font.setBold(bold);
    // QFont only repeats what was asked for; QFontInfo reports the font that was matched, so a
    // substitution shows here.
    const QFontInfo info(font);
    QCOMPARE(info.family(), expected);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.pixelSize(), 32);
}

void AssetsFontsTest::badFontFileNamesItself_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("family");

    QTest::newRow("missing file") << ":/fonts/NoSuchFont.ttf"
                                  << "Comic Neue";
    QTest::newRow("not a font") << ":/pictures/kitchen.jpg"
                                << "Comic Neue";
    // This resource is a real font, so only the check of the family it provides can reject it.
    QTest::newRow("other family") << ":/fonts/ComicNeue-Bold.otf"
                                  << "Liberation Sans";
}

void AssetsFontsTest::badFontFileNamesItself() {
    QFETCH(QString, resource);
    QFETCH(QString, family);
    try {
        assets::detail::loadFont(resource, family);
        // QFAIL returns from the slot, so a load that succeeds never reaches the check of the
        // message.
        QFAIL("no error for a bad font file");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(resource), error.what());
    }
}

QTEST_MAIN(AssetsFontsTest)
#include "assets_fonts_test.moc"
