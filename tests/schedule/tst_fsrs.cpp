// The memory model: the model's published figures, and the bounds its states keep whatever the reviews.
#include "fsrs.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <set>

using namespace kw;

// Registers Cijfer with Qt's meta-type system. QTest data tables can then hold it as a column
// type, and QFETCH can read it back in beginMoeilijkheid.
Q_DECLARE_METATYPE(kw::Cijfer)

namespace {

// Returns default weights with only the weight at index i replaced, so each row differs from the
// defaults in one value. Every caller passes a non-negative index: bruikbaar turns its -1 row into
// plain defaults before calling this.
Gewichten metGewicht(int i, double waarde)
{
    Gewichten g;
    g.w[static_cast<size_t>(i)] = waarde;
    return g;
}

} // namespace

class TstFsrs : public QObject {
    Q_OBJECT

private slots:
    // Again, then Good on the same day and 1, 3, 8 and 21 days after the review before.
    void bekendeReeks_data()
    {
        // The flag decides whether weights 17 to 19 are zeroed. Between the two rows the expected
        // S changes and D does not, so along this sequence those weights reach only the stability.
        QTest::addColumn<bool>("zonderKorteTermijn");
        QTest::addColumn<double>("S");
        QTest::addColumn<double>("D");
        QTest::newRow("standaard") << false << 53.62691 << 6.3574867;
        QTest::newRow("w17..w19 nul") << true << 53.335106 << 6.3574867;
    }
    void bekendeReeks()
    {
        QFETCH(bool, zonderKorteTermijn);
        QFETCH(double, S);
        QFETCH(double, D);
        Gewichten g;
        if (zonderKorteTermijn)
            g.w[17] = g.w[18] = g.w[19] = 0;
        // Zeroed short-term weights must still count as usable, which matches the "geen korte
        // termijn" row in bruikbaar_data.
        QVERIFY(kw::bruikbaar(g));
        Geheugen m = eersteHerhaling(Cijfer::Opnieuw, g);
        // A gap of 0 is a review on the same day as the one before. Each later value counts days
        // since the previous review, not since the first.
        for (int dagen : {0, 1, 3, 8, 21})
            m = herhaling(m, Cijfer::Goed, dagen, g);
        // The absolute tolerance is 1e-4. The message prints the computed value to ten significant
        // digits, so a drifting figure can be read straight off the failure.
        QVERIFY2(std::abs(m.S - S) < 1e-4, qPrintable(QString::number(m.S, 'g', 10)));
        QVERIFY2(std::abs(m.D - D) < 1e-4, qPrintable(QString::number(m.D, 'g', 10)));
    }

    void beginMoeilijkheid_data()
    {
        QTest::addColumn<Cijfer>("cijfer");
        QTest::addColumn<double>("D");
        QTest::addColumn<double>("S");
        QTest::newRow("Opnieuw") << Cijfer::Opnieuw << 6.4133 << 0.212;
        QTest::newRow("Moeilijk") << Cijfer::Moeilijk << 5.11217071 << 1.2931;
        QTest::newRow("Goed") << Cijfer::Goed << 2.11810397 << 2.3065;
        // The row name gives the raw value, below 1, so the expected difficulty is the lower bound
        // 1.0 rather than the formula's result.
        QTest::newRow("Makkelijk: -4.7716 wordt 1") << Cijfer::Makkelijk << 1.0 << 8.2956;
    }
    void beginMoeilijkheid()
    {
        QFETCH(Cijfer, cijfer);
        QFETCH(double, D);
        QFETCH(double, S);
        const Gewichten g;
        QVERIFY(std::abs(kw::beginMoeilijkheid(cijfer, g) - D) < 1e-4);
        const Geheugen m = eersteHerhaling(cijfer, g);
        // QCOMPARE on doubles uses Qt's relative fuzzy comparison, which is much tighter here than
        // the absolute 1e-4 used for D.
        QCOMPARE(m.S, S);
        QVERIFY(std::abs(m.D - D) < 1e-4);
    }

