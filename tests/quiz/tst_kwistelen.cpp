// The quiz window and the feedback window, through their real controls.
#include "opgaven.h"
#include "venstertest.h"

#include "datum.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "tfresult.h"
#include "tffouten.h"
#include "tfresultaten.h"
#include "vragenbank.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

using namespace kw;
using namespace kwtest;

// Qt Test suite that drives the quiz window and its feedback window through their real buttons and
// edits. Each test builds categories with categorie() and starts a quiz. It then checks the
// on-screen texts, the message boxes raised, the turn counters in beurt() and the per-question
// statistics in the bank. QtTest runs init before and cleanup after every test function, so each
// test begins with freshly built windows.
class TstKwistelen : public QObject {
    Q_OBJECT
    TFKwistelen *kw = nullptr;

    // A quiz on category c, started through the settings dialog: this many questions, of all of the
    // category's ("Alles", as the dialog starts), in order or at random, and the further choices given.
    void start(int32_t c, int32_t hoeveel, bool inVolgorde = true, QList<std::pair<const char *, QString>> meer = {})
    {
        // The count goes in as text, as a user would type it. The order radio is always listed
        // first, and any further radio choices from meer are appended after it.
        Kwiskeuze keuze{QString::number(hoeveel), {{"HoeRadio", inVolgorde ? "In volgorde" : "Door elkaar"}}};
        keuze.radio += meer;
        // The dialog is given the category's name as the bank reports it for number c.
        startKwis(QString::fromStdString(kwtest::bank().CatNaam(c)), keuze);
    }
    // A quiz opened on category number c as it stands, without the settings dialog: no category
    // chosen (0), or one that is no longer there.
    void startOp(int32_t c)
    {
        // Setting HuidigeCat directly skips the settings dialog, so begin() works from whatever
        // number is there, including 0 or a number past the last category.
        kwtest::bank().HuidigeCat = c;
        kw->begin();
        verwerk();
    }

    void antwoord(const QString &t)
    {
        // The answer is typed into the real edit and submitted with OKBtn, so the window's own
        // handler judges it exactly as for a user.
        typ(kw, "AntwEdit", t);
        klik(kw, "OKBtn");
        verwerk();
    }

    // HuidigeVraag is the category number of the question on screen. Random-order tests use it
    // because they cannot predict which question comes up; the screen text is always "v" plus this
    // number for genummerd categories.
    int32_t gesteld() const { return kwtest::beurt().HuidigeVraag; }

private slots:
    void init()
    {
        beginVensters();
        kw = FKwistelen.bouw();
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
    }
    void cleanup() { eindVensters(); }

