// The rows of the bank, one per category: they behave as a vector of rows in which a category
// without questions holds nothing, and the day numbers the bank keeps beside the dates never
// outlive the texts they were read from.
#include "dateconv.h"
#include "percategorie.h"
#include "vragenbank.h"

#include <QtTest>

#include <random>
#include <string>
#include <vector>

using kw::PerCategorie;
using kw::TekstRij;
using kw::TVragenbank;

namespace {

int32_t dag(int j, int m, int d) { return kw::dagnummer(j, m, d); }

constexpr int32_t geen = TVragenbank::geenDatum, onleesbaar = TVragenbank::onleesbareDatum,
                  geluid = TVragenbank::geluidAntwoord;

} // namespace

class TstPerCategorie : public QObject {
    Q_OBJECT
private slots:
    // The same operations on the rows and on a vector of rows give the same rows, whichever
    // categories have none.
    void zelfdeAlsVectorVanRijen()
    {
        std::mt19937 toeval(7);
        PerCategorie<TekstRij> kolom(1);
        std::vector<TekstRij> model(1);
        const auto rij = [&](int stap) {
            TekstRij r;
            if (toeval() % 3 != 0)  // a third of the categories without questions
                for (unsigned i = 0, n = 1 + toeval() % 40; i < n; ++i)
                    r.push_back(std::to_string(stap) + "/" + std::to_string(i));
            return r;
        };
        for (int stap = 0; stap < 20000; ++stap) {
            const unsigned soort = toeval() % 100;
            const size_t c = toeval() % model.size();
            if (soort < 40) {
                const TekstRij r = rij(stap);
                kolom.push_back(r);
                model.push_back(r);
            } else if (soort < 60) {
                kolom[c].push_back("erbij " + std::to_string(stap));
                model[c].push_back("erbij " + std::to_string(stap));
            } else if (soort < 70 && !model[c].empty()) {
                const size_t i = toeval() % model[c].size();
                kolom[c][i] = "anders " + std::to_string(stap);
                model[c][i] = "anders " + std::to_string(stap);
            } else if (soort < 75) {
                QCOMPARE(kolom.neem(c), model[c]);
                model[c].clear();
            } else if (soort < 78) {
                const size_t n = 1 + toeval() % (model.size() + 50);
                kolom.resize(n);
                model.resize(n);
            } else if (soort < 80) {
                PerCategorie<TekstRij> kopie(kolom);  // copy and move: the same rows
                QVERIFY(kopie == kolom);
                kolom = std::move(kopie);
            } else {
                const PerCategorie<TekstRij> &lees = kolom;
                QCOMPARE(lees[c], model[c]);
            }
            QCOMPARE(kolom.size(), model.size());
        }
        for (size_t c = 0; c < model.size(); ++c)
            QCOMPARE(std::as_const(kolom)[c], model[c]);
        QVERIFY(model.size() > 100);

        // An empty row and none are the same; another text is not.
        PerCategorie<TekstRij> a(3), b(3);
        b[1];
        QVERIFY(a == b);
        b[2].push_back("x");
        QVERIFY(!(a == b));
    }

    // A category without questions gets no row by being read, and loses the one it had when it is taken.
    void legeCategorieHeeftGeenRij()
    {
        PerCategorie<TekstRij> kolom;
        kolom.push_back({});
        kolom.push_back({"", "hond"});
        const PerCategorie<TekstRij> &lees = kolom;
        QVERIFY(lees[0].empty());
        QCOMPARE(kolom.versie(0), uint64_t(0));  // no row
        QVERIFY(kolom.versie(1) != 0);
        QCOMPARE(kolom.neem(1), (TekstRij{"", "hond"}));
        QCOMPARE(kolom.versie(1), uint64_t(0));
        QVERIFY(lees[1].empty());
    }

    // The version of a row changes whenever the row is handed out for writing, never by reading, and
    // never comes back for other texts: what was worked out from a row is trusted while it holds.
    void versieVolgtElkeSchrijfbeurt_data()
    {
        QTest::addColumn<int>("bewerking");
        QTest::addColumn<bool>("veranderd");
        QTest::newRow("alleen gelezen") << 0 << false;
        QTest::newRow("rij om te schrijven") << 1 << true;
        QTest::newRow("andere categorie geschreven") << 2 << false;
        QTest::newRow("categorie erbij") << 3 << false;
        QTest::newRow("rij weggenomen") << 4 << true;
        QTest::newRow("categorie weggelaten") << 5 << true;
        QTest::newRow("vervangen door een kopie van een andere kolom") << 6 << true;
        QTest::newRow("vervangen door een andere kolom") << 7 << true;
    }
    void versieVolgtElkeSchrijfbeurt()
    {
        QFETCH(int, bewerking);
        QFETCH(bool, veranderd);
        PerCategorie<TekstRij> kolom, ander;
        for (auto *k : {&kolom, &ander}) {
            k->push_back({});
            k->push_back({"", "01-02-2024"});
            k->push_back({"", "x"});
        }
        const uint64_t voor = kolom.versie(1);
        QVERIFY(voor != 0);
        switch (bewerking) {
        case 0:
            QCOMPARE(std::as_const(kolom)[1].size(), size_t(2));
            QCOMPARE(kolom.size(), size_t(3));
            break;
        case 1:
            QCOMPARE(kolom[1].size(), size_t(2));
            break;
        case 2:
            kolom[2][1] = "y";
            break;
        case 3:
            kolom.push_back({"", "z"});
            break;
        case 4:
            kolom.neem(1);
            break;
        case 5:
            kolom.resize(1);
            kolom.resize(3);
            break;
        case 6:
            kolom = ander;
            break;
        case 7:
            kolom = std::move(ander);
            break;
        }
        QCOMPARE(kolom.versie(1) != voor, veranderd);
    }

