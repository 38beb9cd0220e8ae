// The screens' pictures the build made ready: drawn as they are, nothing
// decoded, and each screen looks exactly as it does from its decoded
// pictures. A ready picture made for another size is not taken: that
// box decodes.

#include "app/ready_pictures_built.h"
#include "assets/fonts.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"

#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using ReadyTable = std::vector<elements::ReadyPicture>;
Q_DECLARE_METATYPE(ReadyTable)

namespace {

enum class Screen { Title, Result, Game };

std::unique_ptr<elements::Window> made(Screen screen, const elements::PictureProvider& pictures) {
    switch (screen) {
    case Screen::Title:
        return std::make_unique<TForm1>(pictures);
    case Screen::Result:
        return std::make_unique<TForm2>(pictures);
    case Screen::Game:
        break;
    }
    return std::make_unique<TForm3>(pictures);
}

} // namespace

class ReadyPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyBigPictureIsReady();
    void eachPictureOnce();
    void screenLooksTheSame_data();
    void screenLooksTheSame();
};

void ReadyPicturesTest::initTestCase() {
    if (builtReadyPictures().empty())
        QSKIP("a cross build has no ready pictures");
    assets::registerFonts();
}

// The title's collage is shown first; the result's would otherwise be
// decoded and held through the whole round; the kitchen would be decoded
// and scaled while the player waits for the round, should Start come before
// the idle time has prepared it.
void ReadyPicturesTest::everyBigPictureIsReady() {
    for (const char* name : {"title_collage", "result_collage", "kitchen"})
        QVERIFY2(elements::hasReadyPicture(builtReadyPictures(), name), name);
}

// A picture shown by several boxes of one size (a falling good and its twin
// in the legend) is in the program once.
void ReadyPicturesTest::eachPictureOnce() {
    std::set<std::tuple<std::string, int, int, bool>> seen;
    for (const elements::ReadyPicture& picture : builtReadyPictures()) {
        const bool first = seen.emplace(std::string(picture.name), picture.device.width(),
                                        picture.device.height(), picture.keyed)
                               .second;
        QVERIFY2(first, std::string(picture.name).c_str());
    }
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
    QTest::newRow("game, the build's pictures")
        << Screen::Game << ReadyTable(built.begin(), built.end()) << QStringList();
    QTest::newRow("game, made for another size")
        << Screen::Game << otherSize
        << QStringList{"apples",    "basket",  "cauliflower", "chocolate", "cigarettes",
                       "hamburger", "kitchen", "peppers",     "pizza",     "tin_can",
                       "tomatoes",  "veg_can", "water",       "whisky"};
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
