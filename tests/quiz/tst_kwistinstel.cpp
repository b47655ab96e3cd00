// The quiz settings dialog, through its real controls.
#include "opgaven.h"
#include "venstertest.h"

#include "dateconv.h"
#include "filedialog.h"
#include "tfmain.h"
#include "datum.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "vragenbank.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

using namespace kw;
using namespace kwtest;

// Qt Test suite for the quiz settings dialog, driven through its combo box, edits and radio
// groups. Tests fill the bank, set the controls and click BeginBtn or LaatMaarBtn. They then check
// the stored settings in instellingen(), the chosen category in the bank, the error boxes, and
// whether the quiz window opened. Each test starts from a freshly built dialog made in init.
class TstKwistInstel : public QObject {
    Q_OBJECT
    TFKwistInstel *dlg = nullptr;

    // Dieren has 7 questions and Huis has 12. They are combo positions 0 and 1 and category
    // numbers 1 and 2, which the tests below rely on.
    void tweeCategorieen()
    {
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        categorie(kwtest::bank(), "Dieren", genummerd(7));
        categorie(kwtest::bank(), "Huis", genummerd(12));
    }

    // Only error-kind messages are kept, so warnings and notices raised along the way don't count
    // as failures.
    QList<kw::Dialoogloper::Bericht> fouten()
    {
        QList<kw::Dialoogloper::Bericht> l;
        for (const auto &g : kwtest::Wachtrij::berichten())
            if (g.soort == MessageBox::Foutmelding)
                l << g;
        return l;
    }

private slots:
    void init()
    {
        beginVensters();
        dlg = FKwistInstel.bouw();
    }
    void cleanup() { eindVensters(); }

    void opentMetDeStartwaarden()
    {
        tweeCategorieen();
        dlg->show();
        auto *box = kind<QComboBox>(dlg, "CatCBox");
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("Dieren"));
        QCOMPARE(box->itemText(1), QStringLiteral("Huis"));
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(tekst(dlg, "HoeveelEdit"), QStringLiteral("10"));
        QCOMPARE(tekst(dlg, "WatProcEdit"), QStringLiteral("50"));
        // The starting date is day 0, shown with a two-digit year.
        QCOMPARE(kind<QLineEdit>(dlg, "VanafEdit")->displayText(), QStringLiteral("30-12-99"));
        QVERIFY(radio(dlg, "ShowRadio", "Ja")->isChecked());
        QVERIFY(radio(dlg, "DenkRadio", "Nee")->isChecked());
        QVERIFY(radio(dlg, "ResRadio", "Resultaat na afloop")->isChecked());
        QVERIFY(radio(dlg, "WatRadio", "Alles")->isChecked());
        QVERIFY(radio(dlg, "HoeRadio", "In volgorde")->isChecked());
        QVERIFY(radio(dlg, "AndersomRadio", "Oorspronkelijk")->isChecked());
        QVERIFY(kind<QPushButton>(dlg, "BeginBtn")->isDefault());