    // The day numbers the bank keeps for a quiz follow every change to the dates and the answers,
    // however it is made: through the bank or straight into the rows.
    void dagnummersVolgenDeTeksten_data()
    {
        QTest::addColumn<int>("bewerking");
        QTest::addColumn<std::vector<int32_t>>("dagen");
        const int32_t a = dag(2024, 2, 1), b = dag(2025, 4, 3);
        QTest::newRow("niets") << 0 << std::vector<int32_t>{0, a, geen, geluid, onleesbaar};
        QTest::newRow("datum gezet door de bank") << 1 << std::vector<int32_t>{0, b, geen, geluid, onleesbaar};
        QTest::newRow("datum in de rij") << 2 << std::vector<int32_t>{0, a, b, geluid, onleesbaar};
        QTest::newRow("datum via een iterator") << 3 << std::vector<int32_t>{0, a, geen, geluid, b};
        QTest::newRow("antwoord wordt geluid") << 4 << std::vector<int32_t>{0, geluid, geen, geluid, onleesbaar};
        QTest::newRow("antwoord geen geluid meer") << 5 << std::vector<int32_t>{0, a, geen, geen, onleesbaar};
        QTest::newRow("vraag en antwoord omgedraaid") << 6 << std::vector<int32_t>{0, a, geen, geen, onleesbaar};
        QTest::newRow("rij vervangen door een kopie") << 7 << std::vector<int32_t>{0, a, geen, geluid, a};
        QTest::newRow("laatste vraag weg") << 8 << std::vector<int32_t>{0, a, geen, geluid};
        QTest::newRow("rij leeggemaakt en opnieuw gevuld") << 9 << std::vector<int32_t>{0, geen, geen, geluid, geen};
        QTest::newRow("rij weggenomen") << 10 << std::vector<int32_t>{};
        QTest::newRow("kopie van de bank") << 11 << std::vector<int32_t>{0, a, geen, geluid, b};
        QTest::newRow("andere categorie tussendoor") << 12 << std::vector<int32_t>{0, a, geen, geluid, onleesbaar};
    }
    void dagnummersVolgenDeTeksten()
    {
        QFETCH(int, bewerking);
        QFETCH(std::vector<int32_t>, dagen);
        const kw::DatumPatroon p;
        TVragenbank bank;
        const int32_t c = bank.nieuweCategorie("c");
        const int32_t d = bank.nieuweCategorie("d");
        bank.AantVragen[c] = 4;
        bank.rijenOpMaat(c);
        bank.Laatst[c] = {"", "01-02-2024", "", "", "gisteren"};
        bank.Antwoord[c] = {"", "a1", "a2", kw::geluidMarker, "a4"};
        bank.Vraag[c] = {"", "v1", "v2", "v3", "v4"};
        const TVragenbank &lees = bank;
        QCOMPARE(lees.laatstDagen(c, p, 2026), (std::vector<int32_t>{0, dag(2024, 2, 1), geen, geluid, onleesbaar}));

        TVragenbank kopie;
        switch (bewerking) {
        case 1:
            bank.zetLaatst(c, 1, "03-04-2025");
            break;
        case 2:
            bank.Laatst[c][2] = "03-04-2025";
            break;
        case 3:
            *(bank.Laatst[c].end() - 1) = "03-04-2025";
            break;
        case 4:
            bank.Antwoord[c][1] = kw::geluidMarker;
            break;
        case 5:
            bank.Antwoord[c][3] = "a3";
            break;
        case 6:
            bank.wisselVraagAntwoord(c);
            break;
        case 7: {
            TekstRij nieuw = lees.Laatst[c];
            nieuw[4] = "01-02-2024";
            bank.Laatst[c] = nieuw;
            break;
        }
        case 8:
            for (auto *rij : {&bank.Laatst[c], &bank.Antwoord[c]})
                rij->pop_back();
            break;
        case 9: {
            TekstRij &rij = bank.Laatst[c];
            rij.clear();
            rij.resize(5);
            break;
        }
        case 10:
            bank.Laatst.neem(c);
            break;
        case 11:
            // The copy reads its own numbers; the bank keeps its own.
            kopie = bank;
            kopie.Laatst[c][4] = "03-04-2025";
            QCOMPARE(std::as_const(kopie).laatstDagen(c, p, 2026), dagen);
            QCOMPARE(lees.laatstDagen(c, p, 2026),
                     (std::vector<int32_t>{0, dag(2024, 2, 1), geen, geluid, onleesbaar}));
            bank = kopie;
            break;
        case 12:
            bank.AantVragen[d] = 1;
            bank.rijenOpMaat(d);
            QVERIFY(lees.laatstDagen(d, p, 2026).size() == 2);
            break;
        }
        QCOMPARE(lees.laatstDagen(c, p, 2026), dagen);
        // Asked again, with nothing changed in between: the same.
        QCOMPARE(lees.laatstDagen(c, p, 2026), dagen);
    }
};

QTEST_GUILESS_MAIN(TstPerCategorie)
#include "tst_percategorie.moc"
