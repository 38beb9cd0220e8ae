/*
 * Checks which platform chosenPlatform picks for made-up environments, so the variables of the
 * machine running the test play no part. Each table row lists settings as NAME=value,
 * environmentOf turns them into a reader, and the answer is compared with the row's expected
 * platform.
 */
#include "app/platform_choice.h"

#include <QTest>
#include <map>

namespace {

// "-" in the table stands for a variable that is not set at all.
EnvironmentReader environmentOf(const QStringList& settings) {
    std::map<std::string, std::string> values;
    for (const QString& setting : settings) {
        // Split at the first equals sign: "DISPLAY=:0" gives the name "DISPLAY" and the value
        // ":0", while "DISPLAY=" stores an empty value, which stays distinct from an absent name.
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        values[setting.left(equals).toStdString()] = setting.mid(equals + 1).toStdString();
    }
    // The map is captured by copy because the reader is called after this function has returned.
    return [values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace

class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void xcbOnlyUnderWaylandWithXWaylandAndNoChoice_data();
    void xcbOnlyUnderWaylandWithXWaylandAndNoChoice();
};

void PlatformChoiceTest::xcbOnlyUnderWaylandWithXWaylandAndNoChoice_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("platform"); // "-": Qt's own choice

    QTest::newRow("Wayland with XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << "xcb";
    // The session type alone has to count as Wayland here, as WAYLAND_DISPLAY is absent.
    QTest::newRow("Wayland session type with XWayland")
        << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << "xcb";
    QTest::newRow("empty platform is no choice")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM="} << "xcb";
    QTest::newRow("user chose Wayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"} << "-";
    QTest::newRow("user chose offscreen")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"}
        << "-";
    QTest::newRow("Wayland without XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "-";
    // An empty DISPLAY must give the same answer as the row above, where it is absent.
    QTest::newRow("Wayland, empty DISPLAY")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << "-";
    QTest::newRow("X11 session") << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"} << "-";
    QTest::newRow("empty WAYLAND_DISPLAY is no Wayland")
        << QStringList{"WAYLAND_DISPLAY=", "DISPLAY=:0"} << "-";
    QTest::newRow("nothing set") << QStringList{} << "-";
}

void PlatformChoiceTest::xcbOnlyUnderWaylandWithXWaylandAndNoChoice() {
    QFETCH(QStringList, environment);
    QFETCH(QString, platform);

    const std::optional<std::string> chosen = chosenPlatform(environmentOf(environment));
    // No choice becomes "-", so an empty string returned as a choice would fail the row instead of
    // passing for none.
    QCOMPARE(chosen ? QString::fromStdString(*chosen) : QStringLiteral("-"), platform);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
