// A fontconfig that fails when the game takes in the installed fonts is no
// error: the screens never need those fonts. Whether that happens after the
// title's first paint or for an error box before it, no box tells of it, the
// installed fonts stay out and the screens keep the embedded fonts; an error
// box reported before the paint still shows its own message.
//
// The fontconfig calls of the taking in fail on request: this program defines
// them itself, and hands every other call on to fontconfig. The fonts are
// taken in once a process, so each row runs in a process of its own: CTest
// starts this program once per row.

#include "app/system_fonts_at_start.h"
#include "assets/fonts.h"
#include "assets/system_fonts.h"
#include "screens/elements/errors.h"
#include "screens/elements/window.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

namespace {

// The call that fails, while `failing` is set; every call is counted.
QString failing;
int failedCalls = 0;
// The texts of the error boxes shown.
QStringList boxes;

template <typename Function> Function* fontconfigsOwn(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

bool fails(const char* name) {
    if (failing != QLatin1String(name))
        return false;
    ++failedCalls;
    return true;
}

} // namespace

extern "C" {

FcConfig* FcInitLoadConfig() {
    static auto* own = fontconfigsOwn<FcConfig*()>("FcInitLoadConfig");
    return fails("FcInitLoadConfig") ? nullptr : own();
}

FcBool FcConfigBuildFonts(FcConfig* config) {
    static auto* own = fontconfigsOwn<FcBool(FcConfig*)>("FcConfigBuildFonts");
    return fails("FcConfigBuildFonts") ? FcFalse : own(config);
}

FcBool FcConfigSetCurrent(FcConfig* config) {
    static auto* own = fontconfigsOwn<FcBool(FcConfig*)>("FcConfigSetCurrent");
    return fails("FcConfigSetCurrent") ? FcFalse : own(config);
}

} // extern "C"

enum class Moment { BeforeFirstPaint, AfterFirstPaint };
Q_DECLARE_METATYPE(Moment)

class FontconfigFailureTest : public QObject {
    Q_OBJECT

private slots:
    void ignoredBeforeAndAfterTheFirstPaint_data();
    void ignoredBeforeAndAfterTheFirstPaint();
};

void FontconfigFailureTest::ignoredBeforeAndAfterTheFirstPaint_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<Moment>("moment");
    for (const char* call : {"FcInitLoadConfig", "FcConfigBuildFonts", "FcConfigSetCurrent"}) {
        QTest::addRow("%s before the first paint", call) << call << Moment::BeforeFirstPaint;
        QTest::addRow("%s after the first paint", call) << call << Moment::AfterFirstPaint;
    }
}

void FontconfigFailureTest::ignoredBeforeAndAfterTheFirstPaint() {
    QFETCH(QString, call);
    QFETCH(Moment, moment);
    assets::registerFonts();
    QVERIFY(assets::systemFontsHeldBack());

    const elements::ElementRow rows[] = {{.kind = elements::Kind::Label,
                                          .name = "Label3",
                                          .text = "STARTEN",
                                          .font = {"Comic Sans MS", 21}}};
    elements::Window title({.caption = "Mirelunda", .clientWidth = 200, .clientHeight = 100}, rows,
                           {}, {});
    startup::takeInSystemFontsAfterFirstPaint(title, [&title] { return std::vector{&title}; });
    failing = call;
    QStringList expected;
    if (moment == Moment::BeforeFirstPaint) {
        elements::reportError(QStringLiteral("Kein Bild"));
        expected << QStringLiteral("Kein Bild.");
    }
    QSignalSpy painted(&title, &elements::Window::firstPainted);
    title.showWindow();
    QVERIFY(painted.wait());
    QCoreApplication::processEvents();
    failing.clear();

    QCOMPARE(failedCalls, 1); // the failure was met, once
    QCOMPARE(boxes, expected);
    QVERIFY(assets::systemFontsHeldBack());
    QCOMPARE(QFontInfo(title.label("Label3").font()).family(), QStringLiteral("Comic Neue"));
}

// The fonts are held back before the application object exists, as the game does; the error
// boxes are recorded behind the start-up's own shower, which takes the fonts in first.
int main(int argc, char** argv) {
    elements::setErrorBoxShower([](const QString&, const QString& text) { boxes << text; });
    startup::holdBackSystemFonts();
    QApplication application(argc, argv);
    FontconfigFailureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fontconfig_failure_test.moc"
