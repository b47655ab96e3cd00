// Learning days (from 04:00 local time to 04:00) and the replay of a question's reviews over them.
#include "dateconv.h"
#include "fsrs.h"
#include "leerdag.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

using namespace kw;

namespace {

// A moment given in UTC.
int64_t utc(int j, int m, int d, int uur, int minuut)
{
    // As in the clock test: days from dagnummer less a fixed offset, in seconds, with no time zone
    // applied.
    return (int64_t(dagnummer(j, m, d)) - 25569) * 86400 + uur * 3600 + minuut * 60;
}

void zone(const char *naam)
{
    // tzset makes later localtime_r calls use the new zone.
    setenv("TZ", naam, 1);
    tzset();
}

int32_t afwijking(int64_t moment)
{
    // The zone's offset from UTC in seconds at that moment, taken from tm_gmtoff: 3600 for a
    // January noon in Amsterdam, 7200 for a July noon.
    const std::time_t t = moment;
    std::tm d{};
    localtime_r(&t, &d);
    return static_cast<int32_t>(d.tm_gmtoff);
}

Schema herspeelLijst(const std::vector<Herhaling> &h, double retentie = standaardRetentie, uint64_t zaad = 7)
{
    // Replays the list with default weights; the seed is 7 unless one is given.
    return herspeel(h.data(), h.data() + h.size(), Gewichten{}, retentie, zaad);
}

} // namespace

