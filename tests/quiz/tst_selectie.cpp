// Percentages, the selection of a quiz, the order of its questions and the judging of answers.
#include "opgaven.h"
#include "selectie.h"

#include <QtTest>
#include <set>

using namespace kw;
using kwtest::TestVraag;

// Registering the two vector types lets QTest::addColumn and QFETCH carry them as column values;
// without the registration those columns would not compile.
Q_DECLARE_METATYPE(std::vector<TestVraag>)
Q_DECLARE_METATYPE(std::vector<int32_t>)

namespace {

// Day-month-year dates separated by '-', the pattern every selection below reads dates with,
// except where one case switches the order.
const DatumPatroon nl{DatumPatroon::DagMaandJaar, '-', true, true, true};

// Turns a calendar date into the day number that VanafDatum holds, so that rows can give a cut-off
// date as year, month and day.
double dag(int j, int m, int d) { return dagnummer(j, m, d); }

} // namespace

// QtTest calls init before every test function and before every data row, so each case starts with
// an empty bank, default settings and a fresh turn; the three members are shared only within one
// run.
class TstSelectie : public QObject {
    Q_OBJECT
    TVragenbank bank;
    TAfvraagInstellingen inst;
    TBeurt beurt;

private slots:
    void init()
    {
        bank = TVragenbank{};
        inst = TAfvraagInstellingen{};
        beurt = TBeurt{};
    }

    // An exact half goes to the even neighbour, so 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and
    // 57.5 gives 58; 2 of 3 is 66.67, which rounds up to 67.
    void procentRondtHalvenNaarEven_data()
    {
        QTest::addColumn<qint64>("deel");
        QTest::addColumn<qint64>("totaal");
        QTest::addColumn<qint64>("uitkomst");
        QTest::newRow("2 van 3") << 2LL << 3LL << 67LL;
        QTest::newRow("1 van 8: 12.5") << 1LL << 8LL << 12LL;
        QTest::newRow("3 van 8: 37.5") << 3LL << 8LL << 38LL;
        QTest::newRow("5 van 8: 62.5") << 5LL << 8LL << 62LL;
        QTest::newRow("23 van 40: precies 57.5") << 23LL << 40LL << 58LL;
        // The row's name puts 59 of 200 just below 29.5, so the expected value rounds down to 29
        // instead of going to the even 30.
        QTest::newRow("59 van 200: net onder 29.5") << 59LL << 200LL << 29LL;
        QTest::newRow("niets goed") << 0LL << 5LL << 0LL;
        QTest::newRow("alles goed") << 7LL << 7LL << 100LL;
        // 0 of 0 must give 0 rather than dividing by zero.
        QTest::newRow("geen antwoorden") << 0LL << 0LL << 0LL;
    }
    void procentRondtHalvenNaarEven()
    {
        QFETCH(qint64, deel);
        QFETCH(qint64, totaal);
        QFETCH(qint64, uitkomst);
        QCOMPARE(procent(deel, totaal), uitkomst);
    }

    // This is the share of wrong answers, fout over goed plus fout: 23 of 40 is 57.5, which
    // becomes 58; 1 of 8 gives 12 and 3 of 8 gives 38.
    void foutProcent_data()
    {
        QTest::addColumn<int>("goed");
        QTest::addColumn<int>("fout");
        QTest::addColumn<qint64>("uitkomst");
        QTest::newRow("17 goed 23 fout") << 17 << 23 << 58LL;
        QTest::newRow("7 goed 1 fout") << 7 << 1 << 12LL;
        QTest::newRow("5 goed 3 fout") << 5 << 3 << 38LL;
        QTest::newRow("nooit gevraagd") << 0 << 0 << 0LL;
        // Twice INT32_MAX does not fit in an int, so the expected 50 holds only if the total is
        // formed in a wider type before dividing.
        QTest::newRow("grootste tellers") << INT32_MAX << INT32_MAX << 50LL;
    }
    void foutProcent()
    {
        QFETCH(int, goed);
        QFETCH(int, fout);
        QFETCH(qint64, uitkomst);
        QCOMPARE(kw::foutProcent(goed, fout), uitkomst);
    }

