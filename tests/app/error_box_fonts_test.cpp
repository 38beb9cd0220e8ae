// The error box is drawn in the desktop's own font and must show every
// character of its message, also those the game's embedded fonts lack. The
// game holds the installed fonts back until its title is painted: an error
// reported before that, and one after it, must both find them.
//
// Runs the game's real start-up and the real error box. The start-up makes
// the application object, so each row runs in a process of its own: CTest
// starts this program once per row.

#include "app/startup.h"
#include "assets/system_fonts.h"
#include "screens/elements/errors.h"
#include "screens/units/Unit1.h"
#include "screens/units/screens.h"

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <vector>

namespace {

enum class Moment { BeforeFirstPaint, AfterFirstPaint };

// What was seen in the open box.
struct Seen {
    bool boxShown = false;
    bool fontsHeldBack = true; // when the error was reported
    QString text;
    QString askedFamily;            // the box's font as Qt names it
    QString family;                 // the family Qt draws it in
    std::vector<quint32> glyphs;    // for the message as the box's label lays it out
    std::vector<quint32> boxGlyphs; // the same for characters no font has
    QImage drawn;                   // the label as drawn
    QImage drawnAsBoxes;            // the label with every character one no font has
};

QLabel* messageLabel(QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == box.text())
            return label;
    return nullptr;
}

std::vector<quint32> glyphsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            glyphs.push_back(glyph);
    return glyphs;
}

// The family fontconfig's own configuration, with every installed font,
// draws `family` in: the desktop's choice. Qt calls fontconfig's generic
// "sans-serif" "Sans Serif".
QString desktopChoice(const QString& family) {
    const QString asked =
        family == QLatin1String("Sans Serif") ? QStringLiteral("sans-serif") : family;
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(asked.toUtf8().constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* chosen = nullptr;
    QString choice;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &chosen) == FcResultMatch)
        choice = QString::fromUtf8(reinterpret_cast<const char*>(chosen));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return choice;
}

// U+0378 is no character at all: every font draws its "missing" box for it.
QString missingCharacters(qsizetype count) {
    return QString(count, QChar(0x0378));
}

void inspect(QMessageBox& box, Seen& seen) {
    seen.boxShown = true;
    seen.text = box.text();
    QLabel* label = messageLabel(box);
    if (!label)
        return;
    seen.askedFamily = label->font().family();
    seen.family = QFontInfo(label->font()).family();
    seen.glyphs = glyphsOf(label->text(), label->font());
    seen.drawn = label->grab().toImage();
    const QString shown = label->text();
    label->setText(missingCharacters(shown.size()));
    seen.boxGlyphs = glyphsOf(label->text(), label->font());
    seen.drawnAsBoxes = label->grab().toImage();
    label->setText(shown);
}

// Reports `message` in the error box, looks at the box while it is open,
// closes it and ends the game.
void reportAndLook(const QString& message, Seen& seen) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        inspect(*box, seen);
        box->done(QMessageBox::Ok);
    });
    poll->start(20);
    seen.fontsHeldBack = assets::systemFontsHeldBack();
    elements::reportError(message);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

} // namespace

Q_DECLARE_METATYPE(Moment)

class ErrorBoxFontsTest : public QObject {
    Q_OBJECT

private slots:
    void messageIsDrawnWithRealGlyphs_data();
    void messageIsDrawnWithRealGlyphs();
};

// The box comes in the desktop's own font, and every character of its
// message is drawn with a glyph of a font that has it.
void ErrorBoxFontsTest::messageIsDrawnWithRealGlyphs_data() {
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("message");
    // "The picture cannot be read", in Chinese and in Georgian: the embedded
    // Comic Neue and Liberation Sans have neither script.
    const QString chinese = QString::fromUtf8("图片无法读取");
    const QString georgian = QString::fromUtf8("სურათი ვერ იკითხება");
    QTest::newRow("Chinese before the first paint") << Moment::BeforeFirstPaint << chinese;
    QTest::newRow("Chinese after the first paint") << Moment::AfterFirstPaint << chinese;
    QTest::newRow("Georgian before the first paint") << Moment::BeforeFirstPaint << georgian;
    QTest::newRow("Georgian after the first paint") << Moment::AfterFirstPaint << georgian;
}

void ErrorBoxFontsTest::messageIsDrawnWithRealGlyphs() {
    QFETCH(Moment, moment);
    QFETCH(QString, message);
    Seen seen;
    startup::Observer observer;
    observer.screensCreated = [&](Screens& screens) {
        if (moment == Moment::BeforeFirstPaint) {
            reportAndLook(message, seen);
            return;
        }
        QObject::connect(screens.title.get(), &elements::Window::firstPainted, qApp, [&] {
            QTimer::singleShot(0, qApp, [&] { reportAndLook(message, seen); });
        });
    };
    char programName[] = "error_box_fonts_test";
    QCOMPARE(startup::runGame(programName, observer), 0);

    QVERIFY(seen.boxShown);
    QCOMPARE(seen.fontsHeldBack, moment == Moment::BeforeFirstPaint);
    QCOMPARE(seen.text, message + QLatin1Char('.'));
    QCOMPARE(seen.family, desktopChoice(seen.askedFamily));
    // The yardstick: characters no font has come out as glyph 0, the box.
    QVERIFY(!seen.boxGlyphs.empty());
    for (quint32 glyph : seen.boxGlyphs)
        QCOMPARE(glyph, 0u);
    // Every character of the message comes from a font that has it.
    QCOMPARE(seen.glyphs.size(), static_cast<std::size_t>(seen.text.size()));
    for (quint32 glyph : seen.glyphs)
        QVERIFY2(glyph != 0, "a character of the message is drawn as a box");
    QVERIFY(!seen.drawn.isNull());
    QVERIFY2(seen.drawn != seen.drawnAsBoxes, "the message looks like a row of boxes");
}

QTEST_APPLESS_MAIN(ErrorBoxFontsTest)
#include "error_box_fonts_test.moc"
