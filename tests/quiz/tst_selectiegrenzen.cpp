// "Wat vaker fout was dan:" takes exactly the questions whose error percentage, as the program
// computes and shows it, lies above the threshold: for every small count, for negative counts (the
// overview can store them) and for the 32-bit extremes, and for thresholds around them.
// Asking at random draws every question not yet asked equally often, whether few or most are left.
#include "selectie.h"
#include "testsupport.h"

#include <QtTest>
#include <climits>
#include <map>
#include <random>
#include <vector>

using namespace kw;

class TstSelectieGrenzen : public QObject {
    Q_OBJECT
private slots:
    void selectieVolgtHetPercentage()
    {
        // The counts are every value from -45 to 45 plus six values at or near the 32-bit limits,
        // 97 in all, and each ordered pair of them becomes one question's Goed and Fout.
        std::vector<int32_t> tellingen;
        for (int32_t i = -45; i <= 45; ++i)
            tellingen.push_back(i);
        for (int32_t i : {INT32_MIN, INT32_MIN + 1, -1000000007, 999999937, INT32_MAX - 1, INT32_MAX})
            tellingen.push_back(i);

        TVragenbank bank;
        const int32_t c = bank.nieuweCategorie("Grenzen");
        // 97 counts give 97 × 97 = 9409 questions, numbered from 1 in the order of the nested
        // loops below, so question q takes Goed from the outer loop and Fout from the inner one.
        kwtest::zetAantal(bank, c, int32_t(tellingen.size() * tellingen.size()));
        int32_t q = 0;
        for (int32_t goed : tellingen)
            for (int32_t fout : tellingen) {
                ++q;
                kwtest::vraag(bank, c, q).Goed = goed;
                kwtest::vraag(bank, c, q).Fout = fout;
            }
        bank.HuidigeCat = c;

        TAfvraagInstellingen inst;
        inst.Wat = 3;
        // The expected list below holds every question above the threshold, so the number to ask
        // is set as high as an int32_t goes.
        inst.Hoeveel = INT32_MAX;
        const DatumPatroon patroon{};
        // The thresholds reach both 32-bit extremes, negative values below any percentage, and
        // values around 0, 50 and 100 where a rounded percentage can sit on the border.
        for (int32_t grens : {INT32_MIN, -250, -101, -100, -51, -50, -1, 0, 1, 12, 33, 49, 50, 51, 57, 66, 99, 100,
                              101, 250, 1000000, INT32_MAX}) {
            inst.WatProc = grens;
            TBeurt beurt;
            // The test expects AfvraagWatMaken to return false for every threshold here.
            QVERIFY(!AfvraagWatMaken(bank, inst, beurt, patroon));
            // The expectation starts with the 0 that leads Selectie, then lists in order each
            // question whose foutProcent is strictly above grens. It uses the same foutProcent the
            // program shows, so both sides round alike.
            std::vector<int32_t> verwacht{0};
            for (int32_t i = 1; i <= bank.AantVragen(c); ++i)
                if (foutProcent(kwtest::vraag(bank, c, i).Goed, kwtest::vraag(bank, c, i).Fout) > grens)
                    verwacht.push_back(i);
            QVERIFY2(beurt.Selectie == verwacht, qPrintable(QString("grens %1").arg(grens)));
        }
    }

    void willekeurigGelijkOverDeOpenVragen_data()
    {
        QTest::addColumn<int>("vragen");
        QTest::addColumn<QList<int>>("open");
        // Seven of ten open, two of a hundred and one of a thousand: draws must stay even whether
        // most or few questions are left.
        QTest::newRow("de meeste open") << 10 << QList<int>{1, 2, 4, 5, 6, 8, 10};
        QTest::newRow("twee van honderd open") << 100 << QList<int>{7, 93};
        QTest::newRow("een van duizend open") << 1000 << QList<int>{500};
    }
    void willekeurigGelijkOverDeOpenVragen()
    {
        QFETCH(int, vragen);
        QFETCH(QList<int>, open);
        TVragenbank bank;
        const int32_t c = bank.nieuweCategorie("Woorden");
        kwtest::zetAantal(bank, c, vragen);
        bank.HuidigeCat = c;
        TBeurt beurt;
        for (int q = 1; q <= vragen; ++q) {
            // Gehad marks every question outside `open` as already asked, while all of them stay
            // in Selectie.
            kwtest::vraag(bank, c, q).Gehad = !open.contains(q);
            beurt.Selectie.push_back(q);
        }
        beurt.AantTeVragen = vragen;
        // A fixed seed makes the draws, and so the counts checked below, the same on every run.
        std::mt19937 toeval(11);
        std::map<int32_t, int> keer;
        // Two thousand draws per open question, so each is expected about 2000 times: 14000 draws
        // for the first row and 2000 for the last.
        const int trekkingen = 2000 * int(open.size());
        for (int i = 0; i < trekkingen; ++i) {
            // Every draw must succeed, although the draws far outnumber the open questions.
            QVERIFY(volgendeWillekeurig(bank, beurt, toeval));
            ++keer[beurt.HuidigeVraag];
        }
        // Only open questions may be drawn and each of them must be: the number of distinct keys
        // equals the number open.
        QCOMPARE(int(keer.size()), int(open.size()));
        for (const auto &[vraag, n] : keer) {
            QVERIFY(open.contains(vraag));
            // Each count must lie within 200 of 2000, that is within 10 %.
            QVERIFY2(std::abs(n - 2000) < 200, qPrintable(QString("vraag %1: %2 keer").arg(vraag).arg(n)));
        }
    }
};

QTEST_GUILESS_MAIN(TstSelectieGrenzen)
#include "tst_selectiegrenzen.moc"
