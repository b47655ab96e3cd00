// The columns of the bank, a row per category: they behave as a vector of rows whose entry 0 is
// always empty and in which a category without questions holds nothing, whether a row lies in the
// column's block or in a vector of its own; and the day numbers the bank keeps beside the dates never
// outlive the texts they were read from.
#include "dateconv.h"
#include "kolom.h"
#include "vragenbank.h"

#include <QtTest>

#include <random>
#include <string>
#include <vector>

using kw::TekstRij;
using kw::TVragenbank;
using Kolom = kw::Kolom<std::string>;

namespace {

int32_t dag(int j, int m, int d) { return kw::dagnummer(j, m, d); }

constexpr int32_t geen = TVragenbank::geenDatum, onleesbaar = TVragenbank::onleesbareDatum,
                  geluid = TVragenbank::geluidAntwoord;

// The questions of a row of the model: the row without entry 0.
TekstRij vragenVan(const TekstRij &rij) { return rij.empty() ? TekstRij() : TekstRij(rij.begin() + 1, rij.end()); }

} // namespace

class TstKolom : public QObject {
    Q_OBJECT
private slots:
    // The same operations on two columns and on two vectors of rows give the same rows, whichever
    // categories have none and whether a row is small (in the block) or large (its own vector).
    void zelfdeAlsVectorVanRijen()
    {
        std::mt19937 toeval(7);
        Kolom kolom(1), ander(1);
        std::vector<TekstRij> model(1), anderModel(1);
        const auto vragen = [&](int stap) {
            TekstRij r;
            const unsigned soort = toeval() % 6;
            const unsigned n = soort < 2 ? 0 : soort < 5 ? 1 + toeval() % 40 : 60 + toeval() % 100;
            for (unsigned i = 0; i < n; ++i)
                r.push_back(std::to_string(stap) + "/" + std::to_string(i));
            return r;
        };
        const auto metNul = [](TekstRij v) {
            if (!v.empty())
                v.insert(v.begin(), std::string());
            return v;
        };
        for (int stap = 0; stap < 20000; ++stap) {
            const unsigned soort = toeval() % 100;
            const size_t c = toeval() % model.size();
            const std::string tekst = "t" + std::to_string(stap);
            if (soort < 30) {
                TekstRij v = vragen(stap);
                model.push_back(metNul(v));
                anderModel.push_back({});
                kolom.voegToe(std::move(v));
                ander.voegToe({});
            } else if (soort < 45) {
                // A row without entry 0 gets it first, as a vector takes its first entry.
                if (model[c].empty())
                    model[c].push_back(std::string());
                else
                    model[c].push_back(tekst);
                kolom[c].push_back(tekst);
            } else if (soort < 55 && !model[c].empty()) {
                const size_t i = 1 + toeval() % model[c].size();
                if (i < model[c].size()) {
                    kolom[c][i] = tekst;
                    model[c][i] = tekst;
                }
            } else if (soort < 60) {
                QCOMPARE(kolom.neem(c), vragenVan(model[c]));
                model[c].clear();
            } else if (soort < 63) {
                const size_t n = std::max<size_t>(model.size(), 11) - 10 + toeval() % 30;
                kolom.resize(n);
                ander.resize(n);
                model.resize(n);
                anderModel.resize(n);
            } else if (soort < 70) {
                const size_t n = toeval() % 3 == 0 ? 0 : toeval() % 170;
                kolom[c].resize(n, tekst);
                model[c].resize(n, tekst);
                if (n > 0)
                    model[c][0].clear();
            } else if (soort < 74 && !model[c].empty()) {
                kolom[c].pop_back();
                model[c].pop_back();
            } else if (soort < 80) {
                TekstRij v = vragen(stap);
                if (!v.empty() && model[c].empty())
                    model[c].push_back(std::string());
                model[c].insert(model[c].end(), v.begin(), v.end());
                kolom.voegAan(c, std::move(v));
            } else if (soort < 85) {
                kolom[c].swap(ander[c]);
                std::swap(model[c], anderModel[c]);
            } else if (soort < 88) {
                const TekstRij v = metNul(vragen(stap));
                kolom[c] = v;
                model[c] = v;
            } else if (soort < 90) {
                Kolom kopie(kolom);  // copy and move: the same rows
                QVERIFY(kopie == kolom);
                kolom = std::move(kopie);
            } else {
                const Kolom &lees = kolom;
                QCOMPARE(lees[c], model[c]);
                QCOMPARE(TekstRij(lees[c].begin(), lees[c].end()), model[c]);
                QCOMPARE(kolom[c].size(), model[c].size());
            }
            QCOMPARE(kolom.size(), model.size());
        }
        for (size_t c = 0; c < model.size(); ++c) {
            QCOMPARE(std::as_const(kolom)[c], model[c]);
            QCOMPARE(std::as_const(ander)[c], anderModel[c]);
        }
        QVERIFY(model.size() > 100);

        // An empty row and none are the same; another text is not.
        Kolom a(3), b(3);
        b[1].resize(1);
        QVERIFY(a == b);
        b[2].push_back("");
        b[2].push_back("x");
        QVERIFY(!(a == b));
    }

