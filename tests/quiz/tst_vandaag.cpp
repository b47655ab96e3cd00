// What is due today: the order of the due questions, the day's allowance of new ones, the two directions
// apart; the reviews an answer leaves and where a wrong answer comes back.
#include "opgaven.h"
#include "vandaag.h"

#include "klok.h"
#include "leerdag.h"

#include <QtTest>
#include <cstdlib>
#include <ctime>

using namespace kw;

namespace {

// A review `dagenGeleden` learning days before today, at `uur` o'clock local time, rated `cijfer`.
struct Review {
    // Learning days before the reference day; a negative value lies after it, as -1 at 3 o'clock
    // is the night after.
    int dagenGeleden;
    int uur;
    int cijfer;
};

// Holds a question, its answer and two review histories: `gemaakt` is loaded into Herhalingen[0]
// and `andersom` into Herhalingen[1].
struct Vraag {
    Vraag(std::string v, std::string a, std::vector<Review> g = {}, std::vector<Review> r = {})
        : vraag(std::move(v)), antwoord(std::move(a)), gemaakt(std::move(g)), andersom(std::move(r))
    {
    }
    // Q_DECLARE_METATYPE needs a default-constructible type.
    Vraag() = default;
    std::string vraag, antwoord;
    std::vector<Review> gemaakt, andersom;
};

// `uur` o'clock local time, `dagErbij` days after 10 March 2026.
int64_t lokaal(int dagErbij, int uur)
{
    // tm_mon counts from 0, so 2 is March. tm_isdst -1 lets mktime choose summer or winter time,
    // so the hour stays local across the change. mktime normalises an out-of-range tm_mday:
    // dagErbij -20 gives tm_mday -10, which is 18 February.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 10 + dagErbij;
    t.tm_hour = uur;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

Geschiedenis geschiedenis(const std::vector<Review> &reviews)
{
    std::vector<Herhaling> h;
    for (const Review &r : reviews)
        h.push_back({lokaal(-r.dagenGeleden, r.uur), static_cast<Cijfer>(r.cijfer)});
    return Geschiedenis(h);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Vraag>)
Q_DECLARE_METATYPE(std::vector<int32_t>)

class TstVandaag : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed time zone makes local hours and learning-day borders the same on every machine;
        // tzset makes mktime use it.
        setenv("TZ", "Europe/Amsterdam", 1);
        tzset();
    }

