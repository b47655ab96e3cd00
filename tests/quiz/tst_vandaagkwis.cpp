// A quiz on what is due today, through the settings dialog and the quiz window, with the clock moved on
// from day to day.
#include "opgaven.h"
#include "venstertest.h"

#include "klok.h"
#include "tfresultaten.h"
#include "vragenbank.h"

#include <QLabel>
#include <QtTest>
#include <cstdlib>
#include <ctime>

using namespace kw;
using namespace kwtest;

namespace {

// `uur` o'clock local time, `dag` days after 2 March 2026.
int64_t lokaal(int dag, int uur)
{
    // Works as in the other tests: tm_mon 2 is March, tm_isdst -1 keeps the hour local, and mktime
    // normalises large days.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 2 + dag;
    t.tm_hour = uur;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// The text of the dialog's option button, used to pick it.
const QString vandaag = QStringLiteral("Wat vandaag aan de beurt is");

} // namespace

class TstVandaagKwis : public QObject {
    Q_OBJECT
    TFKwistInstel *dlg = nullptr;
    // Both windows are built again in each init.
    TFKwistelen *kw = nullptr;

    // "Kwisteling instellen" opened from the menu, category `naam` picked, "Wat vandaag aan de beurt is"
    // chosen, "Nieuwe vragen per dag" typed when given and the direction chosen.
    void instellen(const QString &naam, const QString &nieuwPerDag = {}, bool andersom = false)
    {
        FMain->FormActivate();
        FMain->Kwistelinginstellen1->trigger();
        QVERIFY(dlg->isVisible());
        // findText returns -1 for a name not in the box, and the QVERIFY then stops the test.
        const int positie = dlg->CatCBox->findText(naam);
        QVERIFY(positie >= 0);
        kiesCategorie(dlg, positie);
        kiesRadio(dlg, "WatRadio", vandaag);
        // An empty string leaves the field as the dialog fills it.
        if (!nieuwPerDag.isEmpty())
            typ(dlg, "NieuwPerDagEdit", nieuwPerDag);
        kiesRadio(dlg, "AndersomRadio", andersom ? QStringLiteral("Andersom") : QStringLiteral("Oorspronkelijk"));
    }
    QString vandaagLabel() const { return kind<QLabel>(dlg, "VandaagLabel")->text(); }
    void beginnen()
    {
        // Clearing the queued messages first leaves boxen() afterwards with only what this quiz
        // showed.
        Wachtrij::wisBerichten();
        klik(dlg, "BeginBtn");
        verwerk();
    }

    // Answers the questions on screen until the quiz ends: right, except the questions in `fout` (by
    // their text on screen) the first time they come. Returns the questions asked, in order.
    QStringList beantwoord(const QStringList &fout = {})
    {
        QStringList gesteld, nogFout = fout;
        // The loop ends when the quiz window hides at the end of the quiz.
        while (kw->isVisible()) {
            const QString v = tekst(kw, "VraagEdit");
            gesteld << v;
            // The number shown must match the count asked so far; otherwise the list returns with
            // a "Nummer n?" entry, so that the caller's comparison fails and shows the number.
            if (tekst(kw, "NumEdit") != QString::number(gesteld.size()))
                return gesteld << QStringLiteral("Nummer %1?").arg(tekst(kw, "NumEdit"));
            // The correct answer comes from the bank for the current question and direction, so no
            // test has to spell answers out.
            const Opgave &o = vraag(kwtest::bank(), kwtest::bank().HuidigeCat, kwtest::beurt().HuidigeVraag);
            const QString goed = QString::fromStdString(verwachtAntwoord(o, kwtest::beurt().Andersom));
            // removeOne drops only one occurrence, so a text listed twice in `fout` is answered
            // wrong twice.
            typ(kw, "AntwEdit", nogFout.removeOne(v) ? QStringLiteral("fout") : goed);
            klik(kw, "OKBtn");
            verwerk();
        }
        return gesteld;
    }
    std::vector<Herhaling> herhalingen(int32_t c, int32_t q, int r) const
    {
        // r indexes Herhalingen: 0 for the original direction and 1 for the reverse.
        const Geschiedenis &g = vraag(kwtest::bank(), c, q).Herhalingen[size_t(r)];
        return {g.begin(), g.end()};
    }
    std::vector<Cijfer> cijfers(int32_t c, int32_t q, int r) const
    {
        std::vector<Cijfer> uit;
        for (const Herhaling &h : herhalingen(c, q, r))
            uit.push_back(h.cijfer);
        return uit;
    }

private slots:
    void initTestCase()
    {
        setenv("TZ", "Europe/Amsterdam", 1);
        tzset();
    }
    void init()
    {
        beginVensters();
        dlg = FKwistInstel.bouw();
        kw = FKwistelen.bouw();
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        // Each test starts at noon on day 0, 2 March.
        zetKlok(lokaal(0, 12));
    }
    void cleanup()
    {
        eindVensters();
        // systeemklok returns to the real clock after a test has set it.
        systeemklok();
    }

