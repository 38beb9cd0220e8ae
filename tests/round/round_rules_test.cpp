// The rules of the round, run without any window.

#include "round/falling_items.h"
#include "round/position_table.h"
#include "round/score_text.h"
#include "round/steering.h"

#include <QTest>

#include <algorithm>
#include <locale>

using rules::CatchTest;
using rules::PositionTable;
using rules::SpawnColumns;
using rules::TickHandler;

namespace {

// An item by its handler and its place among that handler's six.
struct Item {
    TickHandler handler;
    std::size_t inGroup;
};

constexpr TickHandler t1 = TickHandler::Timer1Timer;
constexpr TickHandler t2 = TickHandler::Timer2Timer;
constexpr Item water{t1, 1}, tomatoes{t1, 2}, cauliflower{t1, 3};
constexpr Item chocolate{t2, 1};

// Where a fresh game's items start, written out here so that the rules are
// tested against the item table rather than against the screen's layout.
// clang-format off
const rules::Position timer1Starts[] = {{16, 192}, {264, 240}, {584, 248}, {496, 248}, {456, 176}, {80, 280}};
const rules::Position timer2Starts[] = {{304, 384}, {232, 392}, {320, 272}, {136, 392}, {208, 464}, {544, 184}};
// clang-format on

// German-style numbers: comma as decimal separator, dots grouping thousands.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A fresh round whose score hook counts every catch, as round-sim does.
struct Round {
    PositionTable positions;
    SpawnColumns columns;
    std::string score = "0";