class TstLeerdag : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test function, so a test that switches zone leaves the next one
        // in Amsterdam again; without the zone data every boundary row would fail for another
        // reason.
        zone("Europe/Amsterdam");
        QVERIFY2(afwijking(utc(2026, 1, 15, 12, 0)) == 3600 && afwijking(utc(2026, 7, 15, 12, 0)) == 7200,
                 "the time zone data (tzdata) for Europe/Amsterdam is missing");
    }

    void grens_data()
    {
        QTest::addColumn<qint64>("moment");
        QTest::addColumn<int>("dag");
        // 02:59 UTC is 03:59 CET, still before the 04:00 boundary, so the learning day is the
        // 14th.
        QTest::newRow("03:59 CET") << qint64(utc(2026, 1, 15, 2, 59)) << dagnummer(2026, 1, 14);
        QTest::newRow("04:00 CET") << qint64(utc(2026, 1, 15, 3, 0)) << dagnummer(2026, 1, 15);
        // 23:30 UTC on the 14th is 00:30 local on the 15th, but before 04:00, so it counts for the
        // 14th.
        QTest::newRow("00:30 CET: de avond ervoor") << qint64(utc(2026, 1, 14, 23, 30)) << dagnummer(2026, 1, 14);
        // In summer the offset is two hours: 01:59 UTC is 03:59 CEST on 1 July, the learning day
        // of 30 June.
        QTest::newRow("03:59 CEST") << qint64(utc(2026, 7, 1, 1, 59)) << dagnummer(2026, 6, 30);
        QTest::newRow("04:00 CEST") << qint64(utc(2026, 7, 1, 2, 0)) << dagnummer(2026, 7, 1);
        // 29 March 2026: 02:00 CET becomes 03:00 CEST.
        QTest::newRow("voorjaar 01:59 CET") << qint64(utc(2026, 3, 29, 0, 59)) << dagnummer(2026, 3, 28);
        // 01:00 UTC is 03:00 CEST, the first moment after the jump; 04:00 has not come, so it is
        // still the 28th.
        QTest::newRow("voorjaar 03:00 CEST") << qint64(utc(2026, 3, 29, 1, 0)) << dagnummer(2026, 3, 28);
        QTest::newRow("voorjaar 03:59 CEST") << qint64(utc(2026, 3, 29, 1, 59)) << dagnummer(2026, 3, 28);
        QTest::newRow("voorjaar 04:00 CEST") << qint64(utc(2026, 3, 29, 2, 0)) << dagnummer(2026, 3, 29);
        // 25 October 2026: 03:00 CEST becomes 02:00 CET, and 02:30 comes twice.
        QTest::newRow("najaar 02:30 CEST") << qint64(utc(2026, 10, 25, 0, 30)) << dagnummer(2026, 10, 24);
        // 01:30 UTC is 02:30 CET, the second 02:30 of that night; both fall in the learning day of
        // the 24th.
        QTest::newRow("najaar 02:30 CET") << qint64(utc(2026, 10, 25, 1, 30)) << dagnummer(2026, 10, 24);
        QTest::newRow("najaar 03:59 CET") << qint64(utc(2026, 10, 25, 2, 59)) << dagnummer(2026, 10, 24);
        QTest::newRow("najaar 04:00 CET") << qint64(utc(2026, 10, 25, 3, 0)) << dagnummer(2026, 10, 25);
        // Moment 0 is 01:00 CET on 1 January 1970, before 04:00, so it is the last learning day of
        // 1969.
        QTest::newRow("1 januari 1970, 00:00 UTC") << qint64(0) << dagnummer(1969, 12, 31);
        // Negative moments must give the right day as well.
        QTest::newRow("voor 1970") << qint64(utc(1960, 5, 1, 12, 0)) << dagnummer(1960, 5, 1);
    }
    void grens()
    {
        QFETCH(qint64, moment);
        QFETCH(int, dag);
        QCOMPARE(leerdag(moment), int64_t(dag));
        // A fresh Leerdagen must give the same day as leerdag.
        Leerdagen dagen;
        QCOMPARE(dagen.dag(moment), int64_t(dag));
        QCOMPARE(dagen.dag(moment), int64_t(dag));  // from what it remembers
    }

    // The days between two reviews are the learning-day boundaries between them, however many hours
    // the days have.
    void dagenTussen_data()
    {
        QTest::addColumn<qint64>("eerste");
        QTest::addColumn<qint64>("tweede");
        QTest::addColumn<int>("t");
        // 22:00 and 00:00 UTC are 23:00 and 01:00 CET, both before the 04:00 of the 15th, so no
        // boundary lies between them.
        QTest::newRow("23:00 en 01:00 erna") << qint64(utc(2026, 1, 14, 22, 0)) << qint64(utc(2026, 1, 15, 0, 0)) << 0;
        QTest::newRow("03:59 en 04:00") << qint64(utc(2026, 1, 15, 2, 59)) << qint64(utc(2026, 1, 15, 3, 0)) << 1;
        QTest::newRow("04:00 en 03:59 erna") << qint64(utc(2026, 1, 15, 3, 0)) << qint64(utc(2026, 1, 16, 2, 59)) << 0;
        // 20:00 CET on 28 March to 20:00 CEST on 29 March is 23 hours, with one 04:00 between
        // them.
        QTest::newRow("20:00 over de zomertijd heen, 23 uur")
            << qint64(utc(2026, 3, 28, 19, 0)) << qint64(utc(2026, 3, 29, 18, 0)) << 1;
        // 04:00 CEST on 24 October to 03:30 CET on the 25th is 24.5 hours, yet the 04:00 of the
        // 25th has not come.
        QTest::newRow("over de wintertijd heen, 24,5 uur, één leerdag")
            << qint64(utc(2026, 10, 24, 2, 0)) << qint64(utc(2026, 10, 25, 2, 30)) << 0;
        // 03:59 CEST on the 24th is still the 23rd's learning day and 04:00 CET on the 25th starts
        // the 25th: two boundaries in 25 hours and one minute.
        QTest::newRow("over de wintertijd heen, 25 uur, twee grenzen")
            << qint64(utc(2026, 10, 24, 1, 59)) << qint64(utc(2026, 10, 25, 3, 0)) << 2;
        // 2026 has no 29 February, so a year is 365 learning days.
        QTest::newRow("een jaar") << qint64(utc(2026, 1, 15, 12, 0)) << qint64(utc(2027, 1, 15, 12, 0)) << 365;
        // A second review earlier than the first counts as 0 days, not a negative number.
        QTest::newRow("klok teruggezet") << qint64(utc(2026, 1, 15, 12, 0)) << qint64(utc(2026, 1, 10, 12, 0)) << 0;
    }
    void dagenTussen()
    {
        QFETCH(qint64, eerste);
        QFETCH(qint64, tweede);
        QFETCH(int, t);
        const Gewichten g;
        const Schema s = herspeelLijst({{eerste, Cijfer::Moeilijk}, {tweede, Cijfer::Goed}});
        QCOMPARE(s.aantal, 2u);
        // The expected memory is built by hand: a first review rated Hard, then Good after t days.
        QCOMPARE(s.geheugen, herhaling(eersteHerhaling(Cijfer::Moeilijk, g), Cijfer::Goed, t, g));
        // With the clock set back, the last day stays the later of the two.
        QCOMPARE(s.laatsteDag, std::max(leerdag(eerste), leerdag(tweede)));
        // The due day is the last learning day plus the interval.
        QCOMPARE(s.vervaldag, s.laatsteDag + s.interval);
    }

    // The model's known sequence as a learner practises it: Again at 20:00, Good before midnight, the
    // next Good after midnight two days on, and the last across the change to summer time.
    void bekendeReeksHerspeeld()
    {
        // Local times: 20:00 and 23:50 CET on 1 March, 01:30 on the 3rd (learning day of the 2nd),
        // 10:00 CET on the 5th and 13th, and 10:00 CEST on 3 April.
        const std::vector<Herhaling> h{
            {utc(2026, 3, 1, 19, 0), Cijfer::Opnieuw}, {utc(2026, 3, 1, 22, 50), Cijfer::Goed},
            {utc(2026, 3, 3, 0, 30), Cijfer::Goed},    {utc(2026, 3, 5, 9, 0), Cijfer::Goed},
            {utc(2026, 3, 13, 9, 0), Cijfer::Goed},    {utc(2026, 4, 3, 8, 0), Cijfer::Goed}};
        const Schema s = herspeelLijst(h);
        // Stability S and difficulty D are checked to within 1e-4 of fixed values; a failure
        // prints S with ten digits.
        QVERIFY2(std::abs(s.geheugen.S - 53.62691) < 1e-4, qPrintable(QString::number(s.geheugen.S, 'g', 10)));
        QVERIFY(std::abs(s.geheugen.D - 6.3574867) < 1e-4);
        QCOMPARE(s.aantal, 6u);
        QCOMPARE(s.laatsteDag, int64_t(dagnummer(2026, 4, 3)));
        // Around 53.6 days: 49..58.
        QVERIFY2(s.interval >= 49 && s.interval <= 58, qPrintable(QString::number(s.interval)));
        QCOMPARE(s.vervaldag, s.laatsteDag + s.interval);

        const Gewichten g;
        // Recall is 1 on the last review day and on any day before it, close to 0.9 about S days
        // later, and lower still after that.
        QCOMPARE(herinneringOp(s, s.laatsteDag, g), 1.0);
        QCOMPARE(herinneringOp(s, s.laatsteDag - 3, g), 1.0);
        QVERIFY(std::abs(herinneringOp(s, s.laatsteDag + 54, g) - 0.9) < 1e-3);
        QVERIFY(herinneringOp(s, s.laatsteDag + 200, g) < herinneringOp(s, s.laatsteDag + 54, g));
    }

    void nooitGeoefend()
    {
        const Schema s = herspeelLijst({});
        // No reviews give the default Schema and zero recall on any day.
        QCOMPARE(s, Schema{});
        QCOMPARE(herinneringOp(s, 50000, Gewichten{}), 0.0);
    }

    // The due day is the same on every run and for the same seed; other questions spread around it.
    void vervaldagVast()
    {
        std::vector<Herhaling> h;
        // Five Good reviews at 18:00 UTC, six days apart from 1 January.
        for (int i = 0; i < 5; ++i)
            h.push_back({utc(2026, 1, 1 + 6 * i, 18, 0), Cijfer::Goed});
        // The seed comes from the question's two texts.
        const uint64_t zaad = zaadBasis("de fiets", "the bicycle");
        const Schema s = herspeelLijst(h, 0.9, zaad);
        // The same reviews and seed give the same Schema each time, and the overload that takes a
        // Model and a Leerdagen gives the same Schema as well.
        QCOMPARE(herspeelLijst(h, 0.9, zaad), s);
        Leerdagen dagen;
        QCOMPARE(herspeel(h, Model(Gewichten{}), 0.9, zaad, dagen), s);

        std::set<int64_t> vervaldagen;
        // Other seeds leave the memory as it is but move the due day; 100 questions must land on
        // more than three due days.
        for (int i = 0; i < 100; ++i) {
            const Schema t = herspeelLijst(h, 0.9, zaadBasis("vraag " + std::to_string(i), "answer"));
            QCOMPARE(t.geheugen, s.geheugen);
            vervaldagen.insert(t.vervaldag);
        }
        QVERIFY(vervaldagen.size() > 3);
        // A later review draws afresh.
        QVERIFY(zaadVoor(zaad, h.back().tijd) != zaadVoor(zaad, h.back().tijd + 1));
    }

    void retentie_data()
    {
        QTest::addColumn<double>("retentie");
        QTest::addColumn<double>("zoals");
        // Each row must replay exactly as its second column: 0.5 as minRetentie, 0.99 as
        // maxRetentie, NaN as standaardRetentie.
        QTest::newRow("0.5 is de ondergrens") << 0.5 << minRetentie;
        QTest::newRow("0.99 is de bovengrens") << 0.99 << maxRetentie;
        QTest::newRow("geen getal") << std::nan("") << standaardRetentie;
    }
    void retentie()
    {
        QFETCH(double, retentie);
        QFETCH(double, zoals);
        const std::vector<Herhaling> h{{utc(2026, 1, 1, 18, 0), Cijfer::Goed}, {utc(2026, 1, 9, 18, 0), Cijfer::Goed}};
        QCOMPARE(herspeelLijst(h, retentie), herspeelLijst(h, zoals));
        // A higher retention asks for the question sooner.
        QVERIFY(herspeelLijst(h, maxRetentie).interval < herspeelLijst(h, standaardRetentie).interval);
        QVERIFY(herspeelLijst(h, standaardRetentie).interval < herspeelLijst(h, minRetentie).interval);
    }

    // What the learning days remember gives what each moment looked up on its own gives, in zones that
    // change by half hours or at odd hours, and across the dates a zone skipped.
    void onthoudenGelijkAanOpzoeken_data()
    {
        QTest::addColumn<QByteArray>("naam");
        // Each zone is a separate row, so a failure names the zone.
        for (const char *z : {"Europe/Amsterdam", "Australia/Lord_Howe", "America/St_Johns", "Asia/Kolkata",
                              "Pacific/Apia", "America/Sao_Paulo", "UTC"})
            QTest::newRow(z) << QByteArray(z);
    }
    void onthoudenGelijkAanOpzoeken()
    {
        QFETCH(QByteArray, naam);
        zone(naam.constData());
        Leerdagen dagen;
        // A fixed seed makes the 20000 moments the same on every run, so a failing moment can be
        // reproduced.
        QRandomGenerator toeval(18122026u);
        const int64_t van = utc(1975, 1, 1, 0, 0), tot = utc(2060, 1, 1, 0, 0);
        for (int i = 0; i < 20000; ++i) {
            // bounded takes the span from 1975 to 2060 as an unsigned width, so every draw lands
            // in [van, tot).
            const int64_t m = van + static_cast<int64_t>(toeval.bounded(quint64(tot - van)));
            if (dagen.dag(m) != leerdag(m))
                QFAIL(qPrintable(QStringLiteral("%1: %2 against %3").arg(m).arg(dagen.dag(m)).arg(leerdag(m))));
        }
        // Every 15 minutes through 2011 and 2026 (Apia skipped 30 December 2011).
        for (int jaar : {2011, 2026})
            for (int64_t m = utc(jaar, 1, 1, 0, 0); m < utc(jaar + 1, 1, 1, 0, 0); m += 900)
                if (dagen.dag(m) != leerdag(m))
                    QFAIL(qPrintable(QStringLiteral("%1: %2 against %3").arg(m).arg(dagen.dag(m)).arg(leerdag(m))));
    }

    // A replay follows a change of time zone.
    void herspeelVolgtDeZone()
    {
        const std::vector<Herhaling> h{{utc(2026, 1, 15, 3, 30), Cijfer::Goed}};  // 04:30 here, 22:30 in New York
        // 03:30 UTC is 04:30 CET, just past the boundary, so the last day is the 15th.
        QCOMPARE(herspeelLijst(h).laatsteDag, int64_t(dagnummer(2026, 1, 15)));
        zone("America/New_York");
        // In New York it is 22:30 on the 14th, so the same replay ends on the 14th.
        QCOMPARE(herspeelLijst(h).laatsteDag, int64_t(dagnummer(2026, 1, 14)));
        zone("Europe/Amsterdam");
        // Back in Amsterdam the 15th returns, so nothing from the New York replay carries over.
        QCOMPARE(herspeelLijst(h).laatsteDag, int64_t(dagnummer(2026, 1, 15)));
    }
};

QTEST_APPLESS_MAIN(TstLeerdag)
#include "tst_leerdag.moc"
