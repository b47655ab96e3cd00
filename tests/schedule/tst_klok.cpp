// The program's clock: what "today" is for the dates the program writes and reads.
#include "dateconv.h"
#include "datum.h"
#include "klok.h"
#include "testsupport.h"

#include <QtTest>
#include <cstdlib>
#include <ctime>

using namespace kw;

namespace {

// A moment given in UTC.
int64_t utc(int j, int m, int d, int uur, int minuut)
{
    // Whole days from dagnummer less a fixed offset, times 86400, plus the hours and minutes; no
    // time zone is applied, so the rows give UTC and expect the Amsterdam date.
    return (int64_t(dagnummer(j, m, d)) - 25569) * 86400 + uur * 3600 + minuut * 60;
}

} // namespace

class TstKlok : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kwtest::begin();  // dd-MM-yyyy
        // The expected dates hold only with Amsterdam's offsets, one hour ahead in winter and two
        // in summer; tzset makes the C library read TZ again.
        setenv("TZ", "Europe/Amsterdam", 1);
        tzset();
    }
    // Runs after each test function, so a clock set by zetKlok never carries into the next one.
    void cleanup() { systeemklok(); }

    void vandaagIsDeLokaleDatumVanDeKlok_data()
    {
        QTest::addColumn<qint64>("moment");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("middag") << qint64(utc(2026, 1, 15, 11, 0)) << "15-01-2026";
        // 23:30 UTC plus one hour is 00:30 on the 15th.
        QTest::newRow("00:30 hier, nog de 14e in UTC") << qint64(utc(2026, 1, 14, 23, 30)) << "15-01-2026";
        QTest::newRow("23:59 hier") << qint64(utc(2026, 1, 15, 22, 59)) << "15-01-2026";
        // 22:10 UTC plus two hours of summer time is 00:10 on 1 July.
        QTest::newRow("zomertijd, 00:10 hier") << qint64(utc(2026, 6, 30, 22, 10)) << "01-07-2026";
        QTest::newRow("schrikkeldag") << qint64(utc(2028, 2, 29, 12, 0)) << "29-02-2028";
    }
    void vandaagIsDeLokaleDatumVanDeKlok()
    {
        QFETCH(qint64, moment);
        QFETCH(QString, tekst);
        zetKlok(moment);
        QCOMPARE(klokNu(), moment);
        QCOMPARE(QString::fromStdString(vandaagTekst()), tekst);
        // A day later by the clock is a day later for the program.
        zetKlok(moment + 86400);
        // The expected day comes back from the dd-MM-yyyy text: the year from position 6, the
        // month from 3, the day from 0.
        QCOMPARE(Vandaag(), dagnummer(tekst.mid(6).toInt(), tekst.mid(3, 2).toInt(), tekst.left(2).toInt()) + 1);
    }

    // A two-digit year is read around the clock's year.
    void tweeCijferJaarVolgtDeKlok()
    {
        const DatumPatroon nl{DatumPatroon::DagMaandJaar, '-', true, true, true};
        zetKlok(utc(2026, 6, 1, 12, 0));
        // With the clock in 2026 "76" is read as 1976; with the clock in 2080 the same text is
        // 2076.
        QCOMPARE(StrToDate("01-01-76", nl), double(dagnummer(1976, 1, 1)));
        zetKlok(utc(2080, 6, 1, 12, 0));
        QCOMPARE(StrToDate("01-01-76", nl), double(dagnummer(2076, 1, 1)));
    }

    void terugNaarSysteemklok()
    {
        zetKlok(0);
        QCOMPARE(klokNu(), int64_t(0));
        systeemklok();
        // Reading std::time before and after klokNu keeps the check true when a second ticks over
        // between the calls.
        const int64_t voor = std::time(nullptr);
        const int64_t nu = klokNu();
        QVERIFY(nu >= voor && nu <= std::time(nullptr));
    }
};

QTEST_GUILESS_MAIN(TstKlok)
#include "tst_klok.moc"