    void herinnering_data()
    {
        QTest::addColumn<double>("verval");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("S");
        QTest::addColumn<double>("R");
        // The decay for the first six rows is read from default weights, so those rows follow
        // whatever default the header holds. The last four rows use 0.2 instead.
        const double w20 = Gewichten{}.w[20];
        QTest::newRow("0, 1") << w20 << 0.0 << 1.0 << 1.0;
        QTest::newRow("1, 2") << w20 << 1.0 << 2.0 << 0.9403443;
        QTest::newRow("2, 3") << w20 << 2.0 << 3.0 << 0.9253786;
        QTest::newRow("3, 4") << w20 << 3.0 << 4.0 << 0.9185229;
        // When t equals S the expected recall is exactly 0.9. retentieNegentigGeeftS checks the
        // same relation from the interval side.
        QTest::newRow("4, 4: t = S") << w20 << 4.0 << 4.0 << 0.9;
        QTest::newRow("5, 2") << w20 << 5.0 << 2.0 << 0.8261359;
        QTest::newRow("verval 0.2: 0") << 0.2 << 0.0 << 1.0 << 1.0;
        QTest::newRow("verval 0.2: 1") << 0.2 << 1.0 << 1.0 << 0.9;
        QTest::newRow("verval 0.2: 2") << 0.2 << 2.0 << 1.0 << 0.84028935;
        QTest::newRow("verval 0.2: 3") << 0.2 << 3.0 << 1.0 << 0.7985001;
    }
    void herinnering()
    {
        QFETCH(double, verval);
        QFETCH(double, t);
        QFETCH(double, S);
        QFETCH(double, R);
        // Only weight 20 is replaced, so the decay is the only value that differs from the
        // defaults between rows.
        const double r = kw::herinnering(t, S, metGewicht(20, verval));
        QVERIFY2(std::abs(r - R) < 1e-4, qPrintable(QString::number(r, 'g', 10)));
    }

    // The interval for S = 1: rounded, at least one day, and the same capped at the longest interval.
    // The figures were worked out in single precision; in double precision the first one is 3116768.6,
    // rounded 3116769, and the table holds that.
    void interval_data()
    {
        QTest::addColumn<double>("retentie");
        QTest::addColumn<double>("ruw");
        QTest::addColumn<int>("dagen");
        // This row passes through both bounds. The raw interval is about three million days, which
        // is capped at 36500. In the 1.0 row a raw interval of 0 is raised to one day.
        QTest::newRow("0.1") << 0.1 << 3116769.0 << 36500;
        QTest::newRow("0.2") << 0.2 << 34793.0 << 34793;
        QTest::newRow("0.3") << 0.3 << 2508.0 << 2508;
        QTest::newRow("0.4") << 0.4 << 387.0 << 387;
        QTest::newRow("0.5") << 0.5 << 90.0 << 90;
        QTest::newRow("0.6") << 0.6 << 27.0 << 27;
        QTest::newRow("0.7") << 0.7 << 9.0 << 9;
        QTest::newRow("0.8") << 0.8 << 3.0 << 3;
        QTest::newRow("0.9") << 0.9 << 1.0 << 1;
        QTest::newRow("1.0") << 1.0 << 0.0 << 1;
    }
    void interval()
    {
        QFETCH(double, retentie);
        QFETCH(double, ruw);
        QFETCH(int, dagen);
        const Gewichten g;
        // The raw interval is fractional, so it is rounded before being compared with the
        // whole-day figures in the table.
        QCOMPARE(std::round(ruwInterval(1, retentie, g)), ruw);
        QCOMPARE(kw::interval(1, retentie, g), dagen);
    }

    void retentieNegentigGeeftS()
    {
        // At 90 % the interval is the stability itself, whatever the decay.
        for (double verval : {0.1, 0.1542, 0.5, 0.8})
            for (double S : {0.5, 7.25, 1234.5})
                QVERIFY(std::abs(ruwInterval(S, 0.9, metGewicht(20, verval)) - S) < 1e-9 * S);
    }

    void bruikbaar_data()
    {
        QTest::addColumn<int>("gewicht");
        QTest::addColumn<double>("waarde");
        QTest::addColumn<bool>("goed");
        // Gewicht -1 selects the unmodified defaults instead of indexing a weight.
        QTest::newRow("standaard") << -1 << 0.0 << true;
        QTest::newRow("geen getal") << 3 << std::nan("") << false;
        QTest::newRow("oneindig") << 8 << HUGE_VAL << false;
        QTest::newRow("beginstabiliteit 0") << 0 << 0.0 << false;
        QTest::newRow("beginmoeilijkheid 11") << 4 << 11.0 << false;
        QTest::newRow("geen verval") << 20 << 0.0 << false;
        QTest::newRow("verval 0.8") << 20 << 0.8 << true;
        // Weight 15 at 1.5 and weight 16 at 0.9 are each rejected. The row names tie these weights
        // to the Hard and Easy ratings.
        QTest::newRow("strafpunt Moeilijk verlengt") << 15 << 1.5 << false;
        QTest::newRow("bonus Makkelijk verkort") << 16 << 0.9 << false;
        QTest::newRow("geen korte termijn") << 17 << 0.0 << true;
    }
    void bruikbaar()
    {
        QFETCH(int, gewicht);
        QFETCH(double, waarde);
        QFETCH(bool, goed);
        QCOMPARE(kw::bruikbaar(gewicht < 0 ? Gewichten{} : metGewicht(gewicht, waarde)), goed);
    }