    // Each row sets Wat, WatProc, Hoeveel and VanafDatum. It lists the tested category's questions
    // as question, answer, goed count, fout count and an optional last date, and gives the
    // expected selection and AantTeVragen; the selection lists every eligible question, while
    // AantTeVragen is limited by Hoeveel.
    void selectie_data()
    {
        QTest::addColumn<int>("wat");
        QTest::addColumn<int>("watProc");
        QTest::addColumn<int>("hoeveel");
        QTest::addColumn<double>("vanaf");
        QTest::addColumn<std::vector<TestVraag>>("opgaven");
        QTest::addColumn<std::vector<int32_t>>("selectie");
        QTest::addColumn<int>("aantTeVragen");

        const double begin = 0;
        // Hoeveel 3 of 5 keeps all five questions in the selection but sets AantTeVragen to 3; in
        // the rows below, 10 of 2 is capped at 2, and 0 and -3 pass through unchanged.
        QTest::newRow("alles, hoeveel 3 van 5")
            << 1 << 50 << 3 << begin << kwtest::genummerd(5) << std::vector<int32_t>{1, 2, 3, 4, 5} << 3;
        QTest::newRow("hoeveel groter dan het aantal")
            << 1 << 50 << 10 << begin << kwtest::genummerd(2) << std::vector<int32_t>{1, 2} << 2;
        QTest::newRow("hoeveel 0") << 1 << 50 << 0 << begin << kwtest::genummerd(2) << std::vector<int32_t>{1, 2}
                                   << 0;
        QTest::newRow("hoeveel negatief")
            << 1 << 50 << -3 << begin << kwtest::genummerd(2) << std::vector<int32_t>{1, 2} << -3;
        // Wat 2 takes the questions whose fout count is above zero, here v2 and v4, whatever their
        // goed count.
        QTest::newRow("wat ooit fout was")
            << 2 << 50 << 10 << begin
            << std::vector<TestVraag>{{"v1", "a1", 5, 0}, {"v2", "a2", 0, 2}, {"v3", "a3", 1, 0}, {"v4", "a4", 9, 1}}
            << std::vector<int32_t>{2, 4} << 2;
        // Wat 3 takes a question only when its wrong percentage is strictly above WatProc: 1 wrong
        // of 2 is 50 and stays out at 50, while 3 of 4 is 75 and is taken.
        QTest::newRow("vaker fout dan 50")
            << 3 << 50 << 10 << begin
            << std::vector<TestVraag>{{"v1", "a1", 1, 1}, {"v2", "a2", 1, 3}, {"v3", "a3", 0, 0}}
            << std::vector<int32_t>{2} << 1;
        // The rounded percentage is compared, not the exact one: 1 of 8 rounds to 12, which is not
        // above 12; 3 of 8 rounds to 38, above 37; 23 of 40 rounds to 58, which is above 57 but
        // not above 58.
        QTest::newRow("drempel 12: 12.5 wordt 12")
            << 3 << 12 << 10 << begin << std::vector<TestVraag>{{"v1", "a1", 7, 1}} << std::vector<int32_t>{} << 0;
        QTest::newRow("drempel 37: 37.5 wordt 38")
            << 3 << 37 << 10 << begin << std::vector<TestVraag>{{"v1", "a1", 5, 3}} << std::vector<int32_t>{1} << 1;
        QTest::newRow("drempel 57: 57.5 wordt 58")
            << 3 << 57 << 10 << begin << std::vector<TestVraag>{{"v1", "a1", 17, 23}} << std::vector<int32_t>{1} << 1;
        QTest::newRow("drempel 58 houdt 17/23 buiten")
            << 3 << 58 << 10 << begin << std::vector<TestVraag>{{"v1", "a1", 17, 23}} << std::vector<int32_t>{} << 0;
        // Wat 0 and 5 leave the selection empty, and no message is returned.
        QTest::newRow("wat 0 kiest niets")
            << 0 << 50 << 10 << begin << kwtest::genummerd(3) << std::vector<int32_t>{} << 0;
        QTest::newRow("wat 5 kiest niets")
            << 5 << 50 << 10 << begin << kwtest::genummerd(3) << std::vector<int32_t>{} << 0;
        // With Wat 4 the questions dated 2000 are taken although VanafDatum is 10 March 2024, so
        // the cut-off date is not applied in this mode.
        QTest::newRow("wat 4: wat vandaag aan de beurt is, de datum telt niet")
            << 4 << 50 << 2 << dag(2024, 3, 10)
            << std::vector<TestVraag>{{"v1", "a1", 0, 0, "01-01-2000"}, {"v2", "a2", 0, 0, "01-01-2000"}, {"v3", "a3"}}
            << std::vector<int32_t>{1, 2} << 2;
        // A last date strictly before VanafDatum drops the question. A date on the same day
        // (10-03-2024) or a missing date keeps it, and dates without leading zeros, such as
        // 1-1-2020 and 12-3-2024, are read too.
        QTest::newRow("oude datum bij vraag 1 laat alleen die weg")
            << 1 << 50 << 10 << dag(2024, 3, 10)
            << std::vector<TestVraag>{{"v1", "a1", 0, 0, "09-03-2024"}, {"v2", "a2"}, {"v3", "a3", 0, 0, "11-03-2024"}}
            << std::vector<int32_t>{2, 3} << 2;
        QTest::newRow("scan gaat door na een oude datum")
            << 1 << 50 << 10 << dag(2024, 3, 10)
            << std::vector<TestVraag>{{"v1", "a1"}, {"v2", "a2", 0, 0, "10-03-2024"}, {"v3", "a3", 0, 0, "1-1-2020"},
                                   {"v4", "a4"}, {"v5", "a5", 0, 0, "09-03-2024"}, {"v6", "a6", 0, 0, "12-3-2024"}}
            << std::vector<int32_t>{1, 2, 4, 6} << 4;
        QTest::newRow("alle datums oud")
            << 1 << 50 << 10 << dag(2024, 3, 10)
            << std::vector<TestVraag>{{"v1", "a1", 0, 0, "09-03-2024"}, {"v2", "a2", 0, 0, "01-01-2000"}}
            << std::vector<int32_t>{} << 0;
        // A VanafDatum of zero lies before every date used here, so both 1900 and 2099 pass.
        QTest::newRow("begindatum sluit niets uit")
            << 1 << 50 << 10 << begin
            << std::vector<TestVraag>{{"v1", "a1", 0, 0, "01-01-1900"}, {"v2", "a2", 0, 0, "31-12-2099"}}
            << std::vector<int32_t>{1, 2} << 2;
        // Only an answer exactly equal to the marker drops a question; a different capital, a
        // trailing blank, or the marker in the question text keeps it.
        QTest::newRow("geluid als antwoord valt af, andere hoofdletter niet")
            << 1 << 50 << 10 << begin
            << std::vector<TestVraag>{{"-geluid-", "a1"}, {"v2", "-geluid-"}, {"v3", "-Geluid-"}, {"v4", "-geluid- "}}
            << std::vector<int32_t>{1, 3, 4} << 3;
        QTest::newRow("lege categorie") << 1 << 50 << 10 << begin << std::vector<TestVraag>{} << std::vector<int32_t>{}
                                        << 0;
    }
    // The tested category is created second, after "eerst", so a selection that read category 1
    // would fail. The turn starts with other values in both fields to show that they are replaced,
    // not added to.
    void selectie()
    {
        QFETCH(int, wat);
        QFETCH(int, watProc);
        QFETCH(int, hoeveel);
        QFETCH(double, vanaf);
        QFETCH(std::vector<TestVraag>, opgaven);
        QFETCH(std::vector<int32_t>, selectie);
        QFETCH(int, aantTeVragen);
        kwtest::categorie(bank, "eerst", kwtest::genummerd(2));
        bank.HuidigeCat = kwtest::categorie(bank, "dieren", opgaven);
        inst.Wat = wat;
        inst.WatProc = watProc;
        inst.Hoeveel = hoeveel;
        inst.VanafDatum = vanaf;
        beurt.AantTeVragen = 99;
        beurt.Selectie = {0, 7, 7, 7};

        // No result means no message; every row here has only readable dates.
        QVERIFY(!AfvraagWatMaken(bank, inst, beurt, nl));
        // Selectie keeps an unused slot 0 in front of the question numbers, so the expected list
        // gets one as well.
        selectie.insert(selectie.begin(), 0);
        QCOMPARE(beurt.Selectie, selectie);
        QCOMPARE(beurt.AantTeVragen, aantTeVragen);
    }

