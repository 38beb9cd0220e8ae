// The title's pictures the build made ready: drawn as they are, nothing
// decoded, and the title looks exactly as it does from its decoded pictures.
// A ready picture made for another size is not taken: that box decodes.

#include "app/ready_pictures_built.h"
#include "assets/fonts.h"
#include "screens/elements/resource_pictures.h"
#include "screens/units/Unit1.h"

#include <QTest>

#include <string>
#include <vector>

using ReadyTable = std::vector<elements::ReadyPicture>;
Q_DECLARE_METATYPE(ReadyTable)

class ReadyPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void titleLooksTheSame_data();
    void titleLooksTheSame();
};

void ReadyPicturesTest::initTestCase() {
    if (builtReadyPictures().empty())
        QSKIP("a cross build has no ready pictures");
    assets::registerFonts();
}

void ReadyPicturesTest::titleLooksTheSame_data() {
    QTest::addColumn<ReadyTable>("ready");
    QTest::addColumn<QStringList>("decoded");

    const auto built = builtReadyPictures();
    QStringList none;
    QTest::newRow("the build's pictures") << ReadyTable(built.begin(), built.end()) << none;

    // The same pixels said to be of another size: the box cannot take them.
    ReadyTable otherSize(built.begin(), built.end());
    QStringList all;
    for (elements::ReadyPicture& picture : otherSize) {
        picture.device = QSize(1, 1);
        all.append(QString::fromUtf8(picture.name.data(), qsizetype(picture.name.size())));
    }
    QTest::newRow("made for another size") << otherSize << all;
}

void ReadyPicturesTest::titleLooksTheSame() {
    QFETCH(ReadyTable, ready);
    QFETCH(QStringList, decoded);

    QStringList asked;
    elements::PictureProvider watched = elements::resourcePictures(ready);
    watched.decoded = [&asked](std::string_view name) {
        asked.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
        return elements::loadResourcePicture(name);
    };
    TForm1 fromReady(watched);
    const QImage drawn = fromReady.grab().toImage();
    asked.removeDuplicates();
    asked.sort();
    decoded.sort();
    QCOMPARE(asked, decoded);

    TForm1 fromDecoded(elements::resourcePictures());
    QCOMPARE(drawn, fromDecoded.grab().toImage());
}

QTEST_MAIN(ReadyPicturesTest)
#include "ready_pictures_test.moc"