    // Entry 0 reads as empty and keeps nothing written there; a row taken leaves its category
    // without; an entry stays where it is while other rows grow and categories without questions
    // are added.
    void eersteEntryEnVastePlek()
    {
        Kolom kolom;
        kolom.voegToe({});
        kolom.voegToe({"hond"});
        const Kolom &lees = kolom;
        QVERIFY(lees[0].empty());
        QCOMPARE(lees[1], (TekstRij{"", "hond"}));
        kolom[1][0] = "weg";
        QCOMPARE(lees[1][0], std::string());
        std::string &hond = kolom[1][1];
        for (int i = 0; i < 1000; ++i) {
            kolom[0].push_back("x");
            kolom.voegToe({});
        }
        kolom.resize(5000);
        kolom.voegAan(4000, TekstRij(100, "y"));
        QCOMPARE(hond, std::string("hond"));
        QCOMPARE(kolom.neem(1), (TekstRij{"hond"}));
        QVERIFY(lees[1].empty());
    }

    // The version of the column changes whenever a row is handed out for writing, never by reading,
    // and never comes back for other texts: what was worked out from a column is trusted while it
    // holds.
    void versieVolgtElkeSchrijfbeurt_data()
    {
        QTest::addColumn<int>("bewerking");
        QTest::addColumn<bool>("veranderd");
        QTest::newRow("alleen gelezen") << 0 << false;
        QTest::newRow("rij om te schrijven") << 1 << true;
        QTest::newRow("andere categorie geschreven") << 2 << true;
        QTest::newRow("categorie erbij") << 3 << false;
        QTest::newRow("rij weggenomen") << 4 << true;
        QTest::newRow("categorie weggelaten") << 5 << true;
        QTest::newRow("vervangen door een kopie van een andere kolom") << 6 << true;
        QTest::newRow("vervangen door een andere kolom") << 7 << true;
        QTest::newRow("vragen erbij") << 8 << true;
    }
    void versieVolgtElkeSchrijfbeurt()
    {
        QFETCH(int, bewerking);
        QFETCH(bool, veranderd);
        Kolom kolom, ander;
        for (auto *k : {&kolom, &ander}) {
            k->voegToe({});
            k->voegToe({"01-02-2024"});
            k->voegToe({"x"});
        }
        const uint64_t voor = kolom.versie();
        QVERIFY(voor != ander.versie());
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
            kolom.voegToe({"z"});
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
        case 8:
            kolom.voegAan(1, {"02-02-2024"});
            break;
        }
        QCOMPARE(kolom.versie() != voor, veranderd);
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
            TekstRij nieuw = lees.Laatst[c].kopie();
            nieuw[4] = "01-02-2024";
            bank.Laatst[c] = nieuw;
            break;
        }
        case 8:
            bank.Laatst[c].pop_back();
            bank.Antwoord[c].pop_back();
            break;
        case 9: {
            const auto rij = bank.Laatst[c];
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

QTEST_GUILESS_MAIN(TstKolom)
#include "tst_kolom.moc"