    // A second selection on the same bank sees every change made since the first: the bank keeps the
    // day numbers of the dates beside the texts, and they must not outlive the texts.
    void tweedeSelectieZietWijzigingen_data()
    {
        // wijziging chooses the change made between the two selections; fout is the message
        // expected from the second selection, or empty when none.
        QTest::addColumn<int>("wijziging");
        QTest::addColumn<std::vector<int32_t>>("selectie");
        QTest::addColumn<QString>("fout");
        QTest::newRow("datum gezet door de bank") << 0 << std::vector<int32_t>{1, 3, 4} << QString();
        QTest::newRow("datum rechtstreeks in de rij") << 1 << std::vector<int32_t>{1, 3, 4} << QString();
        QTest::newRow("onleesbare datum rechtstreeks") << 2 << std::vector<int32_t>{1, 3, 4}
                                                       << QString("'gisteren' is not a valid date");
        QTest::newRow("antwoord wordt geluid") << 3 << std::vector<int32_t>{1, 3, 4} << QString();
        QTest::newRow("rij vervangen door een kopie met andere datum") << 4 << std::vector<int32_t>{1, 3, 4}
                                                                        << QString();
        QTest::newRow("ander datumpatroon") << 5 << std::vector<int32_t>{1, 2, 4} << QString();
        QTest::newRow("recente datum gezet door de bank") << 6 << std::vector<int32_t>{1, 2, 3, 4, 5}
                                                          << QString();
        QTest::newRow("vraag erbij") << 7 << std::vector<int32_t>{1, 2, 3, 4, 6} << QString();
    }
    // The first selection, with VanafDatum 1 March 2024, takes questions 1 to 4 and drops v5,
    // dated 2000. Each case then changes the bank or the pattern, and the second selection must
    // reflect it, so day numbers computed in the first pass cannot be reused once a date text, an
    // answer or the pattern has changed.
    void tweedeSelectieZietWijzigingen()
    {
        QFETCH(int, wijziging);
        QFETCH(std::vector<int32_t>, selectie);
        QFETCH(QString, fout);
        const int32_t c = kwtest::categorie(bank, "c",
                                            {{"v1", "a1"},
                                             {"v2", "a2", 0, 0, "12-03-2024"},
                                             {"v3", "a3", 0, 0, "01-06-2024"},
                                             {"v4", "a4"},
                                             {"v5", "a5", 0, 0, "01-01-2000"}});
        bank.HuidigeCat = c;
        inst.Wat = 1;
        inst.Hoeveel = 10;
        inst.VanafDatum = dag(2024, 3, 1);
        QVERIFY(!AfvraagWatMaken(bank, inst, beurt, nl));
        QCOMPARE(beurt.Selectie, (std::vector<int32_t>{0, 1, 2, 3, 4}));

        DatumPatroon patroon = nl;
        switch (wijziging) {
        // 28 February is before 1 March, so v2 drops out; case 1 writes the same date straight
        // into the question and must have the same effect.
        case 0:
            bank.zetLaatst(c, 2, "28-02-2024");
            break;
        case 1:
            kwtest::vraag(bank, c, 2).Laatst = "28-02-2024";
            break;
        // An unreadable date drops that question and returns a message naming the text, while the
        // other questions are still selected.
        case 2:
            kwtest::vraag(bank, c, 2).Laatst = "gisteren";
            break;
        case 3:
            kwtest::vraag(bank, c, 2).Antwoord = geluidMarker;
            break;
        // The result shows that Vragen[1] is question 2: Vragen counts from zero, while the
        // helpers and the selection count from one.
        case 4: {
            // The category handed out for writing, and its question written there.
            bank.categorie(c)->Vragen[1].Laatst = "28-02-2024";
            break;
        }
        case 5:
            // Month first: 12-03-2024 is the 3rd of December, 01-06-2024 the 6th of January.
            patroon.volgorde = DatumPatroon::MaandDagJaar;
            break;
        // Moving v5's date to 2 March puts it after the cut-off, so all five questions are
        // selected.
        case 6:
            bank.zetLaatst(c, 5, "02-03-2024");
            break;
        // zetAantal grows the category to six questions; the new one, dated 2026, is taken while
        // v5 stays out.
        case 7:
            kwtest::zetAantal(bank, c, 6);
            bank.zetLaatst(c, 6, "15-12-2026");
            break;
        }
        const auto melding = AfvraagWatMaken(bank, inst, beurt, patroon);
        QCOMPARE(melding ? QString::fromStdString(*melding) : QString(), fout);
        selectie.insert(selectie.begin(), 0);
        QCOMPARE(beurt.Selectie, selectie);
    }