    void watVandaagAanDeBeurtIs_data()
    {
        QTest::addColumn<std::vector<Vraag>>("vragen");
        QTest::addColumn<bool>("andersom");
        QTest::addColumn<int>("nieuwPerDag");
        QTest::addColumn<int>("hoeveel");
        QTest::addColumn<double>("retentie");
        QTest::addColumn<std::vector<int32_t>>("verwacht");
        QTest::addColumn<int>("herhalen");
        QTest::addColumn<int>("nieuw");

        const std::vector<Vraag> vijfNieuw{{"v1", "a1"}, {"v2", "a2"}, {"v3", "a3"}, {"v4", "a4"}, {"v5", "a5"}};
        // Five new questions and three new per day: the first three in category order, with three
        // new and nothing to review.
        QTest::newRow("nieuwe in categorievolgorde, tot de dag vol is")
            << vijfNieuw << false << 3 << 10 << 0.9 << std::vector<int32_t>{1, 2, 3} << 0 << 3;
        QTest::newRow("geen nieuwe per dag") << vijfNieuw << false << 0 << 10 << 0.9 << std::vector<int32_t>{} << 0 << 0;
        // A first review this morning and one at 02:00 (the evening before's learning day, yesterday's)
        // against one at 03:00 after midnight tonight, which is still today.
        QTest::newRow("vandaag begonnen telt mee")
            << std::vector<Vraag>{{"v1", "a1", {{0, 9, 3}}},
                                  {"v2", "a2", {{0, 2, 3}}},
                                  {"v3", "a3", {{-1, 3, 1}}},
                                  {"v4", "a4"},
                                  {"v5", "a5"},
                                  {"v6", "a6"}}
            << false << 3 << 10 << 0.9 << std::vector<int32_t>{4} << 0 << 1;
        // Two questions already started today use up more than the one new question allowed, and
        // neither is due yet, so nothing is listed.
        QTest::newRow("meer begonnen dan toegestaan")
            << std::vector<Vraag>{{"v1", "a1", {{0, 9, 3}}}, {"v2", "a2", {{0, 10, 3}}}, {"v3", "a3"}}
            << false << 1 << 10 << 0.9 << std::vector<int32_t>{} << 0 << 0;
        // v4 was first reviewed at 11:00 today and is not due; the three older reviews come first,
        // and the one new question v2 follows them.
        QTest::newRow("minst waarschijnlijk eerst, dan nieuw")
            << std::vector<Vraag>{{"v1", "a1", {{3, 12, 3}}},
                                  {"v2", "a2"},
                                  {"v3", "a3", {{30, 12, 3}}},
                                  {"v4", "a4", {{0, 11, 3}}},
                                  {"v5", "a5", {{40, 12, 3}, {20, 12, 1}, {19, 12, 3}}}}
            << false << 20 << 10 << 0.9 << std::vector<int32_t>{3, 5, 1, 2} << 3 << 1;
        // Identical histories tie, and the order falls back to category order.
        QTest::newRow("gelijke kans in categorievolgorde")
            << std::vector<Vraag>{{"v1", "a1", {{10, 12, 3}}}, {"v2", "a2", {{10, 12, 3}}}, {"v3", "a3", {{10, 12, 3}}}}
            << false << 20 << 10 << 0.9 << std::vector<int32_t>{1, 2, 3} << 3 << 0;
        // hoeveel 1 keeps only the due v2 in the list, while the counts still report one review
        // and two new ones.
        QTest::newRow("hoeveel: herhalen gaat voor")
            << std::vector<Vraag>{{"v1", "a1"}, {"v2", "a2", {{10, 12, 3}}}, {"v3", "a3"}}
            << false << 20 << 1 << 0.9 << std::vector<int32_t>{2} << 1 << 2;
        // Two days after one Good the chance has just fallen to 90 %; to 70 % only days later.
        QTest::newRow("retentie 0.9: vervalt na twee dagen")
            << std::vector<Vraag>{{"v1", "a1", {{2, 12, 3}}}} << false << 20 << 10 << 0.9 << std::vector<int32_t>{1} << 1 << 0;
        // The same review two days ago, at retention 0.7, is not yet due.
        QTest::newRow("retentie 0.7: later")
            << std::vector<Vraag>{{"v1", "a1", {{2, 12, 3}}}} << false << 20 << 10 << 0.7 << std::vector<int32_t>{} << 0 << 0;
        // In reverse only Herhalingen[1] counts: v2, reviewed in reverse ten days ago, is due
        // first; v1 and v3 have only original reviews and so are new in reverse.
        QTest::newRow("andersom apart")
            << std::vector<Vraag>{{"v1", "a1", {{10, 12, 3}}}, {"v2", "a2", {}, {{10, 12, 3}}}, {"v3", "a3", {{0, 9, 3}}}}
            << true << 20 << 10 << 0.9 << std::vector<int32_t>{2, 1, 3} << 1 << 2;
        // Originally, v1 has the sound marker as its answer and is left out, while v2, whose
        // question is the marker, is asked as new.
        QTest::newRow("oorspronkelijk zonder geluidsantwoord")
            << std::vector<Vraag>{{"v1", geluidMarker}, {geluidMarker, "a2"}} << false << 20 << 10 << 0.9
            << std::vector<int32_t>{2} << 0 << 1;
        // In reverse it is the other way round: v2, with the marker as its question, is left out
        // even with a reverse review, and v1 is new.
        QTest::newRow("andersom zonder geluidsvraag")
            << std::vector<Vraag>{{"v1", geluidMarker}, {geluidMarker, "a2", {}, {{10, 12, 3}}}} << true << 20 << 10
            << 0.9 << std::vector<int32_t>{1} << 0 << 1;
    }
    void watVandaagAanDeBeurtIs()
    {
        QFETCH(std::vector<Vraag>, vragen);
        QFETCH(bool, andersom);
        QFETCH(int, nieuwPerDag);
        QFETCH(int, hoeveel);
        QFETCH(double, retentie);
        QFETCH(std::vector<int32_t>, verwacht);
        QFETCH(int, herhalen);
        QFETCH(int, nieuw);

        TVragenbank bank;
        // An empty first category puts the tested one at number 2.
        bank.nieuweCategorie("leeg");
        const int32_t c = bank.nieuweCategorie("c");
        bank.Schema.retentie = retentie;
        for (const Vraag &v : vragen) {
            Opgave o;
            o.Vraag = v.vraag;
            o.Antwoord = v.antwoord;
            o.Herhalingen[0] = geschiedenis(v.gemaakt);
            o.Herhalingen[1] = geschiedenis(v.andersom);
            bank.categorie(c)->Vragen.push_back(o);
        }
        // The reference day is the learning day of noon on 10 March.
        const VandaagAanDeBeurt uit = vandaagAanDeBeurt(bank, c, andersom, leerdag(lokaal(0, 12)), nieuwPerDag, hoeveel);
        QCOMPARE(uit.vragen, verwacht);
        QCOMPARE(uit.herhalen, herhalen);
        QCOMPARE(uit.nieuw, nieuw);
    }

