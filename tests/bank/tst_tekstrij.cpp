// The rows of text of the bank behave as a vector of texts: the same operations on a row and on a
// std::vector<std::string> give the same texts, across the blocks the row keeps them in.
#include "tekstrij.h"

#include <QtTest>

#include <random>
#include <string>
#include <vector>

using kw::TekstRij;

class TstTekstRij : public QObject {
    Q_OBJECT
private slots:
    void zelfdeAlsVector()
    {
        std::mt19937 toeval(7);
        TekstRij rij;
        std::vector<std::string> model;
        const auto tekst = [&](int i) {
            // Short texts and texts too long to be kept inside the string object itself.
            return i % 3 == 0 ? std::string(40, char('a' + i % 26)) + std::to_string(i) : std::to_string(i);
        };
        size_t grootste = 0;
        for (int stap = 0; stap < 20000; ++stap) {
            const unsigned soort = toeval() % 100;
            if (soort < 60) {
                rij.push_back(tekst(stap));
                model.push_back(tekst(stap));
            } else if (soort < 70) {
                // Appending the rows of another category, as a merge does.
                const std::vector<std::string> erbij(toeval() % 3000, tekst(stap));
                rij.insert(rij.end(), erbij.begin(), erbij.end());
                model.insert(model.end(), erbij.begin(), erbij.end());
            } else if (soort < 75) {
                const size_t n = toeval() % (model.size() + 2000);
                rij.resize(n);
                model.resize(n);
            } else if (soort < 80) {
                const size_t n = model.size() + toeval() % 5000;
                rij.reserve(n);
                QVERIFY(rij.capacity() >= n);
            } else if (soort < 85 && !model.empty()) {
                const size_t i = toeval() % model.size();
                rij[i] = tekst(-stap);
                model[i] = tekst(-stap);
            } else if (soort < 87) {
                const size_t i = toeval() % (model.size() + 1);
                rij.insert(rij.begin() + std::ptrdiff_t(i), tekst(stap));
                model.insert(model.begin() + std::ptrdiff_t(i), tekst(stap));
            } else if (soort < 89 && !model.empty()) {
                const size_t i = toeval() % model.size();
                const size_t j = i + toeval() % (model.size() - i + 1);
                rij.erase(rij.begin() + std::ptrdiff_t(i), rij.begin() + std::ptrdiff_t(j));
                model.erase(model.begin() + std::ptrdiff_t(i), model.begin() + std::ptrdiff_t(j));
            } else if (soort < 90) {
                TekstRij ander(rij);  // copy, then exchange twice: nothing changes
                rij.swap(ander);
                std::swap(rij, ander);
                QVERIFY(ander == rij);
            } else if (soort < 91) {
                TekstRij verplaatst(std::move(rij));
                rij = std::move(verplaatst);
            } else if (soort == 91 && model.size() > 50000) {
                rij.clear();
                model.clear();
            }
            grootste = std::max(grootste, model.size());
            if (stap % 97 == 0 || stap == 19999) {
                QCOMPARE(rij.size(), model.size());
                QVERIFY(rij == model);
                QVERIFY(std::equal(rij.begin(), rij.end(), model.begin(), model.end()));
            }
        }
        QVERIFY(grootste > 3 * TekstRij::blokGrootte);  // the rows ran over several blocks
        QCOMPARE(rij.alsVector(), model);
    }

    void tekstenBlijvenOpHunPlaats()
    {
        // A merge adds to a category while references to its texts are held: a row past its first
        // block never moves what it holds.
        TekstRij rij(TekstRij::blokGrootte, "x");
        const std::string *eerste = &rij[1];
        const std::string *laatste = &rij[rij.size() - 1];
        for (int i = 0; i < 10000; ++i)
            rij.emplace_back("nieuw");
        QCOMPARE(&rij[1], eerste);
        QCOMPARE(&rij[TekstRij::blokGrootte - 1], laatste);
        QCOMPARE(rij[TekstRij::blokGrootte + 9999], std::string("nieuw"));
    }

    // stand() tells whether the row may have changed: figures kept beside a row trust it.
    void standVolgtElkeWijziging_data()
    {
        QTest::addColumn<int>("bewerking");
        QTest::addColumn<bool>("veranderd");
        QTest::newRow("alleen gelezen") << 0 << false;
        QTest::newRow("tekst overschreven") << 1 << true;
        QTest::newRow("tekst via iterator") << 2 << true;
        QTest::newRow("tekst erbij") << 3 << true;
        QTest::newRow("laatste weg") << 4 << true;
        QTest::newRow("geruild") << 5 << true;
        QTest::newRow("vervangen door kopie") << 6 << true;
        QTest::newRow("weggehaald") << 7 << true;
        QTest::newRow("leeggemaakt") << 8 << true;
        QTest::newRow("inhoud weggenomen") << 9 << true;
    }
    void standVolgtElkeWijziging()
    {
        QFETCH(int, bewerking);
        QFETCH(bool, veranderd);
        TekstRij rij{"", "01-02-2024", "03-04-2025"};
        TekstRij ander{"x"};
        const uint64_t voor = rij.stand();
        QCOMPARE(rij.stand(), voor);
        switch (bewerking) {
        case 0: {
            const TekstRij &lees = rij;
            QCOMPARE(lees[1], std::string("01-02-2024"));
            QCOMPARE(std::count(lees.begin(), lees.end(), std::string()), 1);
            break;
        }
        case 1:
            rij[1] = "02-02-2024";
            break;
        case 2:
            *(rij.begin() + 2) = "x";
            break;
        case 3:
            rij.push_back("y");
            break;
        case 4:
            rij.pop_back();
            break;
        case 5:
            rij.swap(ander);
            break;
        case 6:
            rij = TekstRij(rij);
            break;
        case 7:
            rij.erase(rij.begin() + 1);
            break;
        case 8:
            rij.clear();
            break;
        case 9: {
            TekstRij nieuw(std::move(rij));
            QVERIFY(nieuw.stand() != voor);
            break;
        }
        }
        QCOMPARE(rij.stand() != voor, veranderd);
        // Another row, or a copy, never carries the same stand.
        QVERIFY(ander.stand() != rij.stand());
        const TekstRij kopie(rij);
        QVERIFY(kopie.stand() != rij.stand());
    }

    void legeRijNeemtGeenGeheugen()
    {
        const TekstRij leeg;
        QCOMPARE(leeg.capacity(), size_t(0));
        QVERIFY(leeg.begin() == leeg.end());
        TekstRij klein{"", "a", "b"};
        QCOMPARE(klein.capacity(), size_t(3));
        QVERIFY(klein == (std::vector<std::string>{"", "a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TstTekstRij)
#include "tst_tekstrij.moc"