    void eenFoutKomtNaDrieAndereTerug()
    {
        const int32_t c = categorie(kwtest::bank(), "Woorden", genummerd(6));
        instellen("Woorden", "5");
        // Six questions and five new allowed give five new; this mode leaves VanafEdit disabled.
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 5 nieuw"));
        QVERIFY(!kind<QLineEdit>(dlg, "VanafEdit")->isEnabled());
        kwtest::bank().markeerBewaard();
        beginnen();
        // v1 is answered wrong first and comes back after three others (v2, v3, v4), before v5, so
        // six questions are asked and v6 is left.
        QCOMPARE(beantwoord({"v1"}), (QStringList{"v1", "v2", "v3", "v4", "v1", "v5"}));
        QCOMPARE(boxen(), QStringList{"Dat was de laatste vraag"});
        QCOMPARE(tekst(FResultaten.bouw(), "AantEdit"), QStringLiteral("6"));
        QCOMPARE(tekst(FResultaten.bouw(), "GoedEdit"), QStringLiteral("5"));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QStringLiteral("1"));
        // v1 has both a wrong and a right count, and its history reads Opnieuw then Goed, the
        // first one at the noon the clock was set to.
        QCOMPARE(vraag(kwtest::bank(), c, 1).Fout, 1);
        QCOMPARE(vraag(kwtest::bank(), c, 1).Goed, 1);
        QCOMPARE(cijfers(c, 1, 0), (std::vector<Cijfer>{Cijfer::Opnieuw, Cijfer::Goed}));
        QCOMPARE(herhalingen(c, 1, 0)[0].tijd, lokaal(0, 12));
        QCOMPARE(cijfers(c, 5, 0), std::vector<Cijfer>{Cijfer::Goed});
        // v6 was not asked and has no history, and no question gains a reverse review.
        QVERIFY(herhalingen(c, 6, 0).empty());
        QVERIFY(herhalingen(c, 1, 1).empty());
        QVERIFY(kwtest::bank().gewijzigd());
    }

    void eenFoutMetMinderDanDrieErnaKomtAanHetEind()
    {
        categorie(kwtest::bank(), "Woorden", genummerd(3));
        instellen("Woorden");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 3 nieuw"));
        kiesRadio(dlg, "HoeRadio", "Door elkaar");
        beginnen();
        // At random, each once, and the one answered wrong twice more at the end.
        const QStringList gesteld = beantwoord({"v2", "v2"});
        // Three questions plus two returns of v2, both at the end, since fewer than three others
        // follow it.
        QCOMPARE(gesteld.size(), 5);
        QCOMPARE(gesteld.mid(3), (QStringList{"v2", "v2"}));
        QCOMPARE(QSet<QString>(gesteld.begin(), gesteld.end()), (QSet<QString>{"v1", "v2", "v3"}));
    }

    void deVolgendeDagenWatVervaltMinstWaarschijnlijkEerst()
    {
        const int32_t c = categorie(kwtest::bank(), "Woorden", genummerd(6));
        instellen("Woorden", "2");
        beginnen();
        // With two new allowed, day 0 asks only v1 and v2.
        QCOMPARE(beantwoord(), (QStringList{"v1", "v2"}));

        // Two days on both are due, and nothing else with no new ones allowed.
        zetKlok(lokaal(2, 19));
        instellen("Woorden", "0");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 2 herhalen, 0 nieuw"));
        beginnen();
        // v2, wrong, comes back at once, since nothing else is left to ask; its history becomes
        // Goed, Opnieuw, Goed.
        QCOMPARE(beantwoord({"v2"}), (QStringList{"v1", "v2", "v2"}));
        QCOMPARE(cijfers(c, 2, 0), (std::vector<Cijfer>{Cijfer::Goed, Cijfer::Opnieuw, Cijfer::Goed}));

        // Not again the same day.
        instellen("Woorden", "0");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 0 nieuw"));
        beginnen();
        QCOMPARE(boxen(), QStringList{"Geen vragen om te stellen"});

        // The one forgotten comes back sooner, and when both are due it comes first.
        zetKlok(lokaal(4, 12));
        instellen("Woorden", "0");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 1 herhalen, 0 nieuw"));
        beginnen();
        QCOMPARE(beantwoord({"v2"}), (QStringList{"v2", "v2"}));
        zetKlok(lokaal(40, 12));
        instellen("Woorden", "0");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 2 herhalen, 0 nieuw"));
        beginnen();
        QCOMPARE(beantwoord(), (QStringList{"v2", "v1"}));
    }