    Round() {
        for (std::size_t i = 0; i < rules::itemsPerHandler; ++i) {
            positions.setItemPosition(t1, i, timer1Starts[i]);
            positions.setItemPosition(t2, i, timer2Starts[i]);
        }
        positions.setBasketLeft(720);
    }
    rules::Position position(Item item) const {
        return positions.itemPosition(item.handler, item.inGroup);
    }
    void place(Item item, rules::Position position) {
        positions.setItemPosition(item.handler, item.inGroup, position);
    }
    std::vector<CatchTest> tick(TickHandler handler) {
        return rules::tick(handler, positions, columns,
                           [this](int points) { score = rules::applyPoints(score, points); });
    }
};

// Ticks the handler of one item until it passes its bottom line; returns the tick count.
int ticksUntilBottom(Round& round, Item item) {
    for (int ticks = 1; ticks < 1000; ++ticks) {
        for (const CatchTest& test : round.tick(item.handler))
            if (test.item == item.inGroup)
                return ticks;
    }
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(TickHandler)

class RoundRulesTest : public QObject {
    Q_OBJECT

private slots:
    void catchWindow_data();
    void catchWindow();
    void bottomLineMetExactlyIsNotYetTheBottom();
    void firstAndLaterFalls_data();
    void firstAndLaterFalls();
    void freshRoundFirstFall();
    void gameStartsFromTheItemTable();
    void twoItemsInOneTickDrawColumnsInTableOrder();
    void caughtAndMissedRespawnAlike();
    void basketIsReadPerItem();
    void generatorFirstTenColumns();
    void scoreText_data();
    void scoreText();
    void commaLocaleReadsAndWritesWholeNumbers_data();
    void commaLocaleReadsAndWritesWholeNumbers();
    void scoreThroughThePersonsLocale_data();
    void scoreThroughThePersonsLocale();
    void scoreThatIsNoNumberIsAnError();
    void steeringClamps();
};

// Every item's catch window, from the item table by hand: the lowest and the
// highest d that catch, one between them, and one past each end. The item
// stands on its bottom line with the basket at 300, so its next step passes
// the line; the score starts at "100".
void RoundRulesTest::catchWindow_data() {
    QTest::addColumn<TickHandler>("handler");
    QTest::addColumn<int>("inGroup"); // the item's place among its handler's six
    QTest::addColumn<int>("bottomLine");
    QTest::addColumn<int>("respawnTop");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("score");

    // clang-format off
    const struct {
        const char* shows;
        TickHandler handler;
        int inGroup, bottomLine, respawnTop, lowest, highest;
        const char* scoreWhenCaught;
    } items[] = {
        // shows          handler  #  bottom respawn  d from..to  caught
        {"whisky",        t1,      0, 580,   232,      -7, 71,    "70"},
        {"water",         t1,      1, 580,   232,     -23, 39,    "120"},
        {"tomatoes",      t1,      2, 650,   400,     -23, 39,    "120"},
        {"cauliflower",   t1,      3, 620,   232,       1, 49,    "120"},
        {"apples",        t1,      4, 620,   232,      -7, 71,    "120"},
        {"cigarettes",    t1,      5, 620,   232,      -7, 71,    "70"},
        {"vegetable can", t2,      0, 620,   232,       1, 49,    "95"},
        {"chocolate",     t2,      1, 650,   245,       1, 49,    "95"},
        {"tin can",       t2,      2, 640,   245,       1, 49,    "95"},
        {"pizza",         t2,      3, 650,   245,       1, 49,    "95"},
        {"hamburger",     t2,      4, 640,   245,       1, 49,    "95"},
        {"peppers",       t2,      5, 650,   245,       1, 49,    "120"}, // healthy: they add
    };
    // clang-format on
    for (const auto& item : items) {
        const auto row = [&](const char* what, int d, const char* score) {
            QTest::addRow("%s %s d=%d", item.shows, what, d)
                << item.handler << item.inGroup << item.bottomLine << item.respawnTop << d
                << QString(score);
        };
        row("below", item.lowest - 1, "100");
        row("lowest", item.lowest, item.scoreWhenCaught);
        row("inside", (item.lowest + item.highest) / 2, item.scoreWhenCaught);
        row("highest", item.highest, item.scoreWhenCaught);
        row("above", item.highest + 1, "100");
    }
}

// Driven through the real tick with a position table.
void RoundRulesTest::catchWindow() {
    QFETCH(TickHandler, handler);
    QFETCH(int, inGroup);
    QFETCH(int, bottomLine);
    QFETCH(int, respawnTop);
    QFETCH(int, d);
    QFETCH(QString, score);
    const Item item{handler, static_cast<std::size_t>(inGroup)};

    Round round;
    round.score = "100";
    round.positions.setBasketLeft(300);
    round.place(item, {300 + d, bottomLine});
    const auto tests = round.tick(handler);

    QCOMPARE(tests.size(), std::size_t{1});
    QCOMPARE(tests[0].item, item.inGroup);
    QCOMPARE(tests[0].d, d);
    QCOMPARE(tests[0].caught, score != "100");
    QCOMPARE(QString::fromStdString(round.score), score);
    QCOMPARE(round.position(item), (rules::Position{469, respawnTop}));
}

void RoundRulesTest::bottomLineMetExactlyIsNotYetTheBottom() {
    Round round; // cauliflower: step 10, bottom line 620
    round.place(cauliflower, {100, 610});
    QVERIFY(round.tick(t1).empty());
    QCOMPARE(round.position(cauliflower), (rules::Position{100, 620}));
    const auto tests = round.tick(t1);
    QCOMPARE(tests.size(), std::size_t{1});
    QCOMPARE(tests.front().item, cauliflower.inGroup);
}

void RoundRulesTest::firstAndLaterFalls_data() {
    QTest::addColumn<TickHandler>("handler");
    QTest::addColumn<int>("inGroup");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("firstFall");
    QTest::addColumn<int>("laterFalls");
    QTest::addColumn<int>("topAtFirstBottom");
    QTest::newRow("whisky") << t1 << 0 << 20 << 20 << 18 << 592;
    QTest::newRow("apples") << t1 << 4 << 5 << 89 << 78 << 621;
    QTest::newRow("chocolate") << t2 << 1 << 32 << 9 << 13 << 680;
}

void RoundRulesTest::firstAndLaterFalls() {
    QFETCH(TickHandler, handler);
    QFETCH(int, inGroup);
    QFETCH(int, step);
    QFETCH(int, firstFall);
    QFETCH(int, laterFalls);
    QFETCH(int, topAtFirstBottom);
    const Item item{handler, static_cast<std::size_t>(inGroup)};

    Round round;
    // One tick short of the first fall, the item stands one step above where it crosses.
    for (int i = 1; i < firstFall; ++i)
        round.tick(handler);
    QCOMPARE(round.position(item).top + step, topAtFirstBottom);
    round = Round{};
    QCOMPARE(ticksUntilBottom(round, item), firstFall);
    QCOMPARE(ticksUntilBottom(round, item), laterFalls);
    QCOMPARE(ticksUntilBottom(round, item), laterFalls);
}

void RoundRulesTest::freshRoundFirstFall() {
    // Timer2 ticks first: chocolate reaches the bottom on its 9th tick.
    Round round;
    for (int i = 1; i <= 8; ++i)
        QVERIFY(round.tick(t2).empty());
    const auto tests = round.tick(t2);
    QCOMPARE(tests.size(), std::size_t{1});
    QCOMPARE(tests[0].item, chocolate.inGroup);
    QCOMPARE(tests[0].d, 232 - 720);
    QVERIFY(!tests[0].caught);
    QCOMPARE(tests[0].respawn, (rules::Position{469, 245}));
    QCOMPARE(round.position(chocolate), (rules::Position{469, 245}));
}

// The item table's start column and the basket's start are the places a
// fresh game stands at: written out by hand above from the screens' design.
void RoundRulesTest::gameStartsFromTheItemTable() {
    const PositionTable start = PositionTable::atGameStart();
    for (std::size_t i = 0; i < rules::itemsPerHandler; ++i) {
        QCOMPARE(start.itemPosition(t1, i), timer1Starts[i]);
        QCOMPARE(start.itemPosition(t2, i), timer2Starts[i]);
    }
    QCOMPARE(start.basketLeft(), 720);
    QCOMPARE(rules::basketStart, (rules::Position{720, 656}));
}

void RoundRulesTest::twoItemsInOneTickDrawColumnsInTableOrder() {
    Round round;
    round.place(water, {10, 580});
    round.place(cauliflower, {20, 620});
    const auto tests = round.tick(t1);
    QCOMPARE(tests.size(), std::size_t{2});
    QCOMPARE(tests[0].item, water.inGroup);
    QCOMPARE(tests[0].respawn.left, 469);
    QCOMPARE(tests[1].item, cauliflower.inGroup);
    QCOMPARE(tests[1].respawn.left, 204);
}

void RoundRulesTest::caughtAndMissedRespawnAlike() {
    Round caught;
    Round missed;
    caught.place(water, {720, 580});
    missed.place(water, {0, 580});
    const auto a = caught.tick(t1);
    const auto b = missed.tick(t1);
    QVERIFY(a.at(0).caught);
    QVERIFY(!b.at(0).caught);
    QCOMPARE(a.at(0).respawn, b.at(0).respawn);
    QCOMPARE(caught.position(water), (rules::Position{469, 232}));
    QCOMPARE(caught.score, std::string("20"));
    QCOMPARE(missed.score, std::string("0"));
}

// A score hook that moves the basket stands in for a key press between two items
// of the same tick: the second item must see the basket where it is now.
void RoundRulesTest::basketIsReadPerItem() {
    Round round;
    round.positions.setBasketLeft(100);
    round.place(water, {110, 580});
    round.place(tomatoes, {110, 650});
    const auto tests = rules::tick(t1, round.positions, round.columns,
                                   [&round](int) { round.positions.setBasketLeft(0); });
    QCOMPARE(tests.at(0).d, 10);
    QCOMPARE(tests.at(1).d, 110);
}

void RoundRulesTest::generatorFirstTenColumns() {
    SpawnColumns columns;
    std::vector<int> drawn(10);
    for (int& column : drawn)
        column = columns.next();
    QCOMPARE(drawn, (std::vector<int>{469, 204, 266, 424, 552, 483, 236, 414, 6, 381}));
}

void RoundRulesTest::scoreText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("after");
    QTest::newRow("0-30") << "0" << -30 << "-30";
    QTest::newRow("-30+20") << "-30" << 20 << "-10";
    QTest::newRow("-10+20") << "-10" << 20 << "10";
    QTest::newRow("0-5") << "0" << -5 << "-5";
    QTest::newRow("5-5 is never -0") << "5" << -5 << "0";
    QTest::newRow("-20+20 is never -0") << "-20" << 20 << "0";
    QTest::newRow("no grouping") << "99990" << 20 << "100010";
    QTest::newRow("large") << "999999999999980" << 5 << "999999999999985";
}

// The current row's score text after its points, read through `locale`, or
// through the person's own where none is given.
QString scoreAfterPoints(const std::locale* locale) {
    QFETCH(QString, before);
    QFETCH(int, points);
    const std::string text = before.toStdString();
    return QString::fromStdString(locale ? rules::applyPoints(text, points, *locale)
                                         : rules::applyPoints(text, points));
}

void RoundRulesTest::scoreText() {
    QFETCH(QString, after);
    QCOMPARE(scoreAfterPoints(&std::locale::classic()), after);
}

void RoundRulesTest::commaLocaleReadsAndWritesWholeNumbers_data() {
    scoreText_data();
}

void RoundRulesTest::commaLocaleReadsAndWritesWholeNumbers() {
    QFETCH(QString, after);
    const std::locale comma(std::locale::classic(), new CommaNumbers);
    QCOMPARE(scoreAfterPoints(&comma), after);
}

void RoundRulesTest::scoreThroughThePersonsLocale_data() {
    scoreText_data();
}

// No locale passed in: the score is read through the person's own. The suite
// also runs this under LC_ALL=de_DE.UTF-8, where "," is the decimal separator
// and "." groups thousands.
void RoundRulesTest::scoreThroughThePersonsLocale() {
    QFETCH(QString, after);
    if (qEnvironmentVariable("LC_ALL").startsWith("de_DE")) {
        // Without the real locale this would quietly run in the classic one.
        const auto& numbers = std::use_facet<std::numpunct<char>>(rules::userLocale());
        QVERIFY2(numbers.decimal_point() == ',',
                 "the locale de_DE.UTF-8 is missing: run tools/setup.sh");
    }
    QCOMPARE(scoreAfterPoints(nullptr), after);
}

void RoundRulesTest::scoreThatIsNoNumberIsAnError() {
    QVERIFY_THROWS_EXCEPTION(rules::ScoreTextError,
                             rules::applyPoints("zwanzig", 20, std::locale::classic()));
    QVERIFY_THROWS_EXCEPTION(rules::ScoreTextError,
                             rules::applyPoints("", 20, std::locale::classic()));
    QVERIFY_THROWS_EXCEPTION(rules::ScoreTextError,
                             rules::applyPoints("12abc", 20, std::locale::classic()));
}

void RoundRulesTest::steeringClamps() {
    QCOMPARE(rules::stepRight(720), 720);
    QCOMPARE(rules::stepLeft(0), 0);
    QCOMPARE(rules::stepRight(700), 720);
    int left = 720;
    for (int i = 0; i < 36; ++i)
        left = rules::stepLeft(left);
    QCOMPARE(left, 0);
    QCOMPARE(rules::stepLeft(left), 0);
}

QTEST_APPLESS_MAIN(RoundRulesTest)
#include "round_rules_test.moc"
