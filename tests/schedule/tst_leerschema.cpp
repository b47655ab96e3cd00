// The reviews of a question kept in order through any gaps of time, and the schedule's section of a
// lesson file: read and written back byte for byte, refused with the line and the reason when it
// breaks its rules, and not written at all for a lesson without reviews.
#include "geschiedenis.h"
#include "leerschema.h"
#include "testsupport.h"

#include <QtTest>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kw;

// Registers these types so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(kw::Herhaling)
Q_DECLARE_METATYPE(std::vector<kw::Herhaling>)

namespace {

std::vector<Herhaling> alle(const Geschiedenis &g)
{
    // Copies the reviews out through the history's iterators, in their order.
    return {g.begin(), g.end()};
}

// Equal when the lengths match and each pair has the same time and rating, position by position.
bool zelfde(const std::vector<Herhaling> &a, const std::vector<Herhaling> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].tijd != b[i].tijd || a[i].cijfer != b[i].cijfer)
            return false;
    return true;
}

// The rating is cast without a check, so the refusal tests can build ratings 0 and 5.
Herhaling h(int64_t tijd, int cijfer) { return {tijd, static_cast<Cijfer>(cijfer)}; }

// Two categories of three questions each.
bool bestaat(int32_t c, int32_t q) { return c >= 1 && c <= 2 && q >= 1 && q <= 3; }

// The section read from its text as it follows a lesson's last question at line 40.
constexpr int64_t markeringRegel = 40;
LeerschemaLezing lees(const std::string &tekst)
{
    const std::vector<std::string_view> regels = splitsRegels(tekst);
    return leesLeerschema(regels, markeringRegel, bestaat);
}

std::string schrijf(const LeerschemaLezing &l)
{
    // Writes into a fresh string, so the result holds only the section.
    std::string uit;
    schrijfLeerschema(uit, l.schema, l.geschiedenissen);
    return uit;
}

// The line the section must start with, exactly as written.
const std::string kop = "-kwistelen-leerschema-";

} // namespace

