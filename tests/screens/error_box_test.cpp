// A handler that fails during a round shows the real error box. However the
// person closes it, the game must go on as it was: the same screens shown, the
// fall timers ticking, nothing asked to quit, and the next failure shows a box
// again. Runs on the offscreen platform and on a real X server.

#include "assets/fonts.h"
#include "screens/elements/resource_pictures.h"
#include "screens/music/music_output.h"
#include "screens/units/Unit1.h"
#include "screens/units/Unit2.h"
#include "screens/units/Unit3.h"
#include "screens/units/Unit4.h"
#include "screens/units/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

enum class CloseBy { OkButton, Enter, Escape, CloseCommand };

// Counts the requests to quit the program that reach the application.
class QuitWatcher : public QObject {
public:
    QuitWatcher() { qApp->installEventFilter(this); }
    ~QuitWatcher() override { qApp->removeEventFilter(this); }
    int requests = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit)
            ++requests;
        return false;
    }
};

// Closes every error box that opens, the way a person would. The box runs its
// own event loop inside the failing handler, so it is found from a timer.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(CloseBy way) : way_(way) {
        connect(&poll_, &QTimer::timeout, this, [this] { closeOpenBox(); });
        poll_.start(20);
    }
    int closed = 0;
    QString lastCaption;
    QString lastText;

private:
    void closeOpenBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        lastCaption = box->windowTitle();
        lastText = box->text();
        ++closed;
        switch (way_) {
        case CloseBy::OkButton:
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case CloseBy::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case CloseBy::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case CloseBy::CloseCommand:
            // What a window manager's close button sends.
            box->windowHandle()->close();
            break;
        }
    }

    CloseBy way_;
    QTimer poll_;
};

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { assets::registerFonts(); }
    void closingTheBoxKeepsTheGameRunning_data();
    void closingTheBoxKeepsTheGameRunning();

private:
    static void playRoundWithFailures(Screens& screens, CloseBy way);
    // A score that is no number makes the next catch throw: the whisky is put
    // just above its bottom line, right above the basket. It throws again on
    // every tick until the score is a number again.
    static void makeNextCatchFail(TForm3& game) {
        game.label("Label2").setCaption("kein");
        game.pictureBox("Image3").setPosition(game.pictureBox("Image1").left() + 10, 580);
    }
};

void ErrorBoxTest::closingTheBoxKeepsTheGameRunning_data() {
    QTest::addColumn<CloseBy>("way");
    QTest::newRow("OK button") << CloseBy::OkButton;
    QTest::newRow("Enter") << CloseBy::Enter;
    QTest::newRow("Esc") << CloseBy::Escape;
    QTest::newRow("close command") << CloseBy::CloseCommand;
}

// Qt decides about quitting only while the application's event loop runs,
// so the round is played inside it, as in the game.
void ErrorBoxTest::closingTheBoxKeepsTheGameRunning() {
    QFETCH(CloseBy, way);
    music::Silence silence;
    Screens screens(elements::resourcePictures(), silence);
    QuitWatcher quits;
    QTimer::singleShot(0, [&] {
        playRoundWithFailures(screens, way);
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    QCOMPARE(quits.requests, 0);
}

void ErrorBoxTest::playRoundWithFailures(Screens& screens, CloseBy way) {
    screens.backdrop->showWindow();
    QTRY_VERIFY(screens.title->isVisible());
    screens.title->Label3Click();
    TForm3& game = *screens.game;
    QVERIFY(QTest::qWaitForWindowExposed(&game));
    const auto shownAsBefore = [&] {
        return screens.backdrop->isVisible() && screens.title->isVisible() && game.isVisible() &&
               !screens.result->isVisible();
    };

    BoxCloser closer(way);
    for (int box = 1; box <= 2; ++box) {
        makeNextCatchFail(game);
        QTRY_COMPARE_WITH_TIMEOUT(closer.closed, box, 5000);
        QCOMPARE(closer.lastCaption, QStringLiteral("error_box_test"));
        QCOMPARE(closer.lastText, QStringLiteral("The score \"kein\" is not a number."));

        // With a readable score again the failing timer's goods fall on: the
        // water comes after the whisky in the same tick.
        game.label("Label2").setCaption("0");
        const int waterTop = game.pictureBox("Image4").top();
        QTRY_VERIFY(game.pictureBox("Image4").top() != waterTop);
        QVERIFY(shownAsBefore());
        QVERIFY(game.roundRunning());
    }
}

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
