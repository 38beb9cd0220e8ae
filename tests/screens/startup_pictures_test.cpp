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
#include "tests/screens/recording_music_output.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The game's own pictures, with every decoding asked for written down.
class WatchedPictures {
public:
    elements::PictureProvider provider() {
        const elements::PictureProvider real = elements::resourcePictures();
        return {.header = real.header,
                .decoded =
                    [this, real](std::string_view name) {
                        decoded.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
                        return real.decoded(name);
                    },
                .ready = real.ready,
                .onBroken = {}};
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

// The game's own pictures with one of them broken: its header, or its pixels.
elements::PictureProvider withOneBroken(const QString& broken, const QString& part) {
    const elements::PictureProvider real = elements::resourcePictures();
    const auto fail = [broken, part](std::string_view name, const char* failing) {
        if (QString::fromUtf8(name.data(), qsizetype(name.size())) == broken && part == failing)
            throw elements::PictureError("the picture \"" + std::string(name) + "\" has a broken " +
                                         failing);
    };
    return {.header =
                [real, fail](std::string_view name) {
                    fail(name, "header");
                    return real.header(name);
                },
            .decoded =
                [real, fail](std::string_view name) {
                    fail(name, "pixels");
                    return real.decoded(name);
                },
            .ready = real.ready,
            .onBroken = {}};
}

} // namespace

Q_DECLARE_METATYPE(Screens::RoundScreens)

class StartupPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { assets::registerFonts(); }
    void onlyTheTitlePictureIsDecodedAtStartUp();
    void roundScreensAreMadeOnceTheTitleIsPainted();
    void aBrokenPictureIsReportedOnceAndEndsTheGame_data();
    void aBrokenPictureIsReportedOnceAndEndsTheGame();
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

// Every picture is built into the program: one that cannot be read, header or
// pixels, whichever screen shows it, is reported once and ends the game, and
// no round starts. The start-up reports what escapes the making of the
// screens, and the game then ends, as runGame does.
void StartupPicturesTest::aBrokenPictureIsReportedOnceAndEndsTheGame_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("startAtOnce"); // "STARTEN" before the title is painted
    for (const char* picture : {"title_collage", "kitchen", "basket", "result_collage"})
        for (const char* part : {"header", "pixels"})
            QTest::addRow("%s %s", picture, part) << picture << part << false;
    QTest::newRow("kitchen header, STARTEN at once") << "kitchen"
                                                     << "header" << true;
    QTest::newRow("kitchen pixels, STARTEN at once") << "kitchen"
                                                     << "pixels" << true;
}

void StartupPicturesTest::aBrokenPictureIsReportedOnceAndEndsTheGame() {
    QFETCH(QString, picture);
    QFETCH(QString, part);
    QFETCH(bool, startAtOnce);
    QStringList reported;
    const elements::ErrorBoxShower before = elements::setErrorBoxShower(
        [&reported](const QString&, const QString& text) { reported << text; });
    const auto restore = qScopeGuard([&before] { elements::setErrorBoxShower(before); });
    RecordingMusicOutput music;

    int exitStatus = -1;
    try {
        Screens screens(withOneBroken(picture, part), music, RoundScreens::AfterTitle);
        screens.backdrop->showWindow();
        if (startAtOnce)
            screens.title->Label3Click();
        // Should the game go on, this ends it with a status the test rejects.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        exitStatus = QCoreApplication::exec();
        QVERIFY(!screens.game || !screens.game->isVisible());
        if (part == "header") // its screen was never made
            QVERIFY(!screens.game);
    } catch (...) {
        elements::reportCurrentException();
        exitStatus = 0;
    }
    QCOMPARE(exitStatus, 0);
    QCOMPARE(reported, QStringList{"the picture \"" + picture + "\" has a broken " + part + "."});
    QVERIFY2(music.requests.filter(QStringLiteral("play")).isEmpty(), "a round started");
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