        // Picking a category proposes all of its questions.
        kiesCategorie(dlg, 0);
        QCOMPARE(box->currentText(), QStringLiteral("Dieren"));
        QCOMPARE(tekst(dlg, "HoeveelEdit"), QStringLiteral("7"));
        kiesCategorie(dlg, 1);
        QCOMPARE(tekst(dlg, "HoeveelEdit"), QStringLiteral("12"));
        QVERIFY(boxen().isEmpty());
    }

    void beginnenBewaartDeKeuzesEnOpentDeKwis()
    {
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 1);
        // 25 is typed, but Huis has only 12 questions, so 12 is stored.
        typ(dlg, "HoeveelEdit", "25");
        typ(dlg, "VanafEdit", "01-06-24");
        kiesRadio(dlg, "WatRadio", "Wat vaker fout was dan:");
        // A negative percentage is stored as typed, without a range check.
        typ(dlg, "WatProcEdit", "-7");
        kiesRadio(dlg, "ShowRadio", "Nee");
        kiesRadio(dlg, "DenkRadio", "Ja");
        kiesRadio(dlg, "ResRadio", "Resultaat per opgave");
        kiesRadio(dlg, "HoeRadio", "Door elkaar");
        klik(dlg, "BeginBtn");

        const TAfvraagInstellingen &inst = kwtest::instellingen();
        QCOMPARE(kwtest::bank().HuidigeCat, 2);
        QCOMPARE(inst.Hoeveel, 12);
        QCOMPARE(inst.VanafDatum, double(dagnummer(2024, 6, 1)));
        // The "vaker fout" choice is stored as 3.
        QCOMPARE(inst.Wat, 3);
        QCOMPARE(inst.WatProc, -7);
        QVERIFY(!inst.GoedeTonen);
        QVERIFY(inst.Denkpauze);
        QVERIFY(inst.PerOpgave);
        QVERIFY(!inst.InVolgorde);
        QVERIFY(!inst.Andersom);
        QVERIFY(!dlg->isVisible());
        QVERIFY(FKwistelen.bouw()->isVisible());

        // The next opening shows what was stored; the radio groups keep the last choice.
        FKwistelen.bouw()->hide();
        dlg->show();
        // Reopening shows the stored values, so the count shows the capped 12 rather than the 25
        // typed.
        QCOMPARE(kind<QComboBox>(dlg, "CatCBox")->currentText(), QStringLiteral("Huis"));
        QCOMPARE(tekst(dlg, "HoeveelEdit"), QStringLiteral("12"));
        QCOMPARE(kind<QLineEdit>(dlg, "VanafEdit")->displayText(), QStringLiteral("01-06-24"));
        QCOMPARE(tekst(dlg, "WatProcEdit"), QStringLiteral("-7"));
        QVERIFY(radio(dlg, "HoeRadio", "Door elkaar")->isChecked());
        QCOMPARE(kwtest::instellingen().Wat, 3);  // showing the dialog leaves it alone
    }

    void hoeveelZonderOndergrens_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<int>("hoeveel");
        // There is no lower bound: 0 and -4 are stored as typed. "$A" is read as hexadecimal ten,
        // above Dieren's seven, so 7 is stored.
        QTest::newRow("nul") << "0" << 0;
        QTest::newRow("negatief") << "-4" << -4;
        QTest::newRow("hexadecimaal") << "$A" << 7;
    }
    void hoeveelZonderOndergrens()
    {
        QFETCH(QString, getypt);
        QFETCH(int, hoeveel);
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 0);
        typ(dlg, "HoeveelEdit", getypt);
        klik(dlg, "BeginBtn");
        QCOMPARE(kwtest::instellingen().Hoeveel, hoeveel);
        QVERIFY(fouten().isEmpty());
    }

    void foutInEenVeldStoptBijDatVeld_data()
    {
        QTest::addColumn<QString>("hoeveel");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("melding");
        // Number of steps stored before the bad field: 0 means the count failed and nothing was
        // stored; 2 means the category and count were stored; 4 means the date and the choice were
        // stored as well.
        QTest::addColumn<int>("stappenGedaan");
        QTest::newRow("aantal") << "twaalf" << "01-06-24" << "30" << "'twaalf' is not a valid integer value." << 0;
        QTest::newRow("leeg aantal") << "" << "01-06-24" << "30" << "'' is not a valid integer value." << 0;
        // An empty masked date edit reads back as its separators, "--".
        QTest::newRow("lege datum") << "25" << "" << "30" << "'--' is not a valid date." << 2;
        QTest::newRow("31 februari") << "25" << "31-02-24" << "30" << "'31-02-24' is not a valid date." << 2;
        // The percentage is read and checked even though the chosen option, "Wat ooit fout was",
        // is not the one that uses it.
        QTest::newRow("leeg percentage bij Alles") << "25" << "01-06-24" << "" << "'' is not a valid integer value."
                                                   << 4;
        QTest::newRow("percentage met teken erachter") << "25" << "01-06-24" << "30%"
                                                       << "'30%' is not a valid integer value." << 4;
    }
    void foutInEenVeldStoptBijDatVeld()
    {
        QFETCH(QString, hoeveel);
        QFETCH(QString, datum);
        QFETCH(QString, proc);
        QFETCH(QString, melding);
        QFETCH(int, stappenGedaan);
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 1);
        typ(dlg, "HoeveelEdit", hoeveel);
        typ(dlg, "VanafEdit", datum);
        typ(dlg, "WatProcEdit", proc);
        kiesRadio(dlg, "WatRadio", "Wat ooit fout was");
        klik(dlg, "BeginBtn");

        QCOMPARE(fouten().size(), 1);
        QCOMPARE(fouten().first().tekst, melding);
        QCOMPARE(fouten().first().titel, QStringLiteral("Kwistelen"));
        QVERIFY(dlg->isVisible());
        QVERIFY(!FKwistelen.bouw()->isVisible());
        const TAfvraagInstellingen &inst = kwtest::instellingen();
        // Once stored, the count is Huis's 12, capped from the typed 25. In every row the
        // percentage and order stay at their starting values because they come after the failing
        // field.
        QCOMPARE(inst.Hoeveel, stappenGedaan >= 2 ? 12 : 10);
        QCOMPARE(kwtest::bank().HuidigeCat, stappenGedaan >= 2 ? 2 : 0);
        QCOMPARE(inst.VanafDatum, stappenGedaan >= 4 ? double(dagnummer(2024, 6, 1)) : 0.0);
        // "Wat ooit fout was" is stored as 2.
        QCOMPARE(inst.Wat, stappenGedaan >= 4 ? 2 : 0);
        QCOMPARE(inst.WatProc, 50);
        QVERIFY(!inst.InVolgorde);
    }

    void datumVolgtDeVolgordeEnScheidingVanHetSysteem()
    {
        zetDatumPatroon({DatumPatroon::MaandDagJaar, '/', false, false, false});
        tweeCategorieen();
        dlg->show();
        auto *vanaf = kind<QLineEdit>(dlg, "VanafEdit");
        // Month, day, year with "/" as separator gives 12/30/99 for day 0.
        QCOMPARE(vanaf->displayText(), QStringLiteral("12/30/99"));
        kiesCategorie(dlg, 0);
        typ(dlg, "VanafEdit", "6/1/24");
        // The mask keeps two places per field and shows the unfilled ones as "_". The value is
        // still read as 1 June 2024.
        QCOMPARE(vanaf->displayText(), QStringLiteral("6_/1_/24"));
        klik(dlg, "BeginBtn");
        QCOMPARE(kwtest::instellingen().VanafDatum, double(dagnummer(2024, 6, 1)));

        zetDatumPatroon({DatumPatroon::JaarMaandDag, '.', true, true, true});
        FKwistelen.bouw()->hide();
        dlg->show();
        // The next showing formats the stored date with the new order and separator.
        QCOMPARE(vanaf->displayText(), QStringLiteral("24.06.01"));
    }

    void ongewijzigdeDatumHoudtDeBewaardeDatum()
    {
        // 30 December 1899 cannot be written with a two-digit year and read back: left as shown,
        // it stays the starting date that excludes no question.
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 0);
        klik(dlg, "BeginBtn");
        // Day 0 shown as 30-12-99 is not read back, so the stored 0.0 remains and no error box
        // appears.
        QCOMPARE(kwtest::instellingen().VanafDatum, 0.0);
        QVERIFY(fouten().isEmpty());
    }

    void laatMaarBewaartNiets()
    {
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 1);
        typ(dlg, "HoeveelEdit", "3");
        typ(dlg, "WatProcEdit", "80");
        kiesRadio(dlg, "AndersomRadio", "Andersom");
        klik(dlg, "LaatMaarBtn");
        // LaatMaarBtn closes the dialog without storing anything: no category, and count,
        // percentage and direction at their starting values.
        QVERIFY(!dlg->isVisible());
        QVERIFY(!FKwistelen.bouw()->isVisible());
        QCOMPARE(kwtest::bank().HuidigeCat, 0);
        QCOMPARE(kwtest::instellingen().Hoeveel, 10);
        QCOMPARE(kwtest::instellingen().WatProc, 50);
        QVERIFY(!kwtest::instellingen().Andersom);
    }

    void legeBankGeeftEenMeldingEnHetVensterBlijft()
    {
        dlg->show();
        // With no categories the dialog raises one box, stays open and has an empty combo.
        QCOMPARE(boxen(), QStringList{"Er zijn nog geen vragen geladen of gemaakt"});
        QVERIFY(dlg->isVisible());
        QCOMPARE(kind<QComboBox>(dlg, "CatCBox")->count(), 0);
    }

    void getypteCategorie_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<int>("categorie");
        QTest::newRow("bestaande naam") << "Huis" << 2;
        // The typed name must match exactly, case included. Anything else stores category 0 and a
        // count of 0.
        QTest::newRow("andere hoofdletter") << "huis" << 0;
        QTest::newRow("onbekend") << "Tuin" << 0;
    }
    void getypteCategorie()
    {
        QFETCH(QString, getypt);
        QFETCH(int, categorie);
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 0);
        auto *box = kind<QComboBox>(dlg, "CatCBox");
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), getypt);
        typ(dlg, "HoeveelEdit", "5");
        klik(dlg, "BeginBtn");
        QCOMPARE(kwtest::bank().HuidigeCat, categorie);
        QCOMPARE(kwtest::instellingen().Hoeveel, categorie ? 5 : 0);
    }

    // "Beginnen" with a direction: the question the quiz window shows.
    QString begin(int positie, const char *richting)
    {
        // The quiz window is hidden first, so each call opens the quiz afresh from the dialog.
        FKwistelen.bouw()->hide();
        dlg->show();
        kiesCategorie(dlg, positie);
        kiesRadio(dlg, "AndersomRadio", richting);
        klik(dlg, "BeginBtn");
        verwerk();
        return tekst(FKwistelen.bouw(), "VraagEdit");
    }
    // The question and answer texts of every question of the bank.
    std::vector<std::string> teksten()
    {
        std::vector<std::string> t;
        for (int32_t c = 1; c <= kwtest::bank().AantCat(); ++c)
            for (const Opgave &o : kwtest::vragen(kwtest::bank(), c))
                t.insert(t.end(), {o.Vraag, o.Antwoord});
        return t;
    }

    // The direction belongs to the quiz: every "Beginnen" with "Andersom" asks the answers and expects
    // the questions, with "Oorspronkelijk" the other way round, whatever the quiz before asked; the
    // lesson stays as made.
    void richtingVanDeKwis_data()
    {
        QTest::addColumn<QList<int>>("posities");
        QTest::addColumn<QStringList>("richtingen");
        QTest::addColumn<QStringList>("gevraagd");
        // gevraagd is the first text shown, and verwacht is the right answer to type for it.
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("Andersom twice, then Oorspronkelijk")
            << QList<int>{0, 0, 0} << QStringList{"Andersom", "Andersom", "Oorspronkelijk"}
            << QStringList{"a1", "a1", "v1"} << QStringList{"v1", "v1", "a1"};
        QTest::newRow("Andersom on one category, then on the other, then Oorspronkelijk")
            << QList<int>{0, 1, 0} << QStringList{"Andersom", "Andersom", "Oorspronkelijk"}
            << QStringList{"a1", "a1", "v1"} << QStringList{"v1", "v1", "a1"};
        QTest::newRow("Oorspronkelijk, then Andersom")
            << QList<int>{1, 1} << QStringList{"Oorspronkelijk", "Andersom"} << QStringList{"v1", "a1"}
            << QStringList{"a1", "v1"};
    }
    void richtingVanDeKwis()
    {
        QFETCH(QList<int>, posities);
        QFETCH(QStringList, richtingen);
        QFETCH(QStringList, gevraagd);
        QFETCH(QStringList, verwacht);
        tweeCategorieen();
        const std::vector<std::string> zoalsGemaakt = teksten();
        for (qsizetype i = 0; i < posities.size(); ++i) {
            QCOMPARE(begin(posities[i], qPrintable(richtingen[i])), gevraagd[i]);
            typ(FKwistelen.bouw(), "AntwEdit", verwacht[i]);
            klik(FKwistelen.bouw(), "OKBtn");
            verwerk();
            QCOMPARE(kwtest::beurt().AantGoed, 1);
            QCOMPARE(kwtest::beurt().AantFout, 0);
            // After a right answer the second question follows, in the same direction: "a2" or
            // "v2".
            QCOMPARE(tekst(FKwistelen.bouw(), "VraagEdit"), gevraagd[i].left(1) + "2");
            QVERIFY(teksten() == zoalsGemaakt);
        }
        // Each run on position 0 answered Dieren's first question right once, so its Goed equals
        // the number of such runs.
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Goed, int(posities.count(0)));
    }

    // A lesson loaded, quizzed in reverse and saved is written as made: only the statistics of the
    // questions asked differ from the file that was loaded.
    void andersomBewarenSchrijftDeLesZoalsGemaakt()
    {
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        // Each question takes seven lines: question, answer, category, right, wrong, last date and
        // one more.
        std::vector<std::string> regels = {"Jan", "-algemeen-", "2", "Dieren", "2", "Huis", "1",
                                           "hond", "dog", "Dieren", "3", "1", "01-06-2024", "",
                                           "kat", "cat", "Dieren", "0", "0", "", "",
                                           "deur", "door", "Huis", "0", "2", "", ""};
        const auto bestand = [&] {
            std::string s;
            for (const std::string &r : regels)
                s += r + "\r\n";
            return s;
        };
        QTemporaryDir map;
        // The path is queued before the load action, so the file dialog it opens receives this
        // file.
        kwtest::Wachtrij::bestand(schrijfBestand(map, "les.les", bestand()));
        FMain->findChild<QAction *>(QStringLiteral("MLaden"))->trigger();
        QCOMPARE(kwtest::bank().AantCat(), 2);

        // Reversed, "dog" is shown; "hond" is right, and "poes" for "cat" is wrong.
        QCOMPARE(begin(0, "Andersom"), QStringLiteral("dog"));
        for (const char *antwoord : {"hond", "poes"}) {
            typ(FKwistelen.bouw(), "AntwEdit", QString::fromLatin1(antwoord));
            klik(FKwistelen.bouw(), "OKBtn");
            verwerk();
        }
        QVERIFY(!FKwistelen.bouw()->isVisible());
        QCOMPARE(kwtest::beurt().AantGoed, 1);
        QCOMPARE(kwtest::beurt().AantFout, 1);
        const std::string vandaag = kwtest::vraag(kwtest::bank(), 1, 1).Laatst;
        // Asking dates the question today, which differs from the loaded date.
        QVERIFY(vandaag != "01-06-2024");

        const QString pad = map.filePath("bewaard.les");
        kwtest::Wachtrij::bestand(pad);
        FMain->findChild<QAction *>(QStringLiteral("MBewaren"))->trigger();
        verwerk();
        // Only these change: hond's right count goes from 3 to 4 and kat's wrong count from 0 to
        // 1, both dated today. deur, never asked, is written as loaded.
        regels[10] = "4";      // hond: Goed
        regels[12] = vandaag;  // hond: Laatst
        regels[18] = "1";      // kat: Fout
        regels[19] = vandaag;  // kat: Laatst
        QCOMPARE(leesBestand(pad), bestand());
    }

    void beginnenTerwijlDeKwisLooptBegintOpnieuw()
    {
        tweeCategorieen();
        dlg->show();
        kiesCategorie(dlg, 0);
        klik(dlg, "BeginBtn");
        verwerk();
        typ(FKwistelen.bouw(), "AntwEdit", "fout");
        klik(FKwistelen.bouw(), "OKBtn");
        QCOMPARE(kwtest::beurt().AantFout, 1);
        // After one answer the quiz is at sequence number 2.
        QCOMPARE(tekst(FKwistelen.bouw(), "NumEdit"), QStringLiteral("2"));

        dlg->show();
        kiesCategorie(dlg, 1);
        typ(dlg, "HoeveelEdit", "4");
        // Beginning again while a quiz runs restarts it: counters are back at 0, the sequence
        // number is 1, and 4 of Huis's questions are to be asked, starting at v1.
        klik(dlg, "BeginBtn");
        verwerk();
        QVERIFY(FKwistelen.bouw()->isVisible());
        QCOMPARE(kwtest::beurt().AantFout, 0);
        QCOMPARE(kwtest::beurt().Volgnummer, 1);
        QCOMPARE(kwtest::beurt().AantTeVragen, 4);
        QCOMPARE(tekst(FKwistelen.bouw(), "CatTxtEdit"), QStringLiteral("Huis"));
        QCOMPARE(tekst(FKwistelen.bouw(), "NumEdit"), QStringLiteral("1"));
        QCOMPARE(tekst(FKwistelen.bouw(), "VraagEdit"), QStringLiteral("v1"));
    }
};

QTEST_MAIN(TstKwistInstel)
#include "tst_kwistinstel.moc"
