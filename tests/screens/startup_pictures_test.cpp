// Which pictures the game decodes when: the title's before it shows, the
// others once the title is on the screen, or at the latest when a round
// starts, before the game screen shows. The game makes its game and result
// screens themselves only once the title is on the screen; tests and tools
// make them with the others. Both ways prepare the same pictures.

#include "assets/fonts.h"
#include "screens/elements/errors.h"
#include "screens/elements/picture_codecs.h"
#include "screens/elements/resource_pictures.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/screens.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The game's own pictures, with every decoding asked for written down.
class WatchedPictures {
public:
    elements::PictureProvider provider() {
        const elements::PictureProvider real = elements::resourcePictures();
        return {.header = real.header, .decoded = [this, real](std::string_view name) {
                    decoded.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
                    return real.decoded(name);
                }};
    }
    QStringList decoded;
};

QStringList unpreparedBoxes(const elements::Window& window) {
    QStringList names;
    for (const auto& element : window.elements())
        if (auto* box = dynamic_cast<const elements::PictureBox*>(element.get()))
            if (box->isVisible() && !box->isPrepared())
                names.append(box->name());
    return names;
}

using RoundScreens = Screens::RoundScreens;

void addRoundScreensRows() {
    QTest::addColumn<RoundScreens>("roundScreens");
    QTest::newRow("made with the others") << RoundScreens::WithTheOthers;
    QTest::newRow("made after the title") << RoundScreens::AfterTitle;
}

} // namespace

Q_DECLARE_METATYPE(Screens::RoundScreens)

class StartupPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { assets::registerFonts(); }
    void onlyTheTitlePictureIsDecodedAtStartUp();
    void roundScreensAreMadeOnceTheTitleIsPainted();
    void aRoundScreenThatCannotBeMadeEndsTheGame();
    void theOthersArePreparedOnceTheTitleIsPainted_data() { addRoundScreensRows(); }
    void theOthersArePreparedOnceTheTitleIsPainted();
    void startBeforeThatPreparesTheRestFirst_data() { addRoundScreensRows(); }
    void startBeforeThatPreparesTheRestFirst();
    void picturesDecodedFirstAreTheGamesOwn();

private:
    music::Silence silence_;
};

void StartupPicturesTest::onlyTheTitlePictureIsDecodedAtStartUp() {
    WatchedPictures pictures;
    Screens screens(pictures.provider(), silence_);
    QCOMPARE(pictures.decoded, QStringList{"title_collage"});
    QVERIFY(screens.title->Image1.isPrepared());
    QVERIFY(!unpreparedBoxes(*screens.game).isEmpty());
    QVERIFY(!unpreparedBoxes(*screens.result).isEmpty());
}

// Nobody sees the game and result screens before "STARTEN": the game makes
// them after the title's first paint, and the fall timers tick from then.
void StartupPicturesTest::roundScreensAreMadeOnceTheTitleIsPainted() {
    WatchedPictures pictures;
    Screens screens(pictures.provider(), silence_, RoundScreens::AfterTitle);
    QCOMPARE(pictures.decoded, QStringList{"title_collage"});
    QVERIFY(!screens.game);
    QVERIFY(!screens.result);
    QSignalSpy titlePainted(screens.title.get(), &elements::Window::firstPainted);
    screens.backdrop->showWindow();
    QTRY_VERIFY(screens.game);
    QCOMPARE(titlePainted.count(), 1);
    QVERIFY(screens.result);
    QVERIFY(screens.game->Timer1.isEnabled());
    QVERIFY(screens.game->Timer2.isEnabled());
    QVERIFY(!screens.game->isVisible());
}

// A picture of the game screen whose header is broken is reported, once,
// and ends the game, as it did when every screen was made at start-up.
void StartupPicturesTest::aRoundScreenThatCannotBeMadeEndsTheGame() {
    const elements::PictureProvider real = elements::resourcePictures();
    const elements::PictureProvider brokenKitchen{
        .header =
            [real](std::string_view name) {
                if (name == "kitchen")
                    throw elements::PictureError("the picture \"kitchen\" has a broken header");
                return real.header(name);
            },
        .decoded = real.decoded};
    QStringList reported;
    const elements::ErrorBoxShower before = elements::setErrorBoxShower(
        [&reported](const QString&, const QString& text) { reported << text; });
    {
        Screens screens(brokenKitchen, silence_, RoundScreens::AfterTitle);
        screens.backdrop->showWindow();
        QTRY_VERIFY(!reported.isEmpty());
        QTRY_VERIFY(!screens.backdrop->isVisible());
        QCOMPARE(reported, QStringList{"the picture \"kitchen\" has a broken header."});
        QVERIFY(!screens.game);
    }
    elements::setErrorBoxShower(before);
}

void StartupPicturesTest::theOthersArePreparedOnceTheTitleIsPainted() {
    QFETCH(RoundScreens, roundScreens);
    WatchedPictures pictures;
    Screens screens(pictures.provider(), silence_, roundScreens);
    screens.backdrop->showWindow();
    QTRY_VERIFY(screens.title->isVisible());
    QTRY_VERIFY(screens.game);
    QTRY_COMPARE(unpreparedBoxes(*screens.game), QStringList());
    QTRY_COMPARE(unpreparedBoxes(*screens.result), QStringList());
    QVERIFY(!screens.game->isVisible());
    QVERIFY(!screens.result->isVisible());
}

// Only the game screen's pictures are finished at Start, the result's when
// the result screen shows: a click waits for nothing it does not show.
void StartupPicturesTest::startBeforeThatPreparesTheRestFirst() {
    QFETCH(RoundScreens, roundScreens);
    WatchedPictures pictures;
    Screens screens(pictures.provider(), silence_, roundScreens);
    screens.title->Label3Click(); // before the event loop has run at all
    QCOMPARE(unpreparedBoxes(*screens.game), QStringList());
    QVERIFY(!pictures.decoded.contains("result_collage"));

    // The game screen's first paint finds everything ready.
    const qsizetype decodedBeforeShow = pictures.decoded.size();
    QVERIFY(QTest::qWaitForWindowExposed(screens.game.get()));
    screens.game->grab();
    QCOMPARE(pictures.decoded.size(), decodedBeforeShow);

    screens.game->Label9Click(); // leave early: the result shows
    QCOMPARE(unpreparedBoxes(*screens.result), QStringList());
}

// The title's picture is decoded on a worker thread while Qt starts; what
// it hands over is the picture itself, once, and its errors are the
// picture's own, met when it is asked for.
void StartupPicturesTest::picturesDecodedFirstAreTheGamesOwn() {
    QCOMPARE(TForm1::pictureNames(), std::vector<std::string>{"title_collage"});
    const elements::PictureProvider pictures =
        elements::resourcePicturesDecodingFirst({"title_collage", "no_such_picture"});
    const elements::PicturePtr early = pictures.decoded("title_collage");
    QFile file(":/pictures/title_collage.jpg");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(early->image, elements::decodePicture("title_collage", file.readAll())->image);
    QCOMPARE(pictures.decoded("title_collage"), early); // shared while held
    try {
        pictures.decoded("no_such_picture");
        QFAIL("an unknown picture was decoded");
    } catch (const elements::PictureError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("no_such_picture"), error.what());
    }
}

QTEST_MAIN(StartupPicturesTest)
#include "startup_pictures_test.moc"
