// The title's and the result's pictures the build made ready: drawn as they
// are, nothing decoded, and each screen looks exactly as it does from its
// decoded pictures. A ready picture made for another size is not taken: that
// box decodes.

#include "app/ready_pictures_built.h"
#include "assets/fonts.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

using ReadyTable = std::vector<elements::ReadyPicture>;
Q_DECLARE_METATYPE(ReadyTable)

namespace {

enum class Screen { Title, Result };

std::unique_ptr<elements::Window> made(Screen screen, const elements::PictureProvider& pictures) {
    if (screen == Screen::Title)
        return std::make_unique<TForm1>(pictures);
    return std::make_unique<TForm2>(pictures);
}

} // namespace

class ReadyPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCollageIsReady();
    void screenLooksTheSame_data();
    void screenLooksTheSame();
};

void ReadyPicturesTest::initTestCase() {
    if (builtReadyPictures().empty())
        QSKIP("a cross build has no ready pictures");
    assets::registerFonts();
}

// The two collages are the big pictures: the title's is shown first, the
// result's would otherwise be decoded and held through the whole round.
void ReadyPicturesTest::everyCollageIsReady() {
    for (const char* name : {"title_collage", "result_collage"})
        QVERIFY2(elements::hasReadyPicture(builtReadyPictures(), name), name);
}

void ReadyPicturesTest::screenLooksTheSame_data() {
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<ReadyTable>("ready");
    QTest::addColumn<QStringList>("decoded");

    const auto built = builtReadyPictures();
    // The same pixels said to be of another size: the box cannot take them.
    ReadyTable otherSize(built.begin(), built.end());
    for (elements::ReadyPicture& picture : otherSize)
        picture.device = QSize(1, 1);

    QTest::newRow("title, the build's pictures")
        << Screen::Title << ReadyTable(built.begin(), built.end()) << QStringList();
    QTest::newRow("title, made for another size")
        << Screen::Title << otherSize << QStringList{"title_collage"};
    QTest::newRow("result, the build's pictures")
        << Screen::Result << ReadyTable(built.begin(), built.end()) << QStringList();
    QTest::newRow("result, made for another size")
        << Screen::Result << otherSize << QStringList{"result_collage"};
}

void ReadyPicturesTest::screenLooksTheSame() {
    QFETCH(Screen, screen);
    QFETCH(ReadyTable, ready);
    QFETCH(QStringList, decoded);

    QStringList asked;
    elements::PictureProvider watched = elements::resourcePictures(ready);
    watched.decoded = [&asked](std::string_view name) {
        asked.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
        return elements::loadResourcePicture(name);
    };
    const QImage drawn = made(screen, watched)->grab().toImage();
    asked.removeDuplicates();
    asked.sort();
    QCOMPARE(asked, decoded);

    QCOMPARE(drawn, made(screen, elements::resourcePictures())->grab().toImage());
}

QTEST_MAIN(ReadyPicturesTest)
#include "ready_pictures_test.moc"