    // v1 and v3 have dates the day-month-year pattern cannot read, so they are left out and v2 and
    // v4 remain. The message names only the first unreadable text, and a run that meets an
    // unreadable date still fills in its selection.
    void onleesbareDatumLaatVraagWegEnGaatDoor()
    {
        bank.HuidigeCat = kwtest::categorie(
            bank, "c",
            {{"v1", "a1", 0, 0, "2024/03/09"}, {"v2", "a2", 0, 0, "10-03-2024"}, {"v3", "a3", 0, 0, "Mar 9"},
             {"v4", "a4"}});
        inst.Wat = 1;
        // The second time the day numbers are ready: the same questions, the same message.
        for (int keer = 1; keer <= 2; ++keer) {
            const auto fout = AfvraagWatMaken(bank, inst, beurt, nl);
            QVERIFY2(fout, qPrintable(QString("keer %1").arg(keer)));
            QCOMPARE(*fout, std::string("'2024/03/09' is not a valid date"));
            QCOMPARE(beurt.Selectie, (std::vector<int32_t>{0, 2, 4}));
            QCOMPARE(beurt.AantTeVragen, 2);
        }
    }

    // Category 0, -1 and a number past the last category all give an empty selection, AantTeVragen
    // 0 and no message.
    void categorieDieErNietIsGeeftNiets_data()
    {
        QTest::addColumn<int>("cat");
        QTest::newRow("geen categorie") << 0;
        QTest::newRow("na het laden van een kleinere les") << 5;
        QTest::newRow("negatief") << -1;
    }
    void categorieDieErNietIsGeeftNiets()
    {
        QFETCH(int, cat);
        kwtest::categorie(bank, "c", kwtest::genummerd(3));
        bank.HuidigeCat = cat;
        inst.Wat = 1;
        QVERIFY(!AfvraagWatMaken(bank, inst, beurt, nl));
        QCOMPARE(beurt.AantTeVragen, 0);
        QCOMPARE(beurt.Selectie, std::vector<int32_t>{0});
    }