    void nieuweVragenPerDagTeltWatEerderVandaagBegon()
    {
        categorie(kwtest::bank(), "Woorden", genummerd(6));
        instellen("Woorden", "3");
        // HoeveelEdit 2 stops the first quiz after two of the three allowed, leaving one for the
        // evening.
        typ(dlg, "HoeveelEdit", "2");
        beginnen();
        QCOMPARE(beantwoord(), (QStringList{"v1", "v2"}));

        zetKlok(lokaal(0, 21));
        instellen("Woorden", "3");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 1 nieuw"));
        beginnen();
        QCOMPARE(beantwoord(), QStringList{"v3"});

        // After midnight it is still the same learning day until four o'clock.
        zetKlok(lokaal(1, 3));
        instellen("Woorden", "3");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 0 nieuw"));
        beginnen();
        QCOMPARE(boxen(), QStringList{"Geen vragen om te stellen"});

        // At 05:00 a new learning day has begun, and the allowance is three again.
        zetKlok(lokaal(1, 5));
        instellen("Woorden", "3");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 3 nieuw"));
        // The field as typed counts at once.
        typ(dlg, "NieuwPerDagEdit", "1");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 1 nieuw"));
        beginnen();
        QCOMPARE(beantwoord(), QStringList{"v4"});
    }

    void deTellingBijDeCategorie()
    {
        // The box lists the categories in the order they were made, so index 0 is Leeg and index 1
        // is Vier.
        categorie(kwtest::bank(), "Leeg", {});
        categorie(kwtest::bank(), "Vier", genummerd(4));
        categorie(kwtest::bank(), "Dertig", genummerd(30));
        instellen("Dertig");
        // Thirty questions show 20 new when the field is left as the dialog fills it, while Vier
        // shows all four of its questions.
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 20 nieuw"));
        kiesCategorie(dlg, 1);
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 4 nieuw"));
        kiesCategorie(dlg, 0);
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 0 nieuw"));
        // A name typed into the box counts when it is exactly a category's name.
        dlg->CatCBox->lineEdit()->clear();
        QTest::keyClicks(dlg->CatCBox->lineEdit(), "Dertig");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 20 nieuw"));
        // Backspace leaves "Derti", which names no category, and the label goes blank.
        QTest::keyClick(dlg->CatCBox->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(vandaagLabel(), QString());
        dlg->close();
    }

    void beideRichtingenApartGepland()
    {
        // The third question's text is the sound marker.
        const int32_t c = categorie(kwtest::bank(), "Woorden", {{"v1", "a1"}, {"v2", "a2"}, {geluidMarker, "a3"}});
        instellen("Woorden");
        beginnen();
        QCOMPARE(beantwoord(), (QStringList{"v1", "v2", QString::fromStdString(geluidMarker)}));

        // The same day in reverse all are new, but for the sound question, which is not asked in reverse.
        instellen("Woorden", "1", false);
        // In the original direction all three were asked today, and the one new allowed is used
        // up; in reverse the allowance is counted apart.
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 0 nieuw"));
        kiesRadio(dlg, "AndersomRadio", "Andersom");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 0 herhalen, 1 nieuw"));
        beginnen();
        // a1 is answered wrong and, as the only question, comes back at once.
        QCOMPARE(beantwoord({"a1"}), (QStringList{"a1", "a1"}));
        QCOMPARE(cijfers(c, 1, 1), (std::vector<Cijfer>{Cijfer::Opnieuw, Cijfer::Goed}));
        // The original direction of question 1 keeps only the Goed from the first quiz.
        QCOMPARE(cijfers(c, 1, 0), std::vector<Cijfer>{Cijfer::Goed});
        QVERIFY(herhalingen(c, 2, 1).empty());

        // Two days on, each direction on its own schedule.
        zetKlok(lokaal(2, 12));
        instellen("Woorden", "1", false);
        // Two days on, all three are due in the original direction; in reverse a1 is due and a2 is
        // new, while the sound question is left out.
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 3 herhalen, 0 nieuw"));
        kiesRadio(dlg, "AndersomRadio", "Andersom");
        QCOMPARE(vandaagLabel(), QStringLiteral("Vandaag: 1 herhalen, 1 nieuw"));
        beginnen();
        QCOMPARE(beantwoord(), (QStringList{"a1", "a2"}));
        QVERIFY(herhalingen(c, 3, 1).empty());
    }

    void eenTeruggezetteKlokSchrijftGeenOudereHerhaling()
    {
        const int32_t c = categorie(kwtest::bank(), "Woorden", genummerd(1));
        instellen("Woorden");
        beginnen();
        typ(kw, "AntwEdit", "fout");
        klik(kw, "OKBtn");
        verwerk();
        // The clock goes back two hours between the two answers.
        zetKlok(lokaal(0, 10));
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("v1"));
        QCOMPARE(tekst(kw, "NumEdit"), QStringLiteral("2"));
        typ(kw, "AntwEdit", "a1");
        klik(kw, "OKBtn");
        verwerk();
        QVERIFY(!kw->isVisible());
        const std::vector<Herhaling> h = herhalingen(c, 1, 0);
        QCOMPARE(h.size(), size_t(2));
        // Both reviews carry noon: the later one takes the time of the earlier one instead of
        // 10:00.
        QCOMPARE(h[0].tijd, lokaal(0, 12));
        QCOMPARE(h[1].tijd, lokaal(0, 12));
        QCOMPARE(h[1].cijfer, Cijfer::Goed);
    }
};

QTEST_MAIN(TstVandaagKwis)
#include "tst_vandaagkwis.moc"