    // Any usable weights, any ratings and any gaps: the state stays within its bounds and a number.
    void toestandBinnenGrenzen_data()
    {
        QTest::addColumn<int>("soort");  // 0 the defaults, 1 every lower bound, 2 every upper bound, 3 random
        QTest::newRow("standaard") << 0;
        QTest::newRow("ondergrenzen") << 1;
        QTest::newRow("bovengrenzen") << 2;
        QTest::newRow("willekeurig") << 3;
    }
    void toestandBinnenGrenzen()
    {
        QFETCH(int, soort);
        // Each kind starts from its own fixed seed, so a failure repeats from run to run. Kinds 0
        // to 2 use the generator only for ratings, gaps and elapsed times.
        QRandomGenerator toeval(20261218u + static_cast<quint32>(soort));
        for (int reeks = 0; reeks < 20; ++reeks) {
            Gewichten g;
            // When soort is 0 no branch applies, and every weight keeps its default.
            for (size_t i = 0; i < g.w.size(); ++i) {
                const GewichtGrens b = gewichtGrenzen()[i];
                if (soort == 1)
                    g.w[i] = b.laag;
                else if (soort == 2)
                    g.w[i] = b.hoog;
                else if (soort == 3)
                    g.w[i] = b.laag + (b.hoog - b.laag) * toeval.generateDouble();
            }
            QVERIFY(kw::bruikbaar(g));
            // bounded(1, 5) excludes its upper end, so it draws 1 to 4, and the value is cast
            // straight to Cijfer.
            Geheugen m = eersteHerhaling(static_cast<Cijfer>(toeval.bounded(1, 5)), g);
            for (int i = 0; i < 1000; ++i) {
                // Mostly short gaps, now and then one of years.
                const int64_t dagen = toeval.bounded(4) == 0 ? toeval.bounded(40000) : toeval.bounded(3);
                m = herhaling(m, static_cast<Cijfer>(toeval.bounded(1, 5)), dagen, g);
                // The check is a negated conjunction, so a NaN stability or difficulty fails every
                // comparison and is still reported.
                if (!(m.S >= minStabiliteit && m.S <= maxStabiliteit && m.D >= 1 && m.D <= 10))
                    QFAIL(qPrintable(QStringLiteral("review %1: S %2, D %3").arg(i).arg(m.S).arg(m.D)));
                // Recall is sampled at a random elapsed time of up to 49999 days, independent of
                // the gap just used.
                const double R = kw::herinnering(static_cast<double>(toeval.bounded(50000)), m.S, g);
                QVERIFY(R >= 0 && R <= 1);
                // Intervals are checked at both ends of the allowed retention range. Both ends
                // must give at least one day and no more than maxInterval.
                for (double r : {minRetentie, maxRetentie}) {
                    const int32_t I = kw::interval(m.S, r, g);
                    QVERIFY(I >= 1 && I <= maxInterval);
                }
            }
        }
    }

    // A recall lengthens, a lapse shortens, and a better rating gives the longer stability.
    void cijferOrde()
    {
        const Gewichten g;
        // The state starts at S 10 and D 5 and is reviewed 10 days later. The elapsed time then
        // equals S, where herinnering gives 0.9.
        const Geheugen m{10, 5};
        const Geheugen opnieuw = herhalingLater(m, Cijfer::Opnieuw, 10, g);
        const Geheugen moeilijk = herhalingLater(m, Cijfer::Moeilijk, 10, g);
        const Geheugen goed = herhalingLater(m, Cijfer::Goed, 10, g);
        const Geheugen makkelijk = herhalingLater(m, Cijfer::Makkelijk, 10, g);
        QVERIFY(opnieuw.S < m.S);
        QVERIFY(m.S < moeilijk.S && moeilijk.S < goed.S && goed.S < makkelijk.S);
        QVERIFY(opnieuw.D > moeilijk.D && moeilijk.D > goed.D && goed.D > makkelijk.D);
        // On the same day a Good or better never shortens, an Again does.
        QVERIFY(herhalingZelfdeDag(m, Cijfer::Opnieuw, g).S < m.S);
        // Same-day Hard and Good reviews start from S 100, and the test asserts the stability is
        // not lowered.
        QVERIFY(herhalingZelfdeDag({100, 5}, Cijfer::Moeilijk, g).S >= 100);
        QVERIFY(herhalingZelfdeDag({100, 5}, Cijfer::Goed, g).S >= 100);
    }