    // volgendeInVolgorde takes Selectie[Volgnummer] as the current question while Volgnummer does
    // not exceed AantTeVragen. At 3 it returns false and leaves HuidigeVraag at 4, so question 5
    // is never reached even though it is in the selection.
    void inVolgordeVolgtDeSelectie()
    {
        beurt.Selectie = {0, 2, 4, 5};
        beurt.AantTeVragen = 2;
        std::vector<int32_t> gevraagd;
        for (beurt.Volgnummer = 1; beurt.Volgnummer <= 3; ++beurt.Volgnummer) {
            if (volgendeInVolgorde(beurt))
                gevraagd.push_back(beurt.HuidigeVraag);
        }
        QCOMPARE(gevraagd, (std::vector<int32_t>{2, 4}));
        QCOMPARE(beurt.HuidigeVraag, 4);
    }

    // AantTeVragen, set to 3 through Hoeveel, limits the random draw to the first three entries of
    // the selection, and a question with Gehad set is not drawn again. The test sets Gehad itself
    // after each draw and clears it for all five questions at the start of each round.
    void doorElkaarKiestAlleenUitDeEersteHoeveelEnNooitTweeKeer()
    {
        bank.HuidigeCat = kwtest::categorie(bank, "c", kwtest::genummerd(5));
        inst.Wat = 1;
        inst.Hoeveel = 3;
        AfvraagWatMaken(bank, inst, beurt, nl);
        // A fixed seed makes the 200 rounds repeatable; across them, each of questions 1 to 3 must
        // come up at least once.
        std::mt19937 gen(12345);
        std::set<int32_t> ooitGekozen;
        for (int ronde = 0; ronde < 200; ++ronde) {
            for (int i = 1; i <= 5; ++i)
                kwtest::vraag(bank, 1, i).Gehad = 0;
            std::set<int32_t> dezeRonde;
            for (int k = 0; k < 3; ++k) {
                QVERIFY(volgendeWillekeurig(bank, beurt, gen));
                const int32_t q = beurt.HuidigeVraag;
                QVERIFY2(q >= 1 && q <= 3, qPrintable(QString::number(q)));
                QVERIFY(dezeRonde.insert(q).second);
                ooitGekozen.insert(q);
                kwtest::vraag(bank, 1, q).Gehad = 1;
            }
            // Every selected question has been asked: there is nothing left to draw.
            beurt.HuidigeVraag = 77;
            // When every question that can be drawn is marked Gehad, volgendeWillekeurig returns
            // false and leaves HuidigeVraag as it was.
            QVERIFY(!volgendeWillekeurig(bank, beurt, gen));
            QCOMPARE(beurt.HuidigeVraag, 77);
        }
        QCOMPARE(ooitGekozen, (std::set<int32_t>{1, 2, 3}));
    }

    // The selection names question 9, which the category does not have, and AantTeVragen 6 is more
    // than its two entries. Only question 1 can be drawn, and because Gehad is never set here, it
    // is drawn every time.
    void doorElkaarMetEenSelectieDieNietMeerKlopt()
    {
        bank.HuidigeCat = kwtest::categorie(bank, "c", kwtest::genummerd(2));
        beurt.Selectie = {0, 1, 9};
        beurt.AantTeVragen = 6;
        std::mt19937 gen(1);
        for (int k = 0; k < 50; ++k) {
            QVERIFY(volgendeWillekeurig(bank, beurt, gen));
            QCOMPARE(beurt.HuidigeVraag, 1);
        }
        // With AantTeVragen 0 nothing can be drawn.
        beurt.AantTeVragen = 0;
        QVERIFY(!volgendeWillekeurig(bank, beurt, gen));
    }