class TstLeerschema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { kwtest::begin(); }

    // Reviews come back in order with their ratings, through gaps from none to the whole range of
    // the clock, whether added one by one or built from the whole list.
    void geschiedenisHoudtDeHerhalingen_data()
    {
        QTest::addColumn<std::vector<Herhaling>>("herhalingen");
        QTest::newRow("één") << std::vector<Herhaling>{h(1766016000, 3)};
        // Two reviews share one time, and the gaps run from ten minutes to about three years.
        QTest::newRow("dagen en jaren") << std::vector<Herhaling>{h(1766016000, 1), h(1766016600, 2),
                                                                  h(1766102400, 3), h(1766102400, 4),
                                                                  h(1797552000, 3), h(1892246400, 1)};
        // Times around 0, the first one negative.
        QTest::newRow("voor 1970") << std::vector<Herhaling>{h(-1, 4), h(0, 1), h(1, 2)};
        QTest::newRow("het hele bereik")
            << std::vector<Herhaling>{h(INT64_MIN, 1), h(INT64_MIN + 1, 2), h(-86400, 3), h(INT64_MAX - 1, 4),
                                      h(INT64_MAX, 1)};
        // The gap from INT64_MIN to INT64_MAX does not fit in an int64_t; the history must still
        // give both times back.
        QTest::newRow("van het begin naar het eind") << std::vector<Herhaling>{h(INT64_MIN, 4), h(INT64_MAX, 4)};
        // Seeded, so the 100000 reviews are the same on every run.
        std::mt19937_64 toeval(29);
        std::vector<Herhaling> veel;
        int64_t t = 1700000000;
        for (int i = 0; i < 100000; ++i) {
            // Mostly gaps of minutes to months, now and then one of centuries.
            const uint64_t soort = toeval() % 100;
            // One draw in 100 adds up to 2^40 seconds, over 34,000 years; the rest add up to 90
            // days. Times only grow, so every add must succeed.
            t += soort == 0 ? int64_t(toeval() % (uint64_t(1) << 40)) : int64_t(toeval() % (86400ull * 90));
            // Ratings 1 to 4, each of them valid.
            veel.push_back(h(t, int(toeval() % 4) + 1));
        }
        QTest::newRow("honderdduizend") << veel;
    }
    void geschiedenisHoudtDeHerhalingen()
    {
        QFETCH(std::vector<Herhaling>, herhalingen);
        Geschiedenis stuk;
        for (const Herhaling &x : herhalingen)
            QVERIFY(stuk.voegToe(x));
        // The same list given whole to the constructor must give an equal history.
        const Geschiedenis ineens(herhalingen);
        for (const Geschiedenis *g : {static_cast<const Geschiedenis *>(&stuk), &ineens}) {
            QCOMPARE(g->aantal(), herhalingen.size());
            QVERIFY(zelfde(alle(*g), herhalingen));
            // laatste points at the last review, which must be the list's last.
            QCOMPARE(g->laatste()->tijd, herhalingen.back().tijd);
            QCOMPARE(g->laatste()->cijfer, herhalingen.back().cijfer);
        }
        QVERIFY(stuk == ineens);

        Geschiedenis kopie = stuk;
        QVERIFY(kopie == stuk);
        // The copy is its own: adding to it leaves the original as it was.
        QVERIFY(kopie.voegToe(h(INT64_MAX, 2)));
        QVERIFY(kopie != stuk);
        QCOMPARE(stuk.aantal(), herhalingen.size());
        QVERIFY(zelfde(alle(stuk), herhalingen));

        // After the move, the source must report itself empty with no reviews.
        Geschiedenis verhuisd = std::move(stuk);
        QVERIFY(verhuisd == ineens);
        QVERIFY(stuk.leeg());
        QCOMPARE(stuk.aantal(), size_t(0));
        // Copy assignment over a longer history replaces it entirely.
        kopie = verhuisd;
        QVERIFY(kopie == ineens);
    }

    void legeGeschiedenis()
    {
        // A default history is empty, has no last review and no elements between begin and end,
        // and equals one built from an empty list.
        const Geschiedenis g;
        QVERIFY(g.leeg());
        QCOMPARE(g.aantal(), size_t(0));
        QVERIFY(!g.laatste());
        QVERIFY(g.begin() == g.end());
        QVERIFY(g == Geschiedenis(std::vector<Herhaling>{}));
        QVERIFY(g != Geschiedenis(std::vector<Herhaling>{h(0, 3)}));
    }

    // A review older than the last one, or with a rating outside 1–4, is refused and changes nothing.
    void geschiedenisWeigertVerkeerdeHerhaling_data()
    {
        QTest::addColumn<Herhaling>("nieuw");
        // The last review of the history below is at 1766102400; one second earlier is refused,
        // though the same second is accepted elsewhere.
        QTest::newRow("een seconde ouder") << h(1766102399, 3);
        QTest::newRow("van voor 1970") << h(-5, 3);
        QTest::newRow("cijfer 0") << h(1766102401, 0);
        QTest::newRow("cijfer 5") << h(1766102401, 5);
    }
    void geschiedenisWeigertVerkeerdeHerhaling()
    {
        QFETCH(Herhaling, nieuw);
        const std::vector<Herhaling> voor{h(1766016000, 1), h(1766102400, 3)};
        Geschiedenis g(voor);
        // voegToe reports the refusal by returning false and leaves the reviews and the last time
        // unchanged.
        QVERIFY(!g.voegToe(nieuw));
        QVERIFY(zelfde(alle(g), voor));
        QCOMPARE(g.laatste()->tijd, int64_t(1766102400));

        std::vector<Herhaling> lijst = voor;
        lijst.push_back(nieuw);
        // The constructor refuses the same list by throwing std::invalid_argument instead.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Geschiedenis{lijst});
    }

    void geschiedenisVergelijktCijfersEnTijden()
    {
        const Geschiedenis a(std::vector<Herhaling>{h(100, 3), h(200, 3)});
        QVERIFY(a == Geschiedenis(std::vector<Herhaling>{h(100, 3), h(200, 3)}));
        // Histories are equal only with the same count and, at each place, the same time and
        // rating; a duplicate review at the end is enough to make them differ.
        QVERIFY(a != Geschiedenis(std::vector<Herhaling>{h(100, 3), h(200, 4)}));
        QVERIFY(a != Geschiedenis(std::vector<Herhaling>{h(100, 3), h(201, 3)}));
        QVERIFY(a != Geschiedenis(std::vector<Herhaling>{h(100, 3)}));
        QVERIFY(a != Geschiedenis(std::vector<Herhaling>{h(100, 3), h(200, 3), h(200, 3)}));
    }

    // What the reader hands on: the settings and every history with its reviews, in the file's order.
    void leestWatErStaat()
    {
        // Line by line: header, version 1, retention 0.85, 21 weights, the count 3, then three
        // histories as category, question, direction and time:rating pairs, then two lines that
        // are not histories.
        const std::string tekst = kwtest::les(
            {kop, "1", "0.85", "0.2 1.5 3 16 7.1 0.5 1.5 0.01 1.5 0.14 1.9 0.11 0.3 2.3 0.2 2.9 0.5 0.7 0.3 0.1 0.5",
             "3", "1 1 1 1766016000:1 1766016600:3", "1 3 0 -20:4", "2 1 0 0:2 0:2 9223372036854775807:1",
             "later", ""});
        const LeerschemaLezing l = lees(tekst);
        QVERIFY2(!l.fout, l.fout ? l.fout->tekst.c_str() : "");
        QCOMPARE(l.schema.versie, 1);
        QCOMPARE(l.schema.retentie, 0.85);
        QCOMPARE(l.schema.gewichten.size(), size_t(21));
        QCOMPARE(l.schema.gewichten[0], 0.2);
        QCOMPARE(l.schema.gewichten[3], 16.0);
        QCOMPARE(l.schema.gewichten[20], 0.5);
        // Lines after the last history are kept as they are in rest, the empty last one too.
        QCOMPARE(l.schema.rest, (std::vector<std::string>{"later", ""}));
        QCOMPARE(l.geschiedenissen.size(), size_t(3));
        QCOMPARE(l.geschiedenissen[0].cat, 1);
        QCOMPARE(l.geschiedenissen[0].vraag, 1);
        QCOMPARE(int(l.geschiedenissen[0].richting), 1);
        QVERIFY(zelfde(alle(l.geschiedenissen[0].herhalingen), {h(1766016000, 1), h(1766016600, 3)}));
        QCOMPARE(l.geschiedenissen[1].vraag, 3);
        QCOMPARE(int(l.geschiedenissen[1].richting), 0);
        QVERIFY(zelfde(alle(l.geschiedenissen[1].herhalingen), {h(-20, 4)}));
        QCOMPARE(l.geschiedenissen[2].cat, 2);
        // Repeated equal times and INT64_MAX are accepted as read.
        QVERIFY(zelfde(alle(l.geschiedenissen[2].herhalingen), {h(0, 2), h(0, 2), h(INT64_MAX, 1)}));
    }

    // A section as the program writes it reads back and writes again to the same bytes.
    void rondreisBytePerByte_data()
    {
        QTest::addColumn<std::string>("tekst");
        // An empty weights line, which a Leerschema{} is written with, reads and writes back
        // empty.
        QTest::newRow("standaard") << kwtest::les({kop, "1", "0.9", "", "2", "1 1 0 1766016000:3 1766102400:3",
                                                   "1 1 1 1766016000:1"});
        // The lines after the histories come back byte for byte, including a byte above 127 and
        // empty lines.
        QTest::newRow("eigen gewichten en verdere regels")
            << kwtest::les({kop, "1", "0.87",
                            "0.212 1.2931 2.3065 8.2956 6.4133 0.8334 3.0194 0.001 1.8722 0.1666 0.796 1.4835 "
                            "0.0614 0.2629 1.6483 0.6014 1.8729 0.5425 0.0912 0.0658 0.1542",
                            "1", "2 3 1 1766016000:4", "-volgende-versie-", "", "w\xE9rk 3 4", "", ""});
        // Doubles must come back in the writer's spelling: -0, the smallest subnormal, the largest
        // double and 0.30000000000000004 each keep their text, as do the bounds of int64_t times.
        QTest::newRow("kleine en grote getallen")
            << kwtest::les({kop, "1", "0.97",
                            "0 -0 1e-07 1.7976931348623157e+308 -1e+300 5e-324 0.1 0.2 0.30000000000000004 1 2 3 4 5 "
                            "6 7 8 9 10 11 12",
                            "1", "1 2 0 -9223372036854775808:1 -1:2 0:3 9223372036854775807:4"});
        // 0.7 is the lowest retention accepted; the error rows give the range as 0.70 to 0.97.
        QTest::newRow("grenzen van de retentie") << kwtest::les({kop, "1", "0.7", "", "1", "2 3 0 5:2"});
        // Count 0: only the settings, with no history lines.
        QTest::newRow("alleen instellingen") << kwtest::les({kop, "1", "0.8", "", "0"});
        QTest::newRow("alleen verdere regels") << kwtest::les({kop, "1", "0.9", "", "0", "iets"});
    }
    void rondreisBytePerByte()
    {
        QFETCH(std::string, tekst);
        const LeerschemaLezing l = lees(tekst);
        QVERIFY2(!l.fout, l.fout ? l.fout->tekst.c_str() : "");
        QCOMPARE(schrijf(l), tekst);
    }

    // Numbers in another spelling read as the same and are written in the program's own.
    void getallenInEigenSchrijfwijze()
    {
        const LeerschemaLezing l =
            lees(kwtest::les({kop, "01", "0.900", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1.50 2E1",
                              "002", "01 02 0 0010:03", "1 3 1 5:1"}));
        QVERIFY2(!l.fout, l.fout ? l.fout->tekst.c_str() : "");
        // Written back as 1, 0.9, 1.5, 20 and 2, with question 02 as 2, time 0010 as 10 and rating
        // 03 as 3.
        QCOMPARE(schrijf(l), kwtest::les({kop, "1", "0.9", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1.5 20", "2",
                                          "1 2 0 10:3", "1 3 1 5:1"}));
    }

    // Every rule the section breaks is refused whole, naming the line of the file and what is wrong.
    void weigering_data()
    {
        QTest::addColumn<std::string>("tekst");
        QTest::addColumn<int>("regel");
        QTest::addColumn<QString>("melding");
        // Twenty-one weights, the count the reader wants; the rows below cut or extend this line.
        const std::string w21 = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21";
        auto sectie = [&](std::initializer_list<std::string> geschiedenis) {
            std::vector<std::string> regels{kop, "1", "0.9", "", std::to_string(geschiedenis.size())};
            regels.insert(regels.end(), geschiedenis);
            std::string uit;
            for (const std::string &r : regels)
                uit += r + "\r\n";
            return uit;
        };

        QTest::newRow("geen kop") << kwtest::les({"-kwistelen-leerschema", "1", "0.9", "", "0"}) << 40
                                  << "Hier begint geen leerschema: de regel moet \"-kwistelen-leerschema-\" zijn.";
        QTest::newRow("alleen de kop") << kwtest::les({kop}) << 41
                                       << "Het leerschema houdt op waar de versie moet staan.";
        QTest::newRow("versie geen getal") << kwtest::les({kop, "1.0", "0.9", "", "0"}) << 41
                                           << "De versie van het leerschema is geen getal: \"1.0\".";
        // A version above 1 gets its own message; 0 is refused as invalid and 1.0 as not an
        // integer.
        QTest::newRow("hogere versie") << kwtest::les({kop, "2", "0.9", "", "0"}) << 41
                                       << "Het leerschema heeft versie 2; dit programma kent alleen versie 1.";
        QTest::newRow("versie 0") << kwtest::les({kop, "0", "0.9", "", "0"}) << 41
                                  << "Het leerschema heeft geen geldige versie: \"0\".";
        QTest::newRow("retentie ontbreekt") << kwtest::les({kop, "1"}) << 42
                                            << "Het leerschema houdt op waar de gewenste retentie moet staan.";
        QTest::newRow("retentie met komma") << kwtest::les({kop, "1", "0,9", "", "0"}) << 42
                                            << "De gewenste retentie is geen getal: \"0,9\".";
        // No space around the retention is allowed, and a comma is not read as a decimal point.
        QTest::newRow("retentie met spatie") << kwtest::les({kop, "1", " 0.9", "", "0"}) << 42
                                             << "De gewenste retentie is geen getal: \" 0.9\".";
        QTest::newRow("retentie nan") << kwtest::les({kop, "1", "nan", "", "0"}) << 42
                                      << "De gewenste retentie is geen getal: \"nan\".";
        QTest::newRow("retentie te laag") << kwtest::les({kop, "1", "0.69", "", "0"}) << 42
                                          << "De gewenste retentie \"0.69\" ligt niet tussen 0.70 en 0.97.";
        // The message quotes the retention exactly as written in the file.
        QTest::newRow("retentie te hoog") << kwtest::les({kop, "1", "0.9700001", "", "0"}) << 42
                                          << "De gewenste retentie \"0.9700001\" ligt niet tussen 0.70 en 0.97.";
        QTest::newRow("gewichten ontbreken") << kwtest::les({kop, "1", "0.9"}) << 43
                                             << "Het leerschema houdt op waar de gewichten moeten staan.";
        QTest::newRow("twintig gewichten")
            << kwtest::les({kop, "1", "0.9", w21.substr(0, w21.rfind(' ')), "0"}) << 43
            << "De regel met gewichten moet 21 getallen bevatten, gescheiden door een spatie; er staan er 20 op.";
        QTest::newRow("tweeëntwintig gewichten")
            << kwtest::les({kop, "1", "0.9", w21 + " 22", "0"}) << 43
            << "De regel met gewichten moet 21 getallen bevatten, gescheiden door een spatie; er staan er 22 op.";
        // w21.substr(9) starts at " 6", so the line has 21 weights with "inf" as the fifth.
        QTest::newRow("gewicht oneindig") << kwtest::les({kop, "1", "0.9", "1 2 3 4 inf" + w21.substr(9), "0"})
                                          << 43 << "Gewicht 5 is geen eindig getal: \"inf\".";
        QTest::newRow("gewicht te groot voor een getal")
            << kwtest::les({kop, "1", "0.9", "1e999" + w21.substr(1), "0"}) << 43
            << "Gewicht 1 is geen eindig getal: \"1e999\".";
        // Two spaces make an empty second field; the line then has 21 fields, so the empty one is
        // what gets reported.
        QTest::newRow("twee spaties tussen gewichten")
            << kwtest::les({kop, "1", "0.9", "1  2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20", "0"}) << 43
            << "Gewicht 2 is geen eindig getal: \"\".";
        // A trailing space adds an empty 22nd field, so the count is reported rather than a
        // weight.
        QTest::newRow("spatie na de gewichten") << kwtest::les({kop, "1", "0.9", w21 + " ", "0"}) << 43
                                                << "De regel met gewichten moet 21 getallen bevatten, gescheiden "
                                                   "door een spatie; er staan er 22 op.";
        QTest::newRow("aantal ontbreekt") << kwtest::les({kop, "1", "0.9", ""}) << 44
                                          << "Het leerschema houdt op waar het aantal geschiedenisregels moet staan.";
        QTest::newRow("aantal geen getal") << kwtest::les({kop, "1", "0.9", "", "twee"}) << 44
                                           << "Het aantal geschiedenisregels is geen getal: \"twee\".";
        QTest::newRow("aantal negatief") << kwtest::les({kop, "1", "0.9", "", "-1"}) << 44
                                         << "Het aantal geschiedenisregels kan niet negatief zijn: \"-1\".";
        QTest::newRow("minder regels dan het aantal")
            << kwtest::les({kop, "1", "0.9", "", "9223372036854775807", "1 1 0 5:3"}) << 46
            << "Het leerschema houdt op na 1 van de 9223372036854775807 geschiedenisregels.";
        QTest::newRow("categorie geen getal") << sectie({"1 1 0 5:3", "c 1 0 5:3"}) << 46
                                              << "Het categorienummer is geen getal: \"c\".";
        // An empty history line fails on its first field, the category.
        QTest::newRow("lege regel") << sectie({""}) << 45 << "Het categorienummer is geen getal: \"\".";
        QTest::newRow("vraagnummer ontbreekt") << sectie({"1"}) << 45 << "Op de regel ontbreekt het vraagnummer.";
        // 2147483648 is one above the largest int32_t, so it does not parse as a question number.
        QTest::newRow("vraagnummer te groot voor een getal") << sectie({"1 2147483648 0 5:3"}) << 45
                                                             << "Het vraagnummer is geen getal: \"2147483648\".";
        QTest::newRow("richting ontbreekt") << sectie({"1 2"}) << 45 << "Op de regel ontbreekt de richting.";
        QTest::newRow("richting 2") << sectie({"1 2 2 5:3"}) << 45 << "De richting moet 0 of 1 zijn, niet \"2\".";
        QTest::newRow("richting -1") << sectie({"1 2 -1 5:3"}) << 45 << "De richting moet 0 of 1 zijn, niet \"-1\".";
        // With the direction left out, the first review takes its place and is reported as the
        // direction.
        QTest::newRow("richting ontbreekt maar herhaling niet") << sectie({"1 2 5:3"}) << 45
                                                               << "De richting moet 0 of 1 zijn, niet \"5:3\".";
        // bestaat knows categories 1 and 2 with questions 1 to 3; anything else, 0 and negatives
        // included, is refused by name.
        QTest::newRow("categorie die er niet is") << sectie({"3 1 0 5:3"}) << 45
                                                  << "Categorie 3, vraag 1 bestaat niet in deze les.";
        QTest::newRow("vraag die er niet is") << sectie({"1 1 0 5:3", "2 4 0 5:3"}) << 46
                                              << "Categorie 2, vraag 4 bestaat niet in deze les.";
        QTest::newRow("vraag 0") << sectie({"1 0 0 5:3"}) << 45 << "Categorie 1, vraag 0 bestaat niet in deze les.";
        QTest::newRow("categorie negatief") << sectie({"-1 1 0 5:3"}) << 45
                                            << "Categorie -1, vraag 1 bestaat niet in deze les.";
        // Histories must strictly increase by category, then question, then direction; the message
        // names the line and the one before it.
        QTest::newRow("vraag voor de vorige")
            << sectie({"1 3 0 5:3", "1 2 0 5:3"}) << 46
            << "De regels staan niet op volgorde van categorie, vraag en richting: categorie 1, vraag 2, richting 0 "
               "komt na categorie 1, vraag 3, richting 0.";
        QTest::newRow("categorie voor de vorige")
            << sectie({"2 1 0 5:3", "1 3 1 5:3"}) << 46
            << "De regels staan niet op volgorde van categorie, vraag en richting: categorie 1, vraag 3, richting 1 "
               "komt na categorie 2, vraag 1, richting 0.";
        QTest::newRow("richting voor de vorige")
            << sectie({"1 2 1 5:3", "1 2 0 5:3"}) << 46
            << "De regels staan niet op volgorde van categorie, vraag en richting: categorie 1, vraag 2, richting 0 "
               "komt na categorie 1, vraag 2, richting 1.";
        // The same key twice is out of order too, even with different reviews.
        QTest::newRow("dezelfde regel twee keer")
            << sectie({"1 2 0 5:3", "1 2 0 6:3"}) << 46
            << "De regels staan niet op volgorde van categorie, vraag en richting: categorie 1, vraag 2, richting 0 "
               "komt na categorie 1, vraag 2, richting 0.";
        // A history line needs at least one review.
        QTest::newRow("geen herhaling") << sectie({"1 2 0"}) << 45
                                        << "Voor categorie 1, vraag 2, richting 0 staat geen herhaling op de regel.";
        // Fields are split at single spaces, so a trailing space makes an empty second review.
        QTest::newRow("herhaling zonder dubbele punt") << sectie({"1 2 0 5:3 6"}) << 45
                                                       << "Herhaling 2 is niet van de vorm tijd:cijfer: \"6\".";
        QTest::newRow("spatie aan het eind") << sectie({"1 2 0 5:3 "}) << 45
                                             << "Herhaling 2 is niet van de vorm tijd:cijfer: \"\".";
        // Times are whole numbers only, so 1e9 is refused.
        QTest::newRow("tijd geen getal") << sectie({"1 2 0 5:3 1e9:3"}) << 45
                                         << "De tijd van herhaling 2 is geen getal: \"1e9\".";
        // One above INT64_MAX.
        QTest::newRow("tijd buiten 64 bits") << sectie({"1 2 0 9223372036854775808:3"}) << 45
                                             << "De tijd van herhaling 1 is geen getal: \"9223372036854775808\".";
        QTest::newRow("tijd leeg") << sectie({"1 2 0 :3"}) << 45 << "De tijd van herhaling 1 is geen getal: \"\".";
        QTest::newRow("cijfer 5") << sectie({"1 2 0 5:5"}) << 45
                                  << "Het cijfer van herhaling 1 is geen getal van 1 tot 4: \"5\".";
        QTest::newRow("cijfer 0") << sectie({"1 2 0 5:0"}) << 45
                                  << "Het cijfer van herhaling 1 is geen getal van 1 tot 4: \"0\".";
        QTest::newRow("cijfer 33") << sectie({"1 2 0 5:33"}) << 45
                                   << "Het cijfer van herhaling 1 is geen getal van 1 tot 4: \"33\".";
        // Only the first colon splits time from rating, so the rating is "3:3".
        QTest::newRow("twee dubbele punten") << sectie({"1 2 0 5:3:3"}) << 45
                                             << "Het cijfer van herhaling 1 is geen getal van 1 tot 4: \"3:3\".";
        QTest::newRow("cijfer ontbreekt") << sectie({"1 2 0 5:"}) << 45
                                          << "Het cijfer van herhaling 1 is geen getal van 1 tot 4: \"\".";
        // A time below the one before it is refused; reviews are numbered from 1.
        QTest::newRow("tijden niet op volgorde") << sectie({"1 1 0 5:3", "1 2 0 100:3 200:1 199:3"}) << 46
                                                 << "Herhaling 3 is ouder dan herhaling 2.";
        QTest::newRow("tijden van nu niet op volgorde")
            << sectie({"1 2 0 1766016000:3 1766102400:1 1766016001:3 1766102402:3"}) << 45
            << "Herhaling 3 is ouder dan herhaling 2.";
        // The bad rating of review 2 is reported before anything about review 3.
        QTest::newRow("cijfer 5 na een tijd van nu") << sectie({"1 2 0 1766016000:3 1766102400:5 1766102401:3"}) << 45
                                                     << "Het cijfer van herhaling 2 is geen getal van 1 tot 4: \"5\".";
        QTest::newRow("tijd van nu met een letter") << sectie({"1 2 0 1766016000:3 1766102400x:3"}) << 45
                                                    << "De tijd van herhaling 2 is geen getal: \"1766102400x\".";
        // A field of 100 digits is quoted as its first 40 followed by three dots.
        QTest::newRow("lange tekst ingekort")
            << sectie({"1 2 0 " + std::string(100, '7') + ":3"}) << 45
            << "De tijd van herhaling 1 is geen getal: \"" + QString(40, '7') + "...\".";
    }
    void weigering()
    {
        QFETCH(std::string, tekst);
        QFETCH(int, regel);
        QFETCH(QString, melding);
        const LeerschemaLezing l = lees(tekst);
        QVERIFY(l.fout);
        QCOMPARE(QString::fromStdString(l.fout->tekst), melding);
        // The line number counts in the whole file: the 40 given to the reader plus the line's
        // place in the section.
        QCOMPARE(l.fout->regel, int64_t(regel));
        // Refused whole: nothing of it is handed on.
        QVERIFY(l.geschiedenissen.empty());
        QVERIFY(l.schema == Leerschema{});
    }

    // A lesson without reviews and with the schedule's defaults gets no section at all; reviews or a
    // setting of its own give one.
    void zonderHerhalingenNiets()
    {
        // Three histories with no reviews, written with a default Leerschema.
        std::vector<VraagGeschiedenis> lijst(3);
        lijst[0] = {1, 1, 0, {}};
        lijst[1] = {1, 1, 1, {}};
        lijst[2] = {2, 5, 0, {}};
        std::string uit = "Wave\r\n";
        schrijfLeerschema(uit, Leerschema{}, lijst);
        QCOMPARE(uit, std::string("Wave\r\n"));
        // Nothing is appended, not even the header; the same holds for the overload whose producer
        // gives no histories.
        schrijfLeerschema(uit, Leerschema{}, [](const Geef &) {});
        QCOMPARE(uit, std::string("Wave\r\n"));

        // Empty histories among the others are left out.
        QVERIFY(lijst[1].herhalingen.voegToe(h(1766016000, 2)));
        schrijfLeerschema(uit, Leerschema{}, lijst);
        // The count is 1 and only the history with a review is written, after the text already in
        // uit.
        QCOMPARE(uit, "Wave\r\n" + kwtest::les({kop, "1", "0.9", "", "1", "1 1 1 1766016000:2"}));

        Leerschema eigen;
        // A retention other than the default is enough to write a section with count 0.
        eigen.retentie = 0.75;
        uit.clear();
        schrijfLeerschema(uit, eigen, std::span<const VraagGeschiedenis>{});
        QCOMPARE(uit, kwtest::les({kop, "1", "0.75", "", "0"}));
    }

    // A large section is handed on in pieces of at most 1 MiB that together hold the whole section.
    void schrijftInStukken()
    {
        std::vector<VraagGeschiedenis> lijst;
        // 30000 questions of 10 reviews each; review i comes i*i days after a start that moves 7
        // seconds per question, and the ratings cycle through 1 to 4.
        for (int32_t q = 1; q <= 30000; ++q) {
            std::vector<Herhaling> herhalingen;
            for (int i = 0; i < 10; ++i)
                herhalingen.push_back(h(1766016000 + int64_t(q) * 7 + int64_t(i) * 86400 * i, 1 + (q + i) % 4));
            // The direction alternates with the question's parity.
            lijst.push_back({1, q, uint8_t(q % 2), Geschiedenis(herhalingen)});
        }
        std::vector<size_t> stukken;
        std::string samen;
        // This overload pulls the histories through geef and pushes the text out through the sink
        // in pieces.
        schrijfLeerschema(
            Leerschema{},
            [&](const Geef &geef) {
                for (const VraagGeschiedenis &v : lijst)
                    geef(v.cat, v.vraag, v.richting, v.herhalingen);
            },
            [&](std::string_view deel) {
                stukken.push_back(deel.size());
                samen += deel;
            });
        // More than three pieces, none empty and none above 1 MiB.
        QVERIFY(stukken.size() > 3);
        for (size_t n : stukken)
            QVERIFY(n > 0 && n <= (size_t(1) << 20));

        const std::vector<std::string_view> regels = splitsRegels(samen);
        // Five setting lines (header, version, retention, weights, count) and one line per
        // history.
        QCOMPARE(regels.size(), size_t(5 + 30000));
        // Question 1 has direction 1 and times 1766016007 plus i*i days, with ratings starting at
        // 2.
        QCOMPARE(std::string(regels[5]), "1 1 1 1766016007:2 1766102407:3 1766361607:4 1766793607:1 1767398407:2 1768176007:3 "
                                          "1769126407:4 1770249607:1 1771545607:2 1773014407:3");
        const LeerschemaLezing l = leesLeerschema(regels, 1, [](int32_t c, int32_t q) { return c == 1 && q <= 30000; });
        QVERIFY(!l.fout);
        QVERIFY(l.geschiedenissen == lijst);
    }

    // The writer refuses what its reader would refuse, and writes nothing of it.
    void schrijverWeigertWatNietTerugTeLezenIs_data()
    {
        QTest::addColumn<int>("c2");
        QTest::addColumn<int>("q2");
        QTest::addColumn<int>("r2");
        QTest::addColumn<double>("retentie");
        QTest::addColumn<int>("gewichten");
        // The first history is category 1, question 2, direction 0; each row changes the second
        // history or the settings so that one rule is broken.
        QTest::newRow("vraag voor de vorige") << 1 << 1 << 0 << 0.9 << 0;
        QTest::newRow("dezelfde vraag en richting") << 1 << 2 << 0 << 0.9 << 0;
        QTest::newRow("richting 2") << 1 << 3 << 2 << 0.9 << 0;
        QTest::newRow("vraag 0") << 2 << 0 << 0 << 0.9 << 0;
        QTest::newRow("retentie te laag") << 1 << 3 << 0 << 0.5 << 0;
        // 0.5 is below the 0.70 the reader accepts, and 20 weights are not 21.
        QTest::newRow("twintig gewichten") << 1 << 3 << 0 << 0.9 << 20;
    }
    void schrijverWeigertWatNietTerugTeLezenIs()
    {
        QFETCH(int, c2);
        QFETCH(int, q2);
        QFETCH(int, r2);
        QFETCH(double, retentie);
        QFETCH(int, gewichten);
        std::vector<VraagGeschiedenis> lijst(2);
        lijst[0] = {1, 2, 0, Geschiedenis(std::vector<Herhaling>{h(5, 3)})};
        lijst[1] = {c2, q2, static_cast<uint8_t>(r2), Geschiedenis(std::vector<Herhaling>{h(6, 3)})};
        Leerschema s;
        s.retentie = retentie;
        // Zero weights leave the list empty, as Leerschema{} has it.
        s.gewichten.assign(size_t(gewichten), 1.0);
        std::string uit;
        // std::invalid_argument is thrown and uit is still empty, so nothing of the section is
        // appended.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, schrijfLeerschema(uit, s, lijst));
        QCOMPARE(uit, std::string());
    }

    // The lines of the text after a lesson's last question, with every line end the lesson reader takes.
    void regelsGesplitst_data()
    {
        QTest::addColumn<std::string>("tekst");
        QTest::addColumn<QStringList>("regels");
        QTest::newRow("leeg") << std::string() << QStringList{};
        QTest::newRow("CR LF") << std::string("a\r\nb\r\n") << QStringList{"a", "b"};
        // A last line without a line end is still a line, and a final line end does not make an
        // empty line after it.
        QTest::newRow("laatste zonder einde") << std::string("a\r\nb") << QStringList{"a", "b"};
        // Only CR LF counts as one line end; LF followed by CR is two, which gives the empty line
        // between c and d.
        QTest::newRow("losse CR en LF") << std::string("a\rb\nc\n\rd") << QStringList{"a", "b", "c", "", "d"};
        QTest::newRow("lege regels") << std::string("\r\n\r\n") << QStringList{"", ""};
        // A lone CR at the end also ends the last line.
        QTest::newRow("losse CR aan het eind") << std::string("a\nb\r") << QStringList{"a", "b"};
        QTest::newRow("losse CR na de laatste LF") << std::string("a\r\nb\rc\r") << QStringList{"a", "b", "c"};
    }
    void regelsGesplitst()
    {
        QFETCH(std::string, tekst);
        QFETCH(QStringList, regels);
        QStringList gelezen;
        for (std::string_view r : splitsRegels(tekst))
            gelezen << QString::fromLatin1(r.data(), qsizetype(r.size()));
        QCOMPARE(gelezen, regels);
    }
};

QTEST_GUILESS_MAIN(TstLeerschema)
#include "tst_leerschema.moc"