    void eenHeleKwisInVolgorde()
    {
        // An empty category is made first, so Dieren is category 2 rather than 1.
        categorie(kwtest::bank(), "Leeg", {});
        const int32_t c = categorie(kwtest::bank(), "Dieren",
                                    {{"hond", "dog", 2, 1}, {"kat", "cat", 0, 0, "01-01-2000"}, {"muis", "mouse"}});
        start(c, 10);
        QVERIFY(kw->isVisible());
        QCOMPARE(tekst(kw, "CatTxtEdit"), QStringLiteral("Dieren"));
        QCOMPARE(QApplication::focusWidget(), kind(kw, "AntwEdit"));

        const QStringList vragen{"hond", "kat", "muis"};
        // " dog " is accepted once its blanks are trimmed, while "Cat" is judged wrong because
        // case counts. That gives 2 right and 1 wrong.
        const QStringList antwoorden{" dog ", "Cat", "mouse"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tekst(kw, "VraagEdit"), vragen[i]);
            QCOMPARE(tekst(kw, "NumEdit"), QString::number(i + 1));
            QCOMPARE(tekst(kw, "AntwEdit"), QString());
            // A question gets today's date as last asked when it is shown, not earlier: the check
            // on the next question proves that its date is still the old one.
            QCOMPARE(kwtest::vraag(kwtest::bank(), c, i + 1).Laatst, vandaagTekst());
            if (i < 2)
                QVERIFY(kwtest::vraag(kwtest::bank(), c, i + 2).Laatst != vandaagTekst());
            antwoord(antwoorden[i]);
        }
        // After the last answer there is exactly one box, the quiz window closes and the results
        // window opens in its place.
        QCOMPARE(boxen(), QStringList{"Dat was de laatste vraag"});
        QVERIFY(!kw->isVisible());
        QVERIFY(FResultaten.bouw()->isVisible());
        QCOMPARE(tekst(FResultaten.bouw(), "AantEdit"), QStringLiteral("3"));
        QCOMPARE(tekst(FResultaten.bouw(), "GoedEdit"), QStringLiteral("2"));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QStringLiteral("1"));
        // 2 right out of 3 is 66.7%, shown rounded as 67.
        QCOMPARE(tekst(FResultaten.bouw(), "PercEdit"), QStringLiteral("67"));
        QCOMPARE(tekst(FResultaten.bouw(), "CatEdit"), QStringLiteral("Dieren"));
        // hond started at 2 right and 1 wrong. The trimmed " dog " adds one right, so the sum goes
        // from 3 to 4.
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, 1).Goed + kwtest::vraag(kwtest::bank(), c, 1).Fout, 4);
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, 2).Fout, 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, 3).Goed, 1);
        // Mistakes are stored from index 1, and each keeps the answer exactly as typed, with its
        // capital.
        QCOMPARE(kwtest::beurt().Foutenlijst[1].GegevenAntwoord, std::string("Cat"));
    }

    void doorElkaarVraagtAlleenDeEersteHoeveel()
    {
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(5));
        std::set<int32_t> ooit;
        for (int kwis = 0; kwis < 15; ++kwis) {
            // Messages are cleared each round, so boxen() only sees the box from this quiz.
            kwtest::Wachtrij::wisBerichten();
            // Random order with 3 of 5 questions must draw only from the first three, never from
            // v4 or v5.
            start(c, 3, false);
            std::set<QString> dezeKwis;
            while (kw->isVisible()) {
                const QString vraag = tekst(kw, "VraagEdit");
                QVERIFY2(vraag == "v1" || vraag == "v2" || vraag == "v3", qPrintable(vraag));
                // insert returns false for a repeat, so a question asked twice in one quiz fails
                // here.
                QVERIFY(dezeKwis.insert(vraag).second);
                ooit.insert(gesteld());
                antwoord("x");
            }
            QCOMPARE(int(dezeKwis.size()), 3);
            QCOMPARE(boxen(), QStringList{"Dat was de laatste vraag"});
            // v4 and v5 are never shown, so they never get a date.
            QCOMPARE(kwtest::vraag(kwtest::bank(), c, 4).Laatst, std::string());
            QCOMPARE(kwtest::vraag(kwtest::bank(), c, 5).Laatst, std::string());
        }
        QCOMPARE(ooit, (std::set<int32_t>{1, 2, 3}));
    }

    void hertekenenGebeurtNietBijElkeVerfbeurt()
    {
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(6));
        start(c, 6, false);
        const int32_t eerst = gesteld();
        // Twenty rounds of repaints and focus moves must not draw a new question. The question
        // number stays put, and only one of the six questions carries a date.
        for (int i = 0; i < 20; ++i) {
            kw->update();
            kw->repaint();
            kind(kw, "StopBtn")->setFocus();
            kind(kw, "AntwEdit")->setFocus();
            verwerk();
        }
        QCOMPARE(gesteld(), eerst);
        int metDatum = 0;
        for (int i = 1; i <= 6; ++i)
            metDatum += !kwtest::vraag(kwtest::bank(), c, i).Laatst.empty();
        // One dated question means only the question on screen was ever drawn.
        QCOMPARE(metDatum, 1);
    }

    void denkpauze()
    {
        const int32_t c = categorie(kwtest::bank(), "c", {{"hond", "dog", 1, 1}, {"kat", "cat"}});
        // With the think pause on, OK first asks for approval before anything is counted.
        start(c, 2, true, {{"DenkRadio", "Ja"}});
        typ(kw, "AntwEdit", "dog");
        // The Cancel reply is queued before the click, so the approval box raised by OK receives
        // it.
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        klik(kw, "OKBtn");
        verwerk();
        QCOMPARE(boxen(), QStringList{" Antwoord goedgekeurd? "});
        // On Cancel nothing is counted: turn counters stay at 0, the lesson statistics stay as
        // made (1 right, 1 wrong), and the question and typed answer remain.
        QCOMPARE(kwtest::beurt().AantGoed, 0);
        QCOMPARE(kwtest::beurt().AantFout, 0);
        QCOMPARE(kwtest::beurt().Volgnummer, 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, 1).Goed, 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, 1).Fout, 1);
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("hond"));
        QCOMPARE(tekst(kw, "AntwEdit"), QStringLiteral("dog"));  // the user may change it
        QCOMPARE(QApplication::focusWidget(), kind(kw, "AntwEdit"));

        // Approved with OK, the answer counts as right: hond's Goed goes from 1 to 2 and the next
        // question appears with an empty edit.
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        klik(kw, "OKBtn");
        verwerk();
        QCOMPARE(kwtest::beurt().AantGoed, 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, 1).Goed, 2);
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("kat"));
        QCOMPARE(tekst(kw, "AntwEdit"), QString());
    }

    void doorElkaarMetDenkpauzeBeoordeeltDeVraagDieBeantwoordWerd()
    {
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(6));
        start(c, 6, false, {{"DenkRadio", "Ja"}});
        // In random order each typed "a<n>" matches the shown "v<n>". All six are judged right
        // only if the approval judges the question that was answered, not a newly drawn one.
        for (int i = 0; i < 6; ++i) {
            const int32_t vraag = gesteld();
            QCOMPARE(tekst(kw, "VraagEdit"), QString("v%1").arg(vraag));
            typ(kw, "AntwEdit", QString("a%1").arg(vraag));
            kwtest::Wachtrij::antwoord(MessageBox::OK);
            klik(kw, "OKBtn");
            verwerk();
        }
        QCOMPARE(kwtest::beurt().AantGoed, 6);
        QCOMPARE(kwtest::beurt().AantFout, 0);
    }

    // With "Door elkaar" the question on screen stays until its answer is judged: whatever shows the
    // window again before that keeps the question and what the user typed, and no other question
    // gets today's date as last asked.
    void doorElkaarHoudtDeVraagTotHetOordeel_data()
    {
        // Each row is one way the quiz window can be shown again before an answer is judged.
        QTest::addColumn<QString>("wat");
        QTest::newRow("Cancel in the think pause") << "denkpauze";
        QTest::newRow("no answer given") << "leeg";
        QTest::newRow("no clip to play") << "geluid";
        QTest::newRow("feedback window closed") << "terugkoppeling";
    }
    void doorElkaarHoudtDeVraagTotHetOordeel()
    {
        QFETCH(QString, wat);
        // With 20 questions drawn at random, a fresh draw would most likely land on another
        // question. A kept number therefore shows the question was kept.
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(20));
        // The think pause is on only for the "denkpauze" row, and per-question feedback only for
        // the "terugkoppeling" row.
        start(c, 20, false,
              {{"DenkRadio", wat == "denkpauze" ? "Ja" : "Nee"},
               {"ResRadio", wat == "terugkoppeling" ? "Resultaat per opgave" : "Resultaat na afloop"}});
        // Counts the questions with any last-asked date; each shown question has one, so this is
        // the number of questions shown so far.
        const auto metDatum = [&] {
            int n = 0;
            for (int i = 1; i <= 20; ++i)
                n += !kwtest::vraag(kwtest::bank(), c, i).Laatst.empty();
            return n;
        };
        // One question is on screen after start. The feedback row answers once first, which shows
        // a second question.
        int getoond = 1;
        if (wat == "terugkoppeling") {
            antwoord("x");  // judged: the feedback window opens over the next question
            QVERIFY(FResult.bouw()->isVisible());
            getoond = 2;
        }
        const int32_t volgnummer = kwtest::beurt().Volgnummer;
        const int32_t vraag = gesteld();
        // The "leeg" row types nothing, so OK raises the no-answer warning. The other rows type
        // text that must survive every round.
        const QString getypt = wat == "leeg" ? QString() : QStringLiteral("mijn antwoord");
        QCOMPARE(tekst(kw, "VraagEdit"), QString("v%1").arg(vraag));
        // Eight rounds show that repeated re-showing never draws a new question or clears the
        // edit.
        for (int keer = 0; keer < 8; ++keer) {
            kwtest::Wachtrij::wisBerichten();
            typ(kw, "AntwEdit", getypt);
            if (wat == "denkpauze")
                kwtest::Wachtrij::antwoord(MessageBox::Cancel);
            if (wat == "geluid") {
                // On a written question the sound button raises the cannot-find-clip box instead
                // of playing.
                klik(kw, "StrtWvBtn");
            } else if (wat == "terugkoppeling") {
                // The feedback window is shown and closed with StpBtn, which brings the quiz
                // window back.
                FResult.bouw()->show();
                klik(FResult.bouw(), "StpBtn");
            } else {
                klik(kw, "OKBtn");
            }
            verwerk();
            // The feedback route raises no message box; each of the other three raises exactly one
            // per round.
            if (wat != "terugkoppeling")
                QCOMPARE(boxen().size(), 1);
            QCOMPARE(gesteld(), vraag);
            QCOMPARE(tekst(kw, "VraagEdit"), QString("v%1").arg(vraag));
            QCOMPARE(tekst(kw, "AntwEdit"), getypt);
            QCOMPARE(tekst(kw, "NumEdit"), QString::number(volgnummer));
            QCOMPARE(kwtest::beurt().Volgnummer, volgnummer);
            QCOMPARE(metDatum(), getoond);
        }
        // Only the answer given in the feedback row has been judged, so the total is 0 or 1.
        QCOMPARE(kwtest::beurt().AantGoed + kwtest::beurt().AantFout, getoond - 1);

        // Judged, the answer draws the next question, which gets its date.
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        antwoord(QString("a%1").arg(vraag));
        // In the feedback row the earlier "x" was wrong, so this answer is still the only right
        // one.
        QCOMPARE(kwtest::beurt().AantGoed, 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), c, vraag).Goed, 1);
        QCOMPARE(kwtest::beurt().Volgnummer, volgnummer + 1);
        QVERIFY(gesteld() != vraag);
        QCOMPARE(metDatum(), getoond + 1);
    }

    void legAntwoordGeeftEenWaarschuwing()
    {
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(2));
        start(c, 2);
        // OK on an empty edit gives one warning and judges nothing: the sequence number stays 1
        // and no mistake is counted.
        klik(kw, "OKBtn");
        verwerk();
        const auto getoond = kwtest::Wachtrij::berichten();
        QCOMPARE(getoond.size(), 1);
        QCOMPARE(getoond[0].soort, MessageBox::Waarschuwing);
        QCOMPARE(getoond[0].tekst, QStringLiteral("Geen antwoord gegeven"));
        QCOMPARE(kwtest::beurt().Volgnummer, 1);
        QCOMPARE(kwtest::beurt().AantFout, 0);

        // Only blanks is an answer: judged wrong, kept empty in the mistakes.
        antwoord("   ");
        QCOMPARE(kwtest::beurt().AantFout, 1);
        QCOMPARE(kwtest::beurt().Foutenlijst[1].GegevenAntwoord, std::string());
    }

    void enterDruktOpVolgende()
    {
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(2));
        start(c, 2);
        typ(kw, "AntwEdit", "a1");
        // Return in the answer edit submits like OKBtn: "a1" is judged right and v2 follows.
        QTest::keyClick(kind(kw, "AntwEdit"), Qt::Key_Return);
        verwerk();
        QCOMPARE(kwtest::beurt().AantGoed, 1);
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("v2"));
    }

    void stoppenNaTweeAntwoorden()
    {
        const int32_t c = categorie(kwtest::bank(), "c", genummerd(4));
        start(c, 4);
        antwoord("a1");
        antwoord("fout");
        // Stopping mid-quiz hides the quiz window without a box and without opening the results
        // window.
        klik(kw, "StopBtn");
        verwerk();
        QVERIFY(!kw->isVisible());
        QVERIFY(!FResultaten.bouw()->isVisible());
        QVERIFY(boxen().isEmpty());

        FMain->FormActivate();
        FMain->MResultaten->trigger();
        QVERIFY(FResultaten.bouw()->isVisible());
        // The results opened from the menu still hold the stopped quiz: 1 right and 1 wrong of 2,
        // which is 50%.
        QCOMPARE(tekst(FResultaten.bouw(), "AantEdit"), QStringLiteral("2"));
        QCOMPARE(tekst(FResultaten.bouw(), "GoedEdit"), QStringLiteral("1"));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QStringLiteral("1"));
        QCOMPARE(tekst(FResultaten.bouw(), "PercEdit"), QStringLiteral("50"));

        // The menu entry "Kwistelen" starts a new quiz with the stored settings.
        FMain->MKwistelen->trigger();
        verwerk();
        QVERIFY(kw->isVisible());
        // The restarted quiz begins from zero, and since the stored order is "In volgorde", v1
        // comes first.
        QCOMPARE(kwtest::beurt().AantGoed + kwtest::beurt().AantFout, 0);
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("v1"));
    }

    void terugkoppelingNaElkAntwoord()
    {
        const int32_t c = categorie(kwtest::bank(), "Huis", genummerd(4));
        // Per-question feedback opens the feedback window after each judged answer.
        start(c, 4, true, {{"ResRadio", "Resultaat per opgave"}});
        auto *goed = kind<QLabel>(FResult.bouw(), "GoedLbl");
        auto *fout = kind<QLabel>(FResult.bouw(), "FoutLbl");
        QVERIFY(!FResult.bouw()->isVisible());

        // The blanks are trimmed, so the answer counts as right and the feedback window shows it
        // as "a1", in an edit the user cannot change.
        antwoord("  a1 ");
        QVERIFY(FResult.bouw()->isVisible());
        QVERIFY(goed->isVisible());
        QVERIFY(!fout->isVisible());
        QCOMPARE(goed->text(), QStringLiteral("Goed"));
        QCOMPARE(tekst(FResult.bouw(), "VraagEdit"), QStringLiteral("v1"));
        QCOMPARE(tekst(FResult.bouw(), "AntwEdit"), QStringLiteral("a1"));
        QVERIFY(!kind(FResult.bouw(), "AntwEdit")->isEnabled());
        QCOMPARE(tekst(FResult.bouw(), "ResGEdit"), QStringLiteral("1"));
        QCOMPARE(tekst(FResult.bouw(), "ResFEdit"), QStringLiteral("0"));
        // 1 right and 0 wrong is 100%.
        QCOMPARE(tekst(FResult.bouw(), "ResPEdit"), QStringLiteral("100"));
        // The next question is already on screen under it.
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("v2"));

        // Still open: only brought to the front, it keeps showing the earlier answer.
        antwoord("b2");
        QVERIFY(goed->isVisible());
        QCOMPARE(tekst(FResult.bouw(), "ResFEdit"), QStringLiteral("0"));

        // OpnBtn leaves the window open; StpBtn closes it, uncovering v3 in the quiz window.
        klik(FResult.bouw(), "OpnBtn");
        QVERIFY(FResult.bouw()->isVisible());
        klik(FResult.bouw(), "StpBtn");
        verwerk();
        QVERIFY(!FResult.bouw()->isVisible());
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("v3"));

        antwoord("c3");
        QVERIFY(fout->isVisible());
        QVERIFY(!goed->isVisible());
        QCOMPARE(tekst(FResult.bouw(), "VraagEdit"), QStringLiteral("v3"));
        QCOMPARE(tekst(FResult.bouw(), "AntwEdit"), QStringLiteral("c3"));
        QCOMPARE(tekst(FResult.bouw(), "ResGEdit"), QStringLiteral("1"));
        QCOMPARE(tekst(FResult.bouw(), "ResFEdit"), QStringLiteral("2"));
        // After "b2" and "c3" both failed, the count is 1 right and 2 wrong, which is 33.3%, shown
        // as 33.
        QCOMPARE(tekst(FResult.bouw(), "ResPEdit"), QStringLiteral("33"));
        // Return alone closes the feedback window.
        QTest::keyClick(FResult.bouw(), Qt::Key_Return);
        QVERIFY(!FResult.bouw()->isVisible());
    }

    void nietsTeVragen_data()
    {
        QTest::addColumn<int>("hoeveel");
        QTest::addColumn<bool>("legeCategorie");
        QTest::addColumn<QStringList>("meldingen");
        // A count of zero or below raises one box. An empty category raises its own box first and
        // then the same one.
        QTest::newRow("hoeveel 0") << 0 << false << QStringList{"Geen vragen om te stellen"};
        QTest::newRow("hoeveel negatief") << -2 << false << QStringList{"Geen vragen om te stellen"};
        QTest::newRow("categorie zonder vragen")
            << 5 << true << QStringList{" Er zijn geen vragen in deze categorie ", "Geen vragen om te stellen"};
    }
    void nietsTeVragen()
    {
        QFETCH(int, hoeveel);
        QFETCH(bool, legeCategorie);
        QFETCH(QStringList, meldingen);
        const int32_t vol = categorie(kwtest::bank(), "vol", genummerd(3));
        const int32_t leeg = categorie(kwtest::bank(), "leeg", {});
        start(legeCategorie ? leeg : vol, hoeveel);
        QCOMPARE(boxen(), meldingen);
        QVERIFY(!kw->isVisible());
        // However the quiz fails to start, no question of the full category gets a date.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(kwtest::vraag(kwtest::bank(), vol, i).Laatst, std::string());
    }

    void geenCategorieToontDeInstellingen()
    {
        categorie(kwtest::bank(), "Dieren", genummerd(2));
        categorie(kwtest::bank(), "Huis", genummerd(3));
        // The handler runs when the settings dialog opens: it picks combo position 1, which is
        // Huis (category 2), and begins.
        kwtest::Wachtrij::dialoog<kw::TFKwistInstel>([](TFKwistInstel &dlg) {
            kiesCategorie(&dlg, 1);
            klik(&dlg, "BeginBtn");
        });
        startOp(0);
        QCOMPARE(boxen(), QStringList{"Geen categorie om te kwistelen"});
        QVERIFY(!FKwistInstel.bouw()->isVisible());
        QVERIFY(kw->isVisible());
        QCOMPARE(kwtest::bank().HuidigeCat, 2);
        QCOMPARE(tekst(kw, "CatTxtEdit"), QStringLiteral("Huis"));
        // Picking a category proposes all of its questions, so Huis's three are to be asked.
        QCOMPARE(kwtest::beurt().AantTeVragen, 3);

        // "Laat maar" (or the close box) leaves no category: nothing to ask.
        kw->hide();
        kwtest::Wachtrij::wisBerichten();
        startOp(0);
        QCOMPARE(boxen(), (QStringList{"Geen categorie om te kwistelen", " Er zijn geen vragen in deze categorie ",
                                       "Geen vragen om te stellen"}));
        QVERIFY(!kw->isVisible());
    }

    void categorieDieNaHetLadenNietMeerBestaat()
    {
        categorie(kwtest::bank(), "c", genummerd(2));
        // Only one category exists, so 4 is past the last one and is treated as an empty category.
        startOp(4);
        QCOMPARE(boxen(), (QStringList{" Er zijn geen vragen in deze categorie ", "Geen vragen om te stellen"}));
        QVERIFY(!kw->isVisible());
    }

    void onleesbareDatumWordtEenKeerGemeld()
    {
        const int32_t c = categorie(kwtest::bank(), "c",
                                    {{"v1", "a1", 0, 0, "3 Mar 2024"}, {"v2", "a2", 0, 0, "Mar 4"}, {"v3", "a3"}});
        start(c, 10);
        const auto getoond = kwtest::Wachtrij::berichten();
        QCOMPARE(getoond.size(), 1);
        QCOMPARE(getoond[0].soort, MessageBox::Foutmelding);
        QCOMPARE(getoond[0].tekst, QStringLiteral("'3 Mar 2024' is not a valid date."));
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("v3"));
        QCOMPARE(kwtest::beurt().AantTeVragen, 1);
    }

    // In reverse ("Andersom") the quiz shows the answers and expects the questions. The feedback and the
    // mistake review show the quiz as it was asked, also once the settings say otherwise; the lesson
    // keeps its texts as made and only its statistics change.
    void andersomVraagtDeAntwoorden()
    {
        const int32_t c = categorie(kwtest::bank(), "Dieren", {{"hond", "dog", 2, 0}, {"kat", "cat"}, {"muis", "mouse"}});
        start(c, 3, true,
              {{"AndersomRadio", "Andersom"}, {"ResRadio", "Resultaat per opgave"}, {"ShowRadio", "Ja"}});
        // Reversed, the answer "dog" is shown and the question "hond" is expected.
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("dog"));

        antwoord("hond");
        QVERIFY(kind<QLabel>(FResult.bouw(), "GoedLbl")->isVisible());
        QCOMPARE(tekst(FResult.bouw(), "VraagEdit"), QStringLiteral("dog"));
        QCOMPARE(tekst(FResult.bouw(), "AntwEdit"), QStringLiteral("hond"));
        klik(FResult.bouw(), "StpBtn");
        verwerk();
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("cat"));

        // "cat" is shown, but "kat" is expected, so typing the shown text is wrong.
        antwoord("cat");  // the text shown is not the answer
        QVERIFY(kind<QLabel>(FResult.bouw(), "FoutLbl")->isVisible());
        QCOMPARE(tekst(FResult.bouw(), "VraagEdit"), QStringLiteral("cat"));
        klik(FResult.bouw(), "StpBtn");
        verwerk();
        antwoord("muis");
        QVERIFY(!kw->isVisible());
        QVERIFY(FResultaten.bouw()->isVisible());
        // hond and muis right, kat wrong.
        QCOMPARE(tekst(FResultaten.bouw(), "GoedEdit"), QStringLiteral("2"));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QStringLiteral("1"));

        // The settings are turned back before the mistakes are opened. The grid still shows the
        // quiz as asked: shown "cat", given "cat", expected "kat".
        kwtest::instellingen().Andersom = false;
        klik(FResultaten.bouw(), "BekijkBtn");
        auto *grid = kind<QTableWidget>(FFouten.bouw(), "FoutGrid");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE((QStringList{grid->item(0, 0)->text(), grid->item(0, 1)->text(), grid->item(0, 2)->text()}),
                 (QStringList{"cat", "cat", "kat"}));

        QCOMPARE(veld(kwtest::bank(), c, &Opgave::Vraag), (std::vector<std::string>{"hond", "kat", "muis"}));
        QCOMPARE(veld(kwtest::bank(), c, &Opgave::Antwoord), (std::vector<std::string>{"dog", "cat", "mouse"}));
        // Only the statistics change: hond's Goed goes from 2 to 3, muis's from 0 to 1, and kat's
        // Fout from 0 to 1.
        QCOMPARE(veld(kwtest::bank(), c, &Opgave::Goed), (std::vector<int32_t>{3, 0, 1}));
        QCOMPARE(veld(kwtest::bank(), c, &Opgave::Fout), (std::vector<int32_t>{0, 1, 0}));
    }

    void startGeluid()
    {
        QTemporaryDir map;
        // Two small files are written; the fourth question's path, weg.wav, is never created.
        const std::string w1 = schrijfBestand(map, "1.wav", "RIFF").toStdString();
        const std::string w2 = schrijfBestand(map, "2.wav", "RIFF").toStdString();
        QStringList gespeeld;
        // Each call to the sound device is recorded, so a play shows up as "Open <path>", "Play",
        // "Close".
        MediaPlayer::setTestApparaat([&](const QString &op) { gespeeld << op; });
        const int32_t c = categorie(kwtest::bank(), "c",
                                    {{"hond", "dog"},
                                     {"-geluid-", "kat", 0, 0, "", w1},
                                     {"-geluid-", "muis", 0, 0, "", w2},
                                     {"-geluid-", "vis", 0, 0, "", map.filePath("weg.wav").toStdString()}});

        // A written question has no clip.
        start(c, 1);
        typ(kw, "AntwEdit", "do");
        klik(kw, "StrtWvBtn");
        QCOMPARE(boxen(), QStringList{" Kan geluidsbestand niet vinden "});
        QVERIFY(gespeeld.isEmpty());
        QCOMPARE(QApplication::focusWidget(), kind(kw, "AntwEdit"));
        QCOMPARE(kwtest::beurt().Volgnummer, 1);

        // At random, the clip of the question on screen plays.
        kw->hide();
        kwtest::vraag(kwtest::bank(), c, 1).Gehad = 1;
        // Each random quiz of 3 draws from questions 1 to 3. For 1 the box appears; for 2 or 3
        // exactly w1 or w2 plays, and the question stays on screen.
        for (int keer = 0; keer < 6; ++keer) {
            kwtest::Wachtrij::wisBerichten();
            gespeeld.clear();
            start(c, 3, false);
            const int32_t q = gesteld();
            klik(kw, "StrtWvBtn");
            verwerk();
            if (q == 1) {
                QCOMPARE(boxen(), QStringList{" Kan geluidsbestand niet vinden "});
                continue;
            }
            QCOMPARE(boxen(), QStringList());
            QCOMPARE(gespeeld, (QStringList{"Open " + QString::fromStdString(q == 2 ? w1 : w2), "Play", "Close"}));
            QCOMPARE(gesteld(), q);
            kw->hide();
        }

        // A file that is not there.
        kw->hide();
        kwtest::Wachtrij::wisBerichten();
        gespeeld.clear();
        // Question 4 is set directly as the one on screen, without showing the window. Its file
        // does not exist, so the same box appears and nothing plays.
        kwtest::bank().HuidigeCat = c;
        kwtest::beurt().HuidigeVraag = 4;
        klik(kw, "StrtWvBtn");
        QCOMPARE(boxen(), QStringList{" Kan geluidsbestand niet vinden "});
        QVERIFY(gespeeld.isEmpty());
    }
};

// QTEST_MAIN supplies main, which runs the private slots as tests with init and cleanup around
// each.
QTEST_MAIN(TstKwistelen)
#include "tst_kwistelen.moc"