    // Both the typed and the expected answer lose blanks, tabs and control characters at either
    // end. Inner blanks, case and punctuation still count, and, as the row for the hard space
    // shows, a multi-byte character at the end is not trimmed. zoalsBeoordeeld is the typed text
    // after trimming.
    void beoordelen_data()
    {
        QTest::addColumn<QByteArray>("verwacht");
        QTest::addColumn<QByteArray>("getypt");
        QTest::addColumn<bool>("goed");
        QTest::addColumn<QByteArray>("zoalsBeoordeeld");
        QTest::newRow("precies") << QByteArray("Huis") << QByteArray("Huis") << true << QByteArray("Huis");
        QTest::newRow("blanks en tabs eromheen") << QByteArray("Huis") << QByteArray("  Huis\t ") << true
                                                 << QByteArray("Huis");
        QTest::newRow("stuurtekens eromheen") << QByteArray("Huis") << QByteArray("\x01Huis\x1f") << true
                                              << QByteArray("Huis");
        QTest::newRow("kleine letter") << QByteArray("Huis") << QByteArray("huis") << false << QByteArray("huis");
        QTest::newRow("punt erachter") << QByteArray("Huis") << QByteArray("Huis.") << false << QByteArray("Huis.");
        QTest::newRow("binnenblanks blijven") << QByteArray("a b") << QByteArray(" a  b ") << false
                                              << QByteArray("a  b");
        QTest::newRow("verwacht eindigt op blank") << QByteArray("Huis ") << QByteArray("Huis") << true
                                                   << QByteArray("Huis");
        QTest::newRow("verwacht met blank en tab ervoor") << QByteArray(" \tHuis") << QByteArray("Huis ") << true
                                                          << QByteArray("Huis");
        QTest::newRow("verwacht met blank, binnenblank telt") << QByteArray("de hond ") << QByteArray("dehond")
                                                              << false << QByteArray("dehond");
        // Expected and typed text made only of blanks both trim to nothing and match.
        QTest::newRow("verwacht alleen blanks, leeg getypt") << QByteArray("  ") << QByteArray(" ") << true
                                                             << QByteArray("");
        QTest::newRow("alleen blanks") << QByteArray("Huis") << QByteArray("   ") << false << QByteArray("");
        QTest::newRow("alleen blanks, leeg verwacht") << QByteArray("") << QByteArray("  ") << true << QByteArray("");
        // These escaped rows check that text differing only in Unicode composition or in the order
        // of combining marks matches, while text differing in case or in characters does not.
        QTest::newRow("accent, zelfde bytes") << QByteArray("caf\xc3\xa9") << QByteArray("caf\xc3\xa9") << true
                                              << QByteArray("caf\xc3\xa9");
        QTest::newRow("accent ontbreekt") << QByteArray("caf\xc3\xa9") << QByteArray("cafe") << false
                                          << QByteArray("cafe");
        QTest::newRow("harde spatie is geen blank") << QByteArray("Huis") << QByteArray("Huis\xc2\xa0") << false
                                                    << QByteArray("Huis\xc2\xa0");
        // Compared in the composed form (NFC); the answer is kept as typed.
        QTest::newRow("ontleed getypt, samengesteld verwacht")
            << QByteArray("caf\xc3\xa9") << QByteArray("cafe\xcc\x81 ") << true << QByteArray("cafe\xcc\x81");
        QTest::newRow("samengesteld getypt, ontleed verwacht")
            << QByteArray("cafe\xcc\x81") << QByteArray("caf\xc3\xa9") << true << QByteArray("caf\xc3\xa9");
        QTest::newRow("twee accenten in andere volgorde")  // e with dot below and circumflex
            << QByteArray("e\xcc\xa3\xcc\x82") << QByteArray("e\xcc\x82\xcc\xa3") << true
            << QByteArray("e\xcc\x82\xcc\xa3");
        QTest::newRow("Hangul uit losse klanken") << QByteArray("\xea\xb0\x80") << QByteArray("\xe1\x84\x80\xe1\x85\xa1")
                                                 << true << QByteArray("\xe1\x84\x80\xe1\x85\xa1");
        QTest::newRow("ontleed, hoofdletter telt") << QByteArray("caf\xc3\xa9") << QByteArray("CAFE\xcc\x81") << false
                                                   << QByteArray("CAFE\xcc\x81");
        QTest::newRow("ligatuur is een ander teken") << QByteArray("fijn") << QByteArray("\xef\xac\x81jn") << false
                                                     << QByteArray("\xef\xac\x81jn");
        QTest::newRow("Russisch, hoofdletter telt") << QByteArray("\xd1\x81\xd0\xbe\xd0\xb1\xd0\xb0\xd0\xba\xd0\xb0")
                                                    << QByteArray("\xd0\xa1\xd0\xbe\xd0\xb1\xd0\xb0\xd0\xba\xd0\xb0")
                                                    << false
                                                    << QByteArray("\xd0\xa1\xd0\xbe\xd0\xb1\xd0\xb0\xd0\xba\xd0\xb0");
    }
    // The question starts at 3 goed and 4 fout, and the turn at 1 and 1 with one earlier error
    // after slot 0, so each counter must move by exactly one, and only on the side of the verdict.
    void beoordelen()
    {
        QFETCH(QByteArray, verwacht);
        QFETCH(QByteArray, getypt);
        QFETCH(bool, goed);
        QFETCH(QByteArray, zoalsBeoordeeld);
        bank.HuidigeCat = kwtest::categorie(bank, "c", {{"v1", "x", 3, 4}, {"v2", verwacht.toStdString(), 3, 4}});
        beurt.HuidigeVraag = 2;
        beurt.AantGoed = 1;
        beurt.AantFout = 1;
        beurt.Foutenlijst = {FoutRegel{}, FoutRegel{1, 1, "eerder"}};

        QCOMPARE(beoordeel(bank, beurt, getypt.toStdString()), goed);
        QCOMPARE(QByteArray::fromStdString(kwtest::vraag(bank, 1, 2).Antwoord), verwacht);  // the bank keeps its text
        QCOMPARE(beurt.LaatsteGoed, goed);
        QCOMPARE(QByteArray::fromStdString(beurt.LaatsteAntwoord), zoalsBeoordeeld);
        QCOMPARE(kwtest::vraag(bank, 1, 2).Goed, goed ? 4 : 3);
        QCOMPARE(kwtest::vraag(bank, 1, 2).Fout, goed ? 4 : 5);
        // Gehad is set on the judged question only; question 1 of the same category stays at 0.
        QCOMPARE(kwtest::vraag(bank, 1, 2).Gehad, uint8_t(1));
        QCOMPARE(kwtest::vraag(bank, 1, 1).Gehad, uint8_t(0));
        QCOMPARE(beurt.AantGoed, goed ? 2 : 1);
        QCOMPARE(beurt.AantFout, goed ? 1 : 2);
        // The error list keeps slot 0, so its size is AantFout plus one; a wrong answer appends a
        // row, and the earlier entry stays at index 1.
        QCOMPARE(beurt.Foutenlijst.size(), size_t(beurt.AantFout) + 1);
        QCOMPARE(beurt.Foutenlijst[1].GegevenAntwoord, std::string("eerder"));
        if (!goed) {
            const FoutRegel &r = beurt.Foutenlijst[2];
            QCOMPARE(r.CatNr, 1);
            QCOMPARE(r.VraagNr, 2);
            QCOMPARE(QByteArray::fromStdString(r.GegevenAntwoord), zoalsBeoordeeld);
        }
    }

