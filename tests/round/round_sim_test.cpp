// round-sim, the developer's window onto the rules: what it prints for given
// commands and starting positions, worked out by hand from the item table.

#include "tools/round-sim/round_sim.h"

#include <QTest>

#include <sstream>

struct Placed {
    rules::TickHandler handler;
    std::size_t item; // its place among the handler's six
    rules::Position position;
};

constexpr auto t1 = rules::TickHandler::Timer1Timer;
constexpr auto t2 = rules::TickHandler::Timer2Timer;

Q_DECLARE_METATYPE(QList<Placed>)

class RoundSimTest : public QObject {
    Q_OBJECT

private slots:
    void prints_data();
    void prints();
};

void RoundSimTest::prints_data() {
    QTest::addColumn<QList<Placed>>("placed");
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("expected");

    // Chocolate is the first to reach the bottom, on Timer2's 9th tick
    // (392 + 9 x 32 = 680 > 650), 488 left of the basket, and takes the
    // first column, 469.
    QTest::newRow("fresh start") << QList<Placed>{} << QString("t2\n").repeated(9)
                                 << "Timer2Timer Image16 d=-488 missed score=0 respawn=469,245\n"
                                    "basket=720 score=0\n";
    // In one tick the can of vegetables misses (d = -720) and then the
    // chocolate is caught (d = 10, -5): the can's line still shows 0.
    QTest::newRow("score after each line's own catch test")
        << QList<Placed>{{t2, 0, {0, 620}}, {t2, 1, {730, 650}}} << "t2\n"
        << "Timer2Timer Image5 d=-720 missed score=0 respawn=469,232\n"
           "Timer2Timer Image16 d=10 caught score=-5 respawn=204,245\n"
           "basket=720 score=-5\n";
    // Steering between ticks; blank lines are skipped.
    QTest::newRow("steering") << QList<Placed>{{t1, 0, {700, 580}}} << "b\n\nb\n n \nt1\n"
                              << "Timer1Timer Image3 d=0 caught score=-30 respawn=469,232\n"
                                 "basket=700 score=-30\n";
}

void RoundSimTest::prints() {
    QFETCH(QList<Placed>, placed);
    QFETCH(QString, commands);
    QFETCH(QString, expected);
    rules::PositionTable positions = rules::PositionTable::atGameStart();
    for (const Placed& p : placed)
        positions.setItemPosition(p.handler, p.item, p.position);
    std::istringstream in(commands.toStdString());
    std::ostringstream out;
    std::ostringstream errors;
    QCOMPARE(runRoundSim(in, out, errors, positions), 0);
    QCOMPARE(QString::fromStdString(out.str()), expected);
    QCOMPARE(QString::fromStdString(errors.str()), QString());
}

QTEST_APPLESS_MAIN(RoundSimTest)
#include "round_sim_test.moc"
