// The score read and written through the person's own locale, with no locale
// passed in. Run with LC_ALL=de_DE.UTF-8, where "," is the decimal separator
// and "." groups thousands.

#include "round/score_text.h"

#include <QTest>

#include <locale>

class ScoreLocaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeNumbersStayPlain_data();
    void wholeNumbersStayPlain();
};

void ScoreLocaleTest::initTestCase() {
    // Without the real locale this test would quietly run in the classic one.
    QVERIFY2(std::use_facet<std::numpunct<char>>(rules::userLocale()).decimal_point() == ',',
             "the locale de_DE.UTF-8 is missing: run tools/setup.sh");
}

void ScoreLocaleTest::wholeNumbersStayPlain_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("after");
    QTest::newRow("0-30") << "0" << -30 << "-30";
    QTest::newRow("-30+20") << "-30" << 20 << "-10";
    QTest::newRow("5-5 is never -0") << "5" << -5 << "0";
    QTest::newRow("no grouping dots") << "99990" << 20 << "100010";
    QTest::newRow("beyond a million") << "1234565" << 5 << "1234570";
}

void ScoreLocaleTest::wholeNumbersStayPlain() {
    QFETCH(QString, before);
    QFETCH(int, points);
    QFETCH(QString, after);
    QCOMPARE(QString::fromStdString(rules::applyPoints(before.toStdString(), points)), after);
}

QTEST_APPLESS_MAIN(ScoreLocaleTest)
#include "score_locale_test.moc"