    // A one-question category has no question 3, so the answer counts as wrong and is logged with
    // VraagNr 3, while question 1's counter does not change.
    void beoordelenVanEenVraagDieErNietMeerIs()
    {
        bank.HuidigeCat = kwtest::categorie(bank, "c", kwtest::genummerd(1));
        beurt.HuidigeVraag = 3;
        QVERIFY(!beoordeel(bank, beurt, "a1"));
        QCOMPARE(beurt.AantFout, 1);
        // Index 1 holds the first appended error, which shows that a fresh TBeurt already holds
        // slot 0.
        QCOMPARE(beurt.Foutenlijst[1].VraagNr, 3);
        QCOMPARE(kwtest::vraag(bank, 1, 1).Fout, 0);
    }

    // In reverse ("Andersom") the question expected is the answer: a sound question (its Vraag the
    // marker) is not asked, a question whose Antwoord is the marker is, by its date like any other. The
    // same bank asked in the made direction right after keeps its own selection.
    void selectieAndersom_data()
    {
        // andersom is the selection expected in reverse, zoalsGemaakt the one in the made
        // direction, and onleesbaar whether both runs report an unreadable date.
        QTest::addColumn<double>("vanaf");
        QTest::addColumn<std::vector<TestVraag>>("opgaven");
        QTest::addColumn<std::vector<int32_t>>("andersom");
        QTest::addColumn<std::vector<int32_t>>("zoalsGemaakt");
        QTest::addColumn<bool>("onleesbaar");
        QTest::newRow("geluidsvraag valt af, geluid als antwoord niet")
            << 0.0
            << std::vector<TestVraag>{{"-geluid-", "a1", 0, 0, "", "/klank/a1.wav"},
                                      {"v2", "-geluid-"},
                                      {"-Geluid-", "a3"},
                                      {"v4", "a4"},
                                      {"-geluid-", "a5"}}
            << std::vector<int32_t>{2, 3, 4} << std::vector<int32_t>{1, 3, 4, 5} << false;
        // With VanafDatum 10 March, the marker answer dated the 9th drops on its date, while the
        // one dated the 11th is taken in reverse; sound question 3 is dropped in reverse but taken
        // in the made direction.
        QTest::newRow("geluid als antwoord valt af op zijn datum")
            << dag(2024, 3, 10)
            << std::vector<TestVraag>{{"v1", "-geluid-", 0, 0, "09-03-2024"},
                                      {"v2", "-geluid-", 0, 0, "11-03-2024"},
                                      {"-geluid-", "a3", 0, 0, "11-03-2024", "/klank/a3.wav"},
                                      {"v4", "a4", 0, 0, "10-03-2024"}}
            << std::vector<int32_t>{2, 4} << std::vector<int32_t>{3, 4} << false;
        // The message names 'gisteren' in both directions, although in the made direction question
        // 1 is dropped anyway for its marker answer, so the date check and its message do not
        // depend on the direction.
        QTest::newRow("onleesbare datum blijft onleesbaar")
            << 0.0
            << std::vector<TestVraag>{{"v1", "-geluid-", 0, 0, "gisteren"},
                                      {"-geluid-", "a2", 0, 0, "morgen", "/klank/a2.wav"},
                                      {"v3", "a3"}}
            << std::vector<int32_t>{3} << std::vector<int32_t>{3} << true;
    }
    void selectieAndersom()
    {
        QFETCH(double, vanaf);
        QFETCH(std::vector<TestVraag>, opgaven);
        QFETCH(std::vector<int32_t>, andersom);
        QFETCH(std::vector<int32_t>, zoalsGemaakt);
        QFETCH(bool, onleesbaar);
        kwtest::categorie(bank, "eerst", kwtest::genummerd(2));
        bank.HuidigeCat = kwtest::categorie(bank, "dieren", opgaven);
        inst.Wat = 1;
        inst.Hoeveel = 10;
        inst.VanafDatum = vanaf;
        andersom.insert(andersom.begin(), 0);
        zoalsGemaakt.insert(zoalsGemaakt.begin(), 0);
        const std::vector<Opgave> voor = kwtest::vragen(bank, 2);

        // Switching direction back and forth on one bank checks that each run selects by its own
        // direction and that nothing from the previous run carries over.
        for (const bool richting : {true, false, true}) {
            inst.Andersom = richting;
            const std::optional<std::string> fout = AfvraagWatMaken(bank, inst, beurt, nl);
            QCOMPARE(fout.has_value(), onleesbaar);
            if (onleesbaar)
                QCOMPARE(*fout, std::string("'gisteren' is not a valid date"));
            QCOMPARE(beurt.Selectie, richting ? andersom : zoalsGemaakt);
            // AantTeVragen equals the number of selected questions, not counting the leading slot,
            // because Hoeveel 10 is more than any row provides.
            QCOMPARE(beurt.AantTeVragen, int32_t((richting ? andersom : zoalsGemaakt).size() - 1));
        }
        // Selecting in either direction must leave the questions' texts and dates exactly as they
        // were before the loop.
        QVERIFY(kwtest::vragen(bank, 2) == voor);
    }

