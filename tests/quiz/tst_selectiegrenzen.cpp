// "Wat vaker fout was dan:" takes exactly the questions whose error percentage, as the program
// computes and shows it, lies above the threshold: for every small count, for negative counts (the
// overview can store them) and for the 32-bit extremes, and for thresholds around them.
#include "selectie.h"

#include <QtTest>
#include <climits>
#include <vector>

using namespace kw;

class TstSelectieGrenzen : public QObject {
    Q_OBJECT
private slots:
    void selectieVolgtHetPercentage()
    {
        std::vector<int32_t> tellingen;
        for (int32_t i = -45; i <= 45; ++i)
            tellingen.push_back(i);
        for (int32_t i : {INT32_MIN, INT32_MIN + 1, -1000000007, 999999937, INT32_MAX - 1, INT32_MAX})
            tellingen.push_back(i);

        TVragenbank bank;
        const int32_t c = bank.nieuweCategorie("Grenzen");
        bank.AantVragen[c] = int32_t(tellingen.size() * tellingen.size());
        bank.rijenOpMaat(c);
        int32_t q = 0;
        for (int32_t goed : tellingen)
            for (int32_t fout : tellingen) {
                ++q;
                bank.Goed[c][q] = goed;
                bank.Fout[c][q] = fout;
            }
        bank.HuidigeCat = c;

        TAfvraagInstellingen inst;
        inst.Wat = 3;
        inst.Hoeveel = INT32_MAX;
        const DatumPatroon patroon{};
        for (int32_t grens : {INT32_MIN, -250, -101, -100, -51, -50, -1, 0, 1, 12, 33, 49, 50, 51, 57, 66, 99, 100,
                              101, 250, 1000000, INT32_MAX}) {
            inst.WatProc = grens;
            TBeurt beurt;
            QVERIFY(!AfvraagWatMaken(bank, inst, beurt, patroon));
            std::vector<int32_t> verwacht{0};
            for (int32_t i = 1; i <= bank.AantVragen[c]; ++i)
                if (foutProcent(bank.Goed[c][i], bank.Fout[c][i]) > grens)
                    verwacht.push_back(i);
            QVERIFY2(beurt.Selectie == verwacht, qPrintable(QString("grens %1").arg(grens)));
        }
    }
};

QTEST_GUILESS_MAIN(TstSelectieGrenzen)
#include "tst_selectiegrenzen.moc"