    void onbruikbareGewichtenTellenAlsStandaard()
    {
        TVragenbank bank;
        const int32_t c = bank.nieuweCategorie("c");
        Opgave o;
        o.Vraag = "v";
        o.Antwoord = "a";
        o.Herhalingen[0] = geschiedenis({{2, 12, 3}});
        bank.categorie(c)->Vragen.push_back(o);
        const int64_t dag = leerdag(lokaal(0, 12));
        // Weights all set to -1 count as the standard ones, and under them one Good two days ago
        // is due.
        bank.Schema.gewichten.assign(Leerschema::aantalGewichten, -1.0);
        QCOMPARE(vandaagAanDeBeurt(bank, c, false, dag, 20, 10).vragen, std::vector<int32_t>{1});
        // Weights of its own that the model can use do count: a first Good worth a hundred days.
        Gewichten g;
        g.w[2] = 100;
        g.w[3] = 100;
        // Only w[2] and w[3] are set; bruikbaar confirms the model accepts them, after which the
        // same question is no longer due.
        bank.Schema.gewichten.assign(g.w.begin(), g.w.end());
        QVERIFY(bruikbaar(g));
        QCOMPARE(vandaagAanDeBeurt(bank, c, false, dag, 20, 10).vragen, std::vector<int32_t>{});
    }

    void eenAntwoordWordtEenHerhaling()
    {
        TVragenbank bank;
        const int32_t c = bank.nieuweCategorie("c");
        bank.categorie(c)->Vragen.resize(1);
        // Marking the bank as saved first lets the next check prove that noteerHerhaling marks it
        // changed.
        bank.markeerBewaard();
        // As the checks below show, the fourth argument true writes into Herhalingen[1] and the
        // fifth picks Goed when true and Opnieuw when false.
        noteerHerhaling(bank, c, 1, true, false, 1000);
        QVERIFY(bank.gewijzigd());
        noteerHerhaling(bank, c, 1, true, true, 2000);
        // A clock set back: the review takes the time of the last one.
        noteerHerhaling(bank, c, 1, true, true, 1500);
        const Geschiedenis &h = bank.opgave(c, 1)->Herhalingen[1];
        std::vector<std::pair<int64_t, Cijfer>> gezien;
        for (const Herhaling r : h)
            gezien.emplace_back(r.tijd, r.cijfer);
        // The third review, given as 1500, is stored at 2000, the time of the one before it.
        QCOMPARE(gezien, (std::vector<std::pair<int64_t, Cijfer>>{{1000, Cijfer::Opnieuw}, {2000, Cijfer::Goed}, {2000, Cijfer::Goed}}));
        QVERIFY(bank.opgave(c, 1)->Herhalingen[0].leeg());
    }

    void foutKomtTerugNaDrieAndere_data()
    {
        QTest::addColumn<std::vector<int32_t>>("selectie");
        QTest::addColumn<int>("volgnummer");
        QTest::addColumn<std::vector<int32_t>>("verwacht");
        // Element 0 is the leading 0; Volgnummer 1 is question 5, which goes back in after three
        // others (6, 7, 8) and before 9.
        QTest::newRow("na drie andere") << std::vector<int32_t>{0, 5, 6, 7, 8, 9} << 1
                                        << std::vector<int32_t>{0, 5, 6, 7, 8, 5, 9};
        QTest::newRow("precies drie over") << std::vector<int32_t>{0, 5, 6, 7, 8} << 1
                                           << std::vector<int32_t>{0, 5, 6, 7, 8, 5};
        // Volgnummer 2 is question 6 with only 7 after it, so it is added at the end.
        QTest::newRow("minder over: achteraan") << std::vector<int32_t>{0, 5, 6, 7} << 2
                                                << std::vector<int32_t>{0, 5, 6, 7, 6};
        QTest::newRow("de laatste") << std::vector<int32_t>{0, 5} << 1 << std::vector<int32_t>{0, 5, 5};
    }
    void foutKomtTerugNaDrieAndere()
    {
        QFETCH(std::vector<int32_t>, selectie);
        QFETCH(int, volgnummer);
        QFETCH(std::vector<int32_t>, verwacht);
        TBeurt beurt;
        beurt.Selectie = selectie;
        // AantTeVragen is the length without the leading 0, and it must grow by one with the
        // insertion.
        beurt.AantTeVragen = static_cast<int32_t>(selectie.size()) - 1;
        beurt.Volgnummer = volgnummer;
        laatTerugkomen(beurt);
        QCOMPARE(beurt.Selectie, verwacht);
        QCOMPARE(beurt.AantTeVragen, static_cast<int32_t>(verwacht.size()) - 1);
    }
};

QTEST_GUILESS_MAIN(TstVandaag)
#include "tst_vandaag.moc"