    // In reverse the answer is judged against the question, by the same rules; the bank keeps its texts.
    void beoordelenAndersom_data()
    {
        QTest::addColumn<QByteArray>("getypt");
        QTest::addColumn<bool>("goed");
        QTest::newRow("de vraag") << QByteArray("huis") << true;
        QTest::newRow("de vraag met blanco's") << QByteArray(" huis\t") << true;
        QTest::newRow("het antwoord") << QByteArray("house") << false;
        QTest::newRow("andere hoofdletter") << QByteArray("Huis") << false;
    }
    // With Andersom set on the turn, beoordeel compares the typed text with Vraag by the same
    // trimming rules. The question's counters and the error list change as in the made direction,
    // while both texts stay unchanged.
    void beoordelenAndersom()
    {
        QFETCH(QByteArray, getypt);
        QFETCH(bool, goed);
        bank.HuidigeCat = kwtest::categorie(bank, "c", {{"huis", "house", 2, 1}});
        beurt.HuidigeVraag = 1;
        beurt.Andersom = true;
        QCOMPARE(beoordeel(bank, beurt, getypt.toStdString()), goed);
        QCOMPARE(kwtest::vraag(bank, 1, 1).Goed, goed ? 3 : 2);
        QCOMPARE(kwtest::vraag(bank, 1, 1).Fout, goed ? 1 : 2);
        QCOMPARE(kwtest::vraag(bank, 1, 1).Vraag, std::string("huis"));
        QCOMPARE(kwtest::vraag(bank, 1, 1).Antwoord, std::string("house"));
        QCOMPARE(beurt.Foutenlijst.size(), goed ? size_t(1) : size_t(2));
    }
};

// QTEST_GUILESS_MAIN supplies main without a GUI application, and the moc include compiles the
// meta-object code that Q_OBJECT needs in this source file.
QTEST_GUILESS_MAIN(TstSelectie)
#include "tst_selectie.moc"