    // The drawn interval covers its whole range and nothing beyond it.
    void spreiding_data()
    {
        QTest::addColumn<double>("I");
        QTest::addColumn<qint64>("verstreken");
        QTest::addColumn<int>("laag");
        QTest::addColumn<int>("hoog");
        // Worked ranges from the table: 0.3 becomes 1 day and 2.4 stays at exactly 2. 2.5 spreads
        // over 2 to 4, and 10 over 8 to 12. With 9 days elapsed, 10 can only land on 10 to 12.
        QTest::newRow("0.3: 1 dag") << 0.3 << qint64(0) << 1 << 1;
        QTest::newRow("2.4: afgerond") << 2.4 << qint64(0) << 2 << 2;
        QTest::newRow("2.5: 2..4") << 2.5 << qint64(0) << 2 << 4;
        QTest::newRow("5") << 5.0 << qint64(0) << 4 << 6;
        QTest::newRow("5, 10 dagen verstreken") << 5.0 << qint64(10) << 4 << 6;
        QTest::newRow("10") << 10.0 << qint64(0) << 8 << 12;
        QTest::newRow("10, 9 dagen verstreken") << 10.0 << qint64(9) << 10 << 12;
        QTest::newRow("30") << 30.0 << qint64(3) << 27 << 33;
        QTest::newRow("36500") << 36500.0 << qint64(0) << 34673 << 36500;
        // An input far above 36500 yields the same range as 36500 itself.
        QTest::newRow("boven 36500") << 1e9 << qint64(0) << 34673 << 36500;
    }
    void spreiding()
    {
        QFETCH(double, I);
        QFETCH(qint64, verstreken);
        QFETCH(int, laag);
        QFETCH(int, hoog);
        std::set<int32_t> gezien;
        // The loop makes 20000 draws, each with a seed from zaadVoor with a fixed second argument.
        for (uint64_t zaad = 0; zaad < 20000; ++zaad) {
            const int32_t d = gefuzzdInterval(I, verstreken, zaadVoor(zaad, 1766000000));
            QVERIFY2(d >= laag && d <= hoog, qPrintable(QString::number(d)));
            gezien.insert(d);
        }
        // Ranges of fewer than 100 values must be hit in full. For the wide rows it is enough that
        // the smallest and largest draws fall within 20 days of each end.
        if (hoog - laag < 100)
            QCOMPARE(gezien.size(), size_t(hoog - laag + 1));
        else
            QVERIFY(*gezien.begin() < laag + 20 && *gezien.rbegin() > hoog - 20);
        // The same seed draws the same interval.
        QCOMPARE(gefuzzdInterval(I, verstreken, 42), gefuzzdInterval(I, verstreken, 42));
    }

    void generator()
    {
        // The published stream of splitmix64 from seed 0.
        Splitmix64 s(0);
        // The first three outputs from seed 0 are pinned, so any change to the generator's
        // arithmetic fails here.
        QCOMPARE(s.volgende(), 0xE220A8397B1DCDAFull);
        QCOMPARE(s.volgende(), 0x6E789E6AA1B965F4ull);
        QCOMPARE(s.volgende(), 0x06C45D188009454Full);
        // onder(n) must stay below n for 1000 draws. This includes n = 1, where only 0 is allowed,
        // and the largest 64-bit value.
        for (uint64_t n : {1ull, 2ull, 7ull, 36500ull, ~0ull}) {
            Splitmix64 t(n);
            for (int i = 0; i < 1000; ++i)
                QVERIFY(t.onder(n) < n);
        }
    }

    void zaad()
    {
        // zaadBasis must be deterministic and depend on argument order. It must also depend on
        // where the first string ends: "hui" with "shouse" has the same characters as "huis" with
        // "house", yet must give a different seed.
        const uint64_t b = zaadBasis("huis", "house");
        QCOMPARE(zaadBasis("huis", "house"), b);
        QVERIFY(zaadBasis("house", "huis") != b);
        QVERIFY(zaadBasis("hui", "shouse") != b);
        // Even with both strings empty, changing the second string must change the seed.
        QVERIFY(zaadBasis("", "") != zaadBasis("", "a"));
        QVERIFY(zaadVoor(b, 1766000000) != zaadVoor(b, 1766000001));
        // The seed does not depend on the machine: lessons keep their due days from one to the next.
        QCOMPARE(zaadBasis("", ""), 0xAF64724C8602EB6Eull);
        QCOMPARE(b, 0x94F0E09F1D59C959ull);
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object. The moc include
// supplies the meta-object for the Q_OBJECT class declared in this source file.
QTEST_APPLESS_MAIN(TstFsrs)
#include "tst_fsrs.moc"
