// Reading and writing lesson files, loading them into the bank and the owner check.
#include "ansi.h"
#include "codec.h"
#include "errorhandler.h"
#include "errors.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "testsupport.h"
#include "vragenbank.h"
#include "woordenlijst.h"

#include <QDir>
#include <QtTest>

#include <array>
#include <random>

using kw::MessageBox;

namespace {

const std::string voorbeeld = kwtest::les({"leerling", "-algemeen-", "2", "Dieren", "2", "Leeg", "0",
                                           "hond", "dog", "Dieren", "3", "1", "01-12-2026", "",
                                           "-geluid-", "cat", "Dieren", "-2", "0", "", "/clips/DierenN2.wav"});

// Line n (from 1) of a lesson file without its line end; a UTF-8 file's mark is no part of line 1.
std::string regel(const std::string &bestand, int n)
{
    kw::RegelLezer lezer(bestand);
    std::string_view r;
    for (int i = 0; i < n; ++i)
        r = lezer.volgende();
    return std::string(r);
}

// The file with its line 2 (the password line) replaced.
std::string metRegel2(const std::string &bestand, const std::string &regel2)
{
    const size_t begin = bestand.find("\r\n") + 2, eind = bestand.find("\r\n", begin);
    return bestand.substr(0, begin) + regel2 + bestand.substr(eind);
}

// How the password line of a lesson with an owner begins: Argon2id 1.3 at libsodium's interactive
// costs (64 MiB, two passes, one lane).
const std::string hashKop = "$argon2id$v=19$m=65536,t=2,p=1$";

} // namespace

class TstLesbestand : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
    }

    // A change tells the owner of the bank it was made to, and no one else: a copy of the bank and a
    // bank read from a word list on the side tell nobody, and a lesson loaded into the bank leaves its
    // owner told about the changes after it.
    void wijzigingAanEigenaar()
    {
        int gemeld = 0;
        kwtest::bank().bijWijziging.f = [&gemeld] { ++gemeld; };
        const auto weg = qScopeGuard([] { kwtest::bank().bijWijziging.f = nullptr; });

        kw::LijstInstellingen in;
        in.bestandsCategorie = "lijst";
        in.vandaag = "01-01-2026";
        kw::TVragenbank lijst = kw::leesScheidingsLijst("kat\tcat\r\n", '\t', in);
        QVERIFY(lijst.gewijzigd());
        lijst.zetLaatst(1, 1, "02-01-2026");
        kw::TVragenbank kopie = kwtest::bank();
        kopie.markeerGewijzigd();
        QCOMPARE(gemeld, 0);
        QVERIFY(!kwtest::bank().gewijzigd());

        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "dieren.les", voorbeeld)));
        QVERIFY(!kwtest::bank().gewijzigd());
        const int naLaden = gemeld;
        kwtest::bank().zetLaatst(1, 1, "04-03-2026");
        QVERIFY(kwtest::bank().gewijzigd());
        QCOMPARE(gemeld, naLaden + 1);
        lijst.markeerGewijzigd();
        QCOMPARE(gemeld, naLaden + 1);
    }

    void ladenVultDeBank()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "dieren.les", voorbeeld)));
        const auto &b = kwtest::bank();
        QCOMPARE(b.AantCat(), 2);
        QCOMPARE(kwtest::namen(b), (std::vector<std::string>{"Dieren", "Leeg"}));
        QCOMPARE(kwtest::aantallen(b), (std::vector<int32_t>{2, 0}));
        QCOMPARE(kwtest::veld(b, 1, &kw::Opgave::Vraag), (std::vector<std::string>{"hond", "-geluid-"}));
        QCOMPARE(kwtest::vraag(b, 1, 2).Antwoord, std::string("cat"));
        QCOMPARE(kwtest::veld(b, 1, &kw::Opgave::Goed), (std::vector<int32_t>{3, -2}));
        QCOMPARE(kwtest::vraag(b, 1, 2).Wave, std::string("/clips/DierenN2.wav"));
        QCOMPARE(kwtest::veld(b, 1, &kw::Opgave::Gehad), (std::vector<bool>{false, false}));
        QVERIFY(kwtest::vragen(b, "Leeg").empty());
        QCOMPARE(b.WerkMap, kw::vanQt(QDir(map.path()).absolutePath()));
        QCOMPARE(b.Gebruiker.Naam, std::string("jan"));
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
    }

    // A number that names no category or question (a stale current category, a stale mistake entry)
    // finds nothing there.
    void nummerBuitenDeLesVindtNiets_data()
    {
        QTest::addColumn<qint64>("c");
        QTest::addColumn<qint64>("q");
        QTest::newRow("categorie 0") << qint64(0) << qint64(1);
        QTest::newRow("negatieve categorie") << qint64(-1) << qint64(1);
        QTest::newRow("categorie na de laatste") << qint64(3) << qint64(1);
        QTest::newRow("vraag 0") << qint64(1) << qint64(0);
        QTest::newRow("vraag na de laatste") << qint64(1) << qint64(3);
        QTest::newRow("vraag in een lege categorie") << qint64(2) << qint64(1);
        QTest::newRow("32-bit grens") << qint64(INT32_MAX) + 2 << qint64(INT32_MAX) + 2;
    }
    void nummerBuitenDeLesVindtNiets()
    {
        QFETCH(qint64, c);
        QFETCH(qint64, q);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "dieren.les", voorbeeld)));
        const auto &b = kwtest::bank();
        QVERIFY(!b.opgave(c, q));
        QVERIFY(!kwtest::bank().opgave(c, q));
        QVERIFY(!kwtest::bank().statistiek(c, q));
        QVERIFY(!b.isVraag(c, q));
        if (c != 1 && c != 2) {
            QVERIFY(!b.categorie(c));
            QCOMPARE(b.CatNaam(c), std::string());
            QCOMPARE(b.AantVragen(c), 0);
        }
        // Setting a date there changes nothing the file holds.
        const std::string voor = kw::lesTekst(b);
        kwtest::bank().zetLaatst(int32_t(c), int32_t(q), "01-01-2026");
        QCOMPARE(kw::lesTekst(b), voor);
    }

    void ladenEnBewarenGeeftHetzelfdeBestand()
    {
        QTemporaryDir map;
        kwtest::bank().Gebruiker = {"leerling", "-algemeen-"};
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", voorbeeld)));
        const QString uit = map.filePath("b.les");
        kw::Bewaren(kwtest::bank(), uit);
        QCOMPARE(kwtest::leesBestand(uit), voorbeeld);
    }

    void elkeByteBehalveRegeleindenBlijft()
    {
        std::string tekst;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                tekst += static_cast<char>(b);
        const std::string les =
            kwtest::les({"jan", "geheim", "1", tekst, "1", tekst, tekst, tekst, "0", "0", tekst, tekst});
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "alle.les", les)));
        // Every byte is the character Windows-1252 gives it (the undefined ones a control character).
        QCOMPARE(kw::naarQt(kwtest::bank().CatNaam(1)), kw::ansiNaarQt(tekst));
        QCOMPARE(kw::naarQt(kwtest::vraag(kwtest::bank(), 1, 1).Wave), kw::ansiNaarQt(tekst));
        QVERIFY(!kwtest::bank().Utf8);
        kw::Bewaren(kwtest::bank(), map.filePath("terug.les"));
        const std::string terug = kwtest::leesBestand(map.filePath("terug.les"));
        // The password line holds the hash of the password instead of the password.
        QVERIFY(kw::isWachtwoordHash(regel(terug, 2)));
        QCOMPARE(metRegel2(terug, "geheim"), les);
    }

    void regeleinden()
    {
        // CR LF, a lone LF and a lone CR all end a line; a missing last line end is fine.
        kw::RegelLezer l(std::string_view("a\r\nb\nc\rd\r\n\r\ne"));
        QCOMPARE(l.volgende(), std::string_view("a"));
        QCOMPARE(l.volgende(), std::string_view("b"));
        QCOMPARE(l.volgende(), std::string_view("c"));
        QCOMPARE(l.volgende(), std::string_view("d"));
        QCOMPARE(l.volgende(), std::string_view(""));
        QCOMPARE(l.volgende(), std::string_view("e"));
        QVERIFY(l.opEinde());
        QCOMPARE(l.volgende(), std::string_view(""));
    }

    // A letter above 0x7F anywhere in a line, before or after any multiple of eight bytes, and with the
    // line end anywhere after it: a Windows-1252 line is converted, a UTF-8 line checked.
    void hogeByteOpElkePlek()
    {
        for (size_t lengte = 1; lengte <= 20; ++lengte) {
            for (size_t plek = 0; plek < lengte; ++plek) {
                const std::string ansi = std::string(plek, 'a') + "\xE9" + std::string(lengte - plek - 1, 'b');
                const std::string utf8 = std::string(plek, 'a') + "\xC3\xA9" + std::string(lengte - plek - 1, 'b');
                const std::string kapot = std::string(plek, 'a') + "\xC3" + std::string(lengte - plek - 1, 'b');
                const std::string staart = "\r\nx1234567890\r\n";
                // The reader keeps a view of the bytes: each file is a string of its own.
                const std::string fa = ansi + staart, fu = "\xEF\xBB\xBF" + utf8 + staart,
                                  fk = "\xEF\xBB\xBFok\r\n" + kapot + staart;
                kw::RegelLezer a(fa);
                QCOMPARE(a.tekst(), utf8);
                QCOMPARE(a.tekst(), std::string("x1234567890"));
                kw::RegelLezer u(fu);
                QCOMPARE(u.tekst(), utf8);
                QCOMPARE(u.tekst(), std::string("x1234567890"));
                kw::RegelLezer k(fk);
                QCOMPARE(k.tekst(), std::string("ok"));
                try {
                    k.tekst();
                    QFAIL("a line that is not UTF-8 was read");
                } catch (const kw::EInOutError &e) {
                    QCOMPARE(e.tekst(), std::string("Ongeldig lesbestand: regel 2 is geen geldige UTF-8-tekst"));
                }
                // Plain ASCII of the same length is taken as it is, in both.
                const std::string ascii(lengte, 'c');
                const std::string fp = ascii + staart, fpu = "\xEF\xBB\xBF" + fp;
                QCOMPARE(kw::RegelLezer(fp).tekst(), ascii);
                QCOMPARE(kw::RegelLezer(fpu).tekst(), ascii);
            }
        }
    }

    // A lesson whose texts have every length from empty to well over a hundred bytes, with a letter
    // above 0x7F at a place that moves through them, and whose lines end with CR LF, LF, CR or each in
    // turn: every text and number is read back as written, also where a line end falls at any byte
    // of the reader's scan and where the file ends without a line end.
    void tekstenVanElkeLengte_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("einden");
        for (const bool utf8 : {false, true}) {
            const char *code = utf8 ? "UTF-8" : "Windows-1252";
            QTest::addRow("%s, CR LF", code) << utf8 << "\r\n";
            QTest::addRow("%s, LF", code) << utf8 << "\n";
            QTest::addRow("%s, CR", code) << utf8 << "\r";
            QTest::addRow("%s, door elkaar", code) << utf8 << "\r\n|\n|\r";
        }
    }
    void tekstenVanElkeLengte()
    {
        QFETCH(bool, utf8);
        QFETCH(QString, einden);
        const QStringList soorten = einden.split('|');
        // A high letter of the file and what it reads as: é, and € (three bytes in UTF-8).
        const std::string e = utf8 ? "\xC3\xA9" : "\xE9", euro = utf8 ? "\xE2\x82\xAC" : "\x80";
        constexpr int aantal = 300;
        std::string bestand = utf8 ? "\xEF\xBB\xBF" : "";
        std::string vorigEinde;
        size_t n = 0;
        const auto regel = [&](const std::string &tekst, bool laatste = false) {
            bestand += tekst;
            if (laatste)
                return;
            std::string einde = soorten[int(n++ % size_t(soorten.size()))].toStdString();
            // A lone CR, then an empty line ended by LF, would read as one CR LF.
            if (tekst.empty() && vorigEinde == "\r" && einde == "\n")
                einde = "\r";
            bestand += einde;
            vorigEinde = einde;
        };
        const auto tekstVan = [&](int q, int veld, std::string *gelezen) {
            const size_t lengte = size_t(q * 7 + veld * 13) % 151;
            std::string t, g;
            for (size_t i = 0; i < lengte; ++i) {
                const char letter = static_cast<char>('a' + (i + size_t(veld)) % 26);
                if (i == size_t(q) % (lengte + 1)) {
                    t += q % 3 == 0 ? euro : e;
                    g += q % 3 == 0 ? "\xE2\x82\xAC" : "\xC3\xA9";
                } else {
                    t += letter;
                    g += letter;
                }
            }
            *gelezen = g;
            return t;
        };
        regel("jan");
        regel("geheim");
        regel("1");
        regel("Woorden");
        regel(std::to_string(aantal));
        std::vector<std::array<std::string, 5>> verwacht(aantal);
        for (int q = 0; q < aantal; ++q) {
            regel(tekstVan(q, 0, &verwacht[size_t(q)][0]));
            regel(tekstVan(q, 1, &verwacht[size_t(q)][1]));
            regel(tekstVan(q, 2, &verwacht[size_t(q)][2]));
            regel(std::to_string(q));
            regel(std::to_string(q * 3 % 17));
            regel(tekstVan(q, 3, &verwacht[size_t(q)][3]));
            regel(tekstVan(q, 4, &verwacht[size_t(q)][4]), q == aantal - 1);
        }
        QTemporaryDir map;
        kw::TVragenbank bank;
        bank.Gebruiker = {"jan", "geheim"};
        QVERIFY(kw::laadLes(bank, kwtest::schrijfBestand(map, "lengtes.les", bestand)));
        QCOMPARE(bank.AantVragen(1), aantal);
        QCOMPARE(bank.Utf8, utf8);
        for (int q = 0; q < aantal; ++q) {
            const kw::Opgave &o = kwtest::vraag(bank, 1, q + 1);
            const auto &v = verwacht[size_t(q)];
            QCOMPARE(o.Vraag, v[0]);
            QCOMPARE(o.Antwoord, v[1]);
            QCOMPARE(o.HerkomstCat, v[2]);
            QCOMPARE(o.Goed, q);
            QCOMPARE(o.Fout, q * 3 % 17);
            QCOMPARE(o.Laatst, v[3]);
            QCOMPARE(o.Wave, v[4]);
        }
    }

    // A byte sequence that is not UTF-8 at any place of a long line of another script, or at its end:
    // the load is refused with the number of that line, also when a number that is no number comes
    // after it; a number that is no number before it is refused as such.
    void utf8FoutOpElkePlek_data()
    {
        QTest::addColumn<QByteArray>("fout");
        QTest::newRow("los vervolgbyte") << QByteArray("\x80");
        QTest::newRow("te lange vorm") << QByteArray("\xC1\xBF");
        QTest::newRow("surrogaat") << QByteArray("\xED\xA0\x80");
        QTest::newRow("afgebroken") << QByteArray("\xE2\x82");
        QTest::newRow("Windows-1252") << QByteArray("\xE9");
    }
    void utf8FoutOpElkePlek()
    {
        QFETCH(QByteArray, fout);
        const std::string ja = "\xD0\xB4\xD0\xB0";  // да
        for (size_t plek = 0; plek <= 70; ++plek) {
            std::string lang;
            for (size_t i = 0; i < plek; ++i)
                lang += i % 9 == 8 ? std::string(" ") : ja;
            const std::string kapot = lang + fout.toStdString() + ja + ja;
            const auto lees = [](const std::string &inhoud) -> std::string {
                kw::RegelLezer lezer(inhoud);
                lezer.volgende();
                lezer.volgende();
                kw::TVragenbank b;
                try {
                    kw::leesLesInhoud(lezer, b);
                } catch (const kw::Fout &e) {
                    return e.tekst();
                }
                return "gelezen";
            };
            // The faulty text is line 13 (the Vraag of question 2).
            const std::string bom = "\xEF\xBB\xBF";
            const std::string vraag1 = ja + "\r\n" + ja + "\r\nA\r\n0\r\n0\r\n\r\n\r\n";
            const std::string kop = bom + "jan\r\ngeheim\r\n1\r\nA\r\n2\r\n";
            QCOMPARE(lees(kop + vraag1 + kapot + "\r\nb\r\nA\r\n0\r\n0\r\n\r\n"),
                     std::string("Ongeldig lesbestand: regel 13 is geen geldige UTF-8-tekst"));
            QCOMPARE(lees(kop + vraag1 + kapot + "\r\nb\r\nA\r\nx\r\n0\r\n\r\n"),
                     std::string("Ongeldig lesbestand: regel 13 is geen geldige UTF-8-tekst"));
            QCOMPARE(lees(kop + ja + "\r\n" + ja + "\r\nA\r\nx\r\n0\r\n\r\n\r\n" + kapot + "\r\n"),
                     std::string("'x' is not a valid integer value"));
            // Without the faulty bytes the same file is read.
            QCOMPARE(lees(kop + vraag1 + lang + ja + "\r\nb\r\nA\r\n0\r\n0\r\n\r\n"), std::string("gelezen"));
        }
    }

    void eigenaar_data()
    {
        QTest::addColumn<QString>("naamRegel");
        QTest::addColumn<QString>("wwRegel");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("ww");
        QTest::addColumn<int>("uitkomst");
        const int ok = int(kw::Eigenaar::Toegestaan), ander = int(kw::Eigenaar::AnderePersoon),
                  fout = int(kw::Eigenaar::FoutWachtwoord);
        QTest::newRow("gelijk") << "jan" << "geheim" << "jan" << "geheim" << ok;
        QTest::newRow("hoofdletters a-z") << "JAN" << "GeHeim" << "jan" << "geheim" << ok;
        QTest::newRow("openbaar, andere naam") << "piet" << "-algemeen-" << "jan" << "geheim" << ok;
        QTest::newRow("openbaar in hoofdletters telt niet") << "piet" << "-ALGEMEEN-" << "jan" << "geheim" << ander;
        QTest::newRow("eigen wachtwoord -algemeen-") << "jan" << "-ALGEMEEN-" << "jan" << "-algemeen-" << ok;
        QTest::newRow("andere naam") << "piet" << "geheim" << "jan" << "geheim" << ander;
        QTest::newRow("fout wachtwoord") << "jan" << "anders" << "jan" << "geheim" << fout;
        QTest::newRow("accent moet exact") << QString::fromLatin1("Jos\xe9") << "w" << QString::fromLatin1("JOS\xc9")
                                           << "w" << ander;
        QTest::newRow("accent gelijk") << QString::fromLatin1("jos\xe9") << "w" << QString::fromLatin1("JOS\xe9") << "w"
                                       << ok;
        QTest::newRow("blank erachter") << "jan " << "geheim" << "jan" << "geheim" << ander;
        QTest::newRow("lege wachtwoordregel") << "jan" << "" << "jan" << "-algemeen-" << fout;
        QTest::newRow("lege naam") << "" << "geheim" << "" << "geheim" << ok;
        QTest::newRow("cyrillisch gelijk") << "Иван" << "пароль" << "Иван" << "пароль" << ok;
        QTest::newRow("cyrillische hoofdletters tellen") << "ИВАН" << "пароль" << "Иван" << "пароль" << ander;
        QTest::newRow("Turkse i telt") << "ipek" << "w" << "İpek" << "w" << ander;
        QTest::newRow("a-z ook naast ander schrift") << "JAN 狗" << "W" << "jan 狗" << "w" << ok;
    }

    // The owner lines straight from the file, before its bulk is read: a Windows-1252 file's bytes are
    // its characters, a UTF-8 file's mark is no part of the name.
    void eigenaarInBestand_data()
    {
        QTest::addColumn<QByteArray>("kop");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<int>("uitkomst");
        const int ok = int(kw::Eigenaar::Toegestaan), ander = int(kw::Eigenaar::AnderePersoon);
        QTest::newRow("Windows-1252") << QByteArray("JOS\xe9\r\nw\r\n") << QStringLiteral("jos\u00e9") << ok;
        QTest::newRow("Windows-1252, accent anders") << QByteArray("JOS\xc9\r\nw\r\n") << QStringLiteral("jos\u00e9")
                                                     << ander;
        QTest::newRow("UTF-8") << QByteArray("\xef\xbb\xbfJOS\xc3\xa9\r\nw\r\n") << QStringLiteral("jos\u00e9") << ok;
        QTest::newRow("UTF-8, Russisch") << QByteArray("\xef\xbb\xbf\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\nw")
                                         << QStringLiteral("Иван") << ok;
        QTest::newRow("UTF-8-bytes zonder markering") << QByteArray("JOS\xc3\xa9\r\nw\r\n") << QStringLiteral("jos\u00e9")
                                                       << ander;
        // Twelve bytes in the file, twenty-four in the bank: the line is compared whole.
        QTest::newRow("accenten, in UTF-8 twee keer zo lang") << QByteArray(12, '\xe9') + "\r\nw"
                                                             << QString(12, QChar(0xe9)) << ok;
    }
    void eigenaarInBestand()
    {
        QFETCH(QByteArray, kop);
        QFETCH(QString, naam);
        QFETCH(int, uitkomst);
        QTemporaryDir map;
        const QString pad = kwtest::schrijfBestand(map, "kop.les", kop.toStdString());
        const kw::TGebruiker g{kw::vanQt(naam), "w"};
        QCOMPARE(int(kw::eigenaarVanBestand(QFile::encodeName(pad).toStdString(), g)), uitkomst);
        // The whole file read gives the same answer.
        const std::string bytes = kop.toStdString();  // the reader keeps a view of them
        kw::RegelLezer lezer(bytes);
        QCOMPARE(int(kw::eigenaarControle(lezer, g)), uitkomst);
    }
    void eigenaar()
    {
        QFETCH(QString, naamRegel);
        QFETCH(QString, wwRegel);
        QFETCH(QString, naam);
        QFETCH(QString, ww);
        QFETCH(int, uitkomst);
        const kw::TGebruiker g{kw::vanQt(naam), kw::vanQt(ww)};
        QCOMPARE(int(kw::eigenaarControle(kw::vanQt(naamRegel), kw::vanQt(wwRegel), g)), uitkomst);
    }

    // A lesson saved with an owner holds a hash of the password, not the password, in no letter case:
    // typed with a..z in any case it opens the lesson; accented and other letters must be as typed.
    void eigenLesHoudtHetWachtwoordNiet_data()
    {
        QTest::addColumn<QString>("wachtwoord");  // when saving
        QTest::addColumn<QString>("naamLaden");
        QTest::addColumn<QString>("wachtwoordLaden");
        QTest::addColumn<QString>("melding");  // empty: it loads
        const QString fout = QStringLiteral("Het ingevoerde wachtwoord klopt niet");
        QTest::newRow("zelfde") << "GeHeim" << "jan" << "GeHeim" << "";
        QTest::newRow("hoofdletters a-z") << "GeHeim" << "JAN" << "gEhEIM" << "";
        QTest::newRow("ander wachtwoord") << "GeHeim" << "jan" << "GeHeim!" << fout;
        QTest::newRow("andere naam") << "GeHeim" << "piet" << "GeHeim"
                                     << "Deze opgaves zijn voor iemand anders gemaakt";
        QTest::newRow("accent niet gevouwen") << "Caf\u00e9" << "jan" << "CAF\u00c9" << fout;
        QTest::newRow("accent zoals getypt") << "Caf\u00e9" << "jan" << "cAF\u00e9" << "";
        QTest::newRow("Russisch niet gevouwen") << "\u043f\u0430\u0440\u043e\u043b\u044c" << "jan"
                                                << "\u041f\u0410\u0420\u041e\u041b\u042c" << fout;
        QTest::newRow("eigen wachtwoord -ALGEMEEN-") << "-ALGEMEEN-" << "jan" << "-algemeen-" << "";
    }
    void eigenLesHoudtHetWachtwoordNiet()
    {
        QFETCH(QString, wachtwoord);
        QFETCH(QString, naamLaden);
        QFETCH(QString, wachtwoordLaden);
        QFETCH(QString, melding);
        QTemporaryDir map;
        kwtest::bank().Gebruiker = {"jan", kw::vanQt(wachtwoord)};
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", voorbeeld)));
        const QString pad = map.filePath("eigen.les");
        kw::Bewaren(kwtest::bank(), pad);
        const std::string bestand = kwtest::leesBestand(pad);
        const std::string hash = regel(bestand, 2);
        QVERIFY2(hash.starts_with(hashKop), hash.c_str());
        QVERIFY(kw::isWachtwoordHash(hash));
        QCOMPARE(metRegel2(bestand, "-algemeen-"), "jan" + voorbeeld.substr(voorbeeld.find("\r\n")));
        // Neither as typed nor folded, in UTF-8 nor in Windows-1252.
        for (const QString &w : {wachtwoord, wachtwoord.toLower(), wachtwoord.toUpper()}) {
            QVERIFY(bestand.find(kw::vanQt(w)) == std::string::npos);
            if (kw::pastInAnsi(kw::vanQt(w)))
                QVERIFY(bestand.find(kw::naarAnsi(w)) == std::string::npos);
        }

        kwtest::bank() = kw::TVragenbank();
        kwtest::bank().Gebruiker = {kw::vanQt(naamLaden), kw::vanQt(wachtwoordLaden)};
        kwtest::bank().nieuweCategorie("Eigen");
        kw::bewaakt([&] { QCOMPARE(kw::laadLes(kwtest::bank(), pad), melding.isEmpty()); });
        if (melding.isEmpty()) {
            QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
            QCOMPARE(kwtest::namen(kwtest::bank()), (std::vector<std::string>{"Dieren", "Leeg"}));
            QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Vraag), (std::vector<std::string>{"hond", "-geluid-"}));
        } else {
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
            QCOMPARE(kwtest::namen(kwtest::bank()), (std::vector<std::string>{"Eigen"}));
        }
    }

    // A password line that begins as a hash is checked as a hash and only so: the hash typed as the
    // password opens nothing, nor does a line that only looks like one. A hash of higher costs than
    // the program's own is refused without being computed (it would take 4 GiB and hours). Any other
    // line is a password of a lesson saved before, also one that looks like another kind of hash.
    void hashRegel_data()
    {
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("opent");
        QTest::addColumn<bool>("hash");  // a hash as the program writes them, by its form
        const std::string &echt = echteHash();
        const QByteArray h = QByteArray::fromStdString(echt);
        const QString hTekst = QString::fromStdString(echt);
        const qsizetype zout = h.indexOf('$', qsizetype(hashKop.size()) - 1) + 1;  // the salt's first character
        QTest::newRow("hash, het wachtwoord") << h << "geheim" << true << true;
        QTest::newRow("hash, in hoofdletters") << h << "GEHEIM" << true << true;
        QTest::newRow("hash, ander wachtwoord") << h << "geheim2" << false << true;
        QTest::newRow("de hash als wachtwoord") << h << hTekst << false << true;
        QTest::newRow("de hash in hoofdletters als wachtwoord") << h << hTekst.toUpper() << false << true;
        QTest::newRow("alleen het begin") << QByteArray("$argon2id$") << "$argon2id$" << false << false;
        QTest::newRow("kop zonder zout") << QByteArray::fromStdString(hashKop) << QString::fromStdString(hashKop)
                                         << false << false;
        QTest::newRow("zonder hashdeel") << h.left(h.lastIndexOf('$') + 1) << "geheim" << false << false;
        QTest::newRow("hash een teken langer") << h + "A" << "geheim" << false << true;
        QTest::newRow("met staart") << h + "!" << "geheim" << false << false;
        QTest::newRow("met blank erachter") << h + " " << "geheim" << false << false;
        QTest::newRow("met nul-byte en staart") << h + QByteArray("\0x", 2) << "geheim" << false << false;
        QTest::newRow("ongeldig teken in het zout") << QByteArray(h).replace(zout, 1, "!") << "geheim" << false << false;
        QTest::newRow("te lang") << h + QByteArray(200, 'A') << "geheim" << false << false;
        QTest::newRow("veel hogere kosten") << QByteArray(h).replace("m=65536,t=2", "m=4194304,t=4000") << "geheim"
                                            << false << false;
        QTest::newRow("meer banen") << QByteArray(h).replace(",p=1$", ",p=4$") << "geheim" << false << false;
        const QByteArray argon2i("$argon2i$v=19$m=4096,t=3,p=1$c2FsdHNhbHQ$aGFzaGhhc2g");
        QTest::newRow("ander soort hash: een oud wachtwoord") << argon2i << QString::fromLatin1(argon2i.toUpper()) << true << false;
    }
    void hashRegel()
    {
        QFETCH(QByteArray, regel);
        QFETCH(QString, getypt);
        QFETCH(bool, opent);
        QFETCH(bool, hash);
        const std::string r = regel.toStdString();
        QCOMPARE(kw::wachtwoordKlopt(r, kw::vanQt(getypt)), opent);
        QCOMPARE(kw::isWachtwoordHash(r), hash);
        // The same through "Laden" of a file with that line, after the name.
        QTemporaryDir map;
        const QString pad = kwtest::schrijfBestand(map, "les.les", kwtest::les({"jan", r, "1", "A", "0"}));
        kwtest::bank().Gebruiker = {"jan", kw::vanQt(getypt)};
        kw::bewaakt([&] { QCOMPARE(kw::laadLes(kwtest::bank(), pad), opent); });
        QCOMPARE(kwtest::Wachtrij::teksten(), opent ? QStringList() : QStringList{"Het ingevoerde wachtwoord klopt niet"});
    }

    // A lesson saved before holds the password itself: it opens as it always did (the cases of
    // eigenaar_data), and saved again it holds the hash instead.
    void oudeLesKrijgtEenHash()
    {
        const std::string oud =
            kwtest::les({"JAN", "GeHeim", "1", "A", "1", "hond", "dog", "A", "1", "2", "01-02-2024", ""});
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "oud.les", oud)));
        const QString pad = map.filePath("nieuw.les");
        kw::Bewaren(kwtest::bank(), pad);
        const std::string nieuw = kwtest::leesBestand(pad);
        QVERIFY(kw::isWachtwoordHash(regel(nieuw, 2)));
        QCOMPARE(metRegel2(nieuw, "GeHeim"), "jan" + oud.substr(3));
        QVERIFY(nieuw.find("eheim") == std::string::npos);
        QVERIFY(kw::laadLes(kwtest::bank(), pad));
        kwtest::bank().Gebruiker.Wachtwoord = "geheimpje";
        QVERIFY(!kw::laadLes(kwtest::bank(), pad));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Het ingevoerde wachtwoord klopt niet"});
    }

    // The hash is made once per identity: a lesson saved again (a crash-recovery copy is, every
    // minute) and a copy of the bank get the same line; a password changed since gets a hash of its own.
    void eenHashPerIdentiteit()
    {
        auto &b = kwtest::bank();
        b.nieuweCategorie("A");
        const std::string eerste = kw::lesTekst(b);
        QCOMPARE(kw::lesTekst(b), eerste);
        const kw::TVragenbank kopie = b;
        QCOMPARE(kw::lesTekst(kopie), eerste);
        b.Gebruiker.Wachtwoord = "Anders";
        const std::string ander = regel(kw::lesTekst(b), 2);
        QVERIFY(ander != regel(eerste, 2));
        QVERIFY(kw::wachtwoordKlopt(ander, "anders"));
        QVERIFY(!kw::wachtwoordKlopt(ander, "geheim"));
        QVERIFY(kw::wachtwoordKlopt(regel(eerste, 2), "geheim"));
        // Two identities with the same password: each its own salt.
        const kw::TGebruiker een{"jan", "geheim"}, twee{"jan", "geheim"};
        QVERIFY(kw::wachtwoordRegel(een) != kw::wachtwoordRegel(twee));
        QCOMPARE(kw::wachtwoordRegel(kw::TGebruiker{"jan", "-algemeen-"}), kw::algemeenWachtwoord);
    }

    void mislukteLaadactieLaatDeBankStaan_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding");
        const auto les = [](std::initializer_list<std::string> r) { return QByteArray::fromStdString(kwtest::les(r)); };
        QTest::newRow("andere eigenaar") << les({"piet", "geheim", "0"}) << "Deze opgaves zijn voor iemand anders gemaakt";
        QTest::newRow("fout wachtwoord") << les({"JAN", "fout", "0"}) << "Het ingevoerde wachtwoord klopt niet";
        QTest::newRow("leeg bestand") << QByteArray() << "Deze opgaves zijn voor iemand anders gemaakt";
        QTest::newRow("een regel") << QByteArray("jan") << "Het ingevoerde wachtwoord klopt niet";
        QTest::newRow("geen getal") << les({"jan", "geheim", "twee"}) << "'twee' is not a valid integer value.";
        QTest::newRow("lege telregel") << les({"jan", "geheim", ""}) << "'' is not a valid integer value.";
        QTest::newRow("blank na getal") << les({"jan", "geheim", "1 "}) << "'1 ' is not a valid integer value.";
        QTest::newRow("te kort") << les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren"})
                                 << "'' is not a valid integer value.";
        QTest::newRow("negatief aantal") << les({"jan", "geheim", "-1"})
                                         << "Ongeldig lesbestand: het aantal -1 is negatief.";
        QTest::newRow("negatief vragen") << les({"jan", "geheim", "1", "Dieren", "-5"})
                                         << "Ongeldig lesbestand: het aantal -5 is negatief.";
        QTest::newRow("reusachtig aantal") << les({"jan", "geheim", "2147483647"}) << "'' is not a valid integer value.";
        QTest::newRow("reusachtig vragen") << les({"jan", "geheim", "1", "Dieren", "2147483647"})
                                           << "'' is not a valid integer value.";
        QTest::newRow("buiten bereik") << les({"jan", "geheim", "4294967296"})
                                       << "'4294967296' is not a valid integer value.";
        QTest::newRow("rommel") << QByteArray("jan\r\ngeheim\r\n\x01\x02\xff\x00garbage", 24)
                                << QString::fromLatin1("'\x01\x02\xff") + QChar(0) + "garbage' is not a valid integer value.";
        // A file with the UTF-8 mark must be UTF-8 throughout; the message names the line.
        const QByteArray bom("\xef\xbb\xbf");
        QTest::newRow("UTF-8 met Windows-1252 in een vraag")
            << bom + les({"jan", "geheim", "1", "Dieren", "1", "hond", "caf\xe9", "Dieren", "0", "0", "", ""})
            << "Ongeldig lesbestand: regel 7 is geen geldige UTF-8-tekst.";
        QTest::newRow("UTF-8 kapot in een vraag, daarna geen getal")
            << bom + les({"jan", "geheim", "1", "Dieren", "1", "hond", "caf\xe9", "Dieren", "x", "0", "", ""})
            << "Ongeldig lesbestand: regel 7 is geen geldige UTF-8-tekst.";
        QTest::newRow("UTF-8, eerst geen getal, daarna kapot")
            << bom + les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "x", "0", "caf\xe9", ""})
            << "'x' is not a valid integer value.";
        QTest::newRow("UTF-8 kapot in een getal")
            << bom + les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "\xe9", "0", "", ""})
            << "Ongeldig lesbestand: regel 9 is geen geldige UTF-8-tekst.";
        QTest::newRow("UTF-8 kapot in de naam, openbare les")
            << bom + les({"jan\xc3", "-algemeen-", "0"}) << "Ongeldig lesbestand: regel 1 is geen geldige UTF-8-tekst.";
        QTest::newRow("UTF-8, regels met losse CR en LF")
            << bom + QByteArray("jan\rgeheim\n1\r\nA\n1\r\n\xed\xa0\x80\r\n")
            << "Ongeldig lesbestand: regel 6 is geen geldige UTF-8-tekst.";
        QTest::newRow("UTF-8 afgebroken in de laatste regel")
            << bom + les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "0", "0", ""}) +
                   QByteArray("/geluid/\xe7\x8b")
            << "Ongeldig lesbestand: regel 12 is geen geldige UTF-8-tekst.";
        QTest::newRow("UTF-8, andere eigenaar in ander schrift")
            << bom + les({"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", "geheim", "0"}) << "Deze opgaves zijn voor iemand anders gemaakt";
    }
    void mislukteLaadactieLaatDeBankStaan()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "goed.les", kwtest::les({"jan", "geheim", "1", "A", "0"}))));
        const std::string voor = kw::lesTekst(kwtest::bank());
        const std::string werkMap = kwtest::bank().WerkMap;
        QDir(map.path()).mkdir("elders");
        const QString pad = kwtest::schrijfBestand(map, "elders/slecht.les", inhoud.toStdString());
        kw::bewaakt([&] { QVERIFY(!kw::laadLes(kwtest::bank(), pad)); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
        QCOMPARE(kw::lesTekst(kwtest::bank()), voor);
        QCOMPARE(kwtest::bank().WerkMap, werkMap);
    }

    void bestandsfouten()
    {
        QTemporaryDir map;
        kw::bewaakt([&] { kw::laadLes(kwtest::bank(), map.filePath("bestaat-niet.les")); });
        kw::bewaakt([&] { kw::laadLes(kwtest::bank(), map.path()); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList({"File not found.", "File access denied."}));
    }

    void bewarenSchrijftDeHuidigeGebruiker()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", voorbeeld)));
        kwtest::bank().Gebruiker = {"Marie", "-algemeen-"};
        kw::Bewaren(kwtest::bank(), map.filePath("uit.les"));
        const std::string uit = kwtest::leesBestand(map.filePath("uit.les"));
        QVERIFY(uit.starts_with("Marie\r\n-algemeen-\r\n2\r\n"));
        QCOMPARE(uit.substr(uit.find("2\r\nDieren")), voorbeeld.substr(voorbeeld.find("2\r\nDieren")));
    }

    void tekstMetRegeleindeWordtGeweigerd()
    {
        QTemporaryDir map;
        const QString pad = kwtest::schrijfBestand(map, "oud.les", "oude inhoud");
        kwtest::bank().nieuweCategorie("A\nB");
        kw::bewaakt([&] { kw::Bewaren(kwtest::bank(), pad); });
        QCOMPARE(kwtest::Wachtrij::berichten().size(), 1);
        QCOMPARE(kwtest::leesBestand(pad), std::string("oude inhoud"));
        QCOMPARE(QDir(map.path()).entryList(QDir::Files), QStringList{"oud.les"});
    }

    void bewarenInOnbestaandeMap()
    {
        QTemporaryDir map;
        kw::bewaakt([&] { kw::Bewaren(kwtest::bank(), map.filePath("nergens/uit.les")); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Path not found."});
    }

    // A line break that reached the bank some other way is still refused by the writer, before the
    // file is touched, with a message that says where it is.
    void regeleindeInDeBankWordtGeweigerd_data()
    {
        QTest::addColumn<int>("veld");
        QTest::addColumn<QString>("melding");
        const QString slot = QStringLiteral(" bevat een regeleinde en kan niet in een lesbestand worden bewaard.");
        QTest::newRow("naam") << 0 << "De naam van de gebruiker" + slot;
        QTest::newRow("categorienaam") << 1 << "De naam van categorie 2 \"Vo  gels\"" + slot;
        QTest::newRow("vraag") << 2 << "De tekst van vraag 2 \"mus \" van categorie 2 \"Vogels\"" + slot;
        QTest::newRow("antwoord") << 3 << "Het antwoord op vraag 2 \"mus\" van categorie 2 \"Vogels\"" + slot;
        QTest::newRow("geluidsbestand") << 4 << "Het geluidsbestand van vraag 2 \"mus\" van categorie 2 \"Vogels\"" + slot;
    }
    void regeleindeInDeBankWordtGeweigerd()
    {
        QFETCH(int, veld);
        QFETCH(QString, melding);
        QTemporaryDir map;
        const std::string les = kwtest::les({"jan", "geheim", "2", "Dieren", "1", "Vogels", "2",
                                             "hond", "dog", "Dieren", "0", "0", "", "",
                                             "merel", "blackbird", "Vogels", "0", "0", "", "",
                                             "mus", "sparrow", "Vogels", "0", "0", "", ""});
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "les.les", les)));
        auto &b = kwtest::bank();
        switch (veld) {
        case 0: b.Gebruiker.Naam = "jan\n"; break;
        case 1: b.categorie(2)->Naam = "Vo\r\ngels"; break;
        case 2: kwtest::vraag(b, 2, 2).Vraag = "mus\r"; break;
        case 3: kwtest::vraag(b, 2, 2).Antwoord = "spar\nrow"; break;
        case 4: kwtest::vraag(b, 2, 2).Wave = "/clips/mus.wav\n"; break;
        }
        kw::bewaakt([&] { kw::Bewaren(kwtest::bank(), map.filePath("les.les")); });
        kw::bewaakt([&] { kw::Bewaren(kwtest::bank(), map.filePath("nieuw.les")); });
        QCOMPARE(kwtest::Wachtrij::teksten(), (QStringList{melding, melding}));
        QCOMPARE(kwtest::leesBestand(map.filePath("les.les")), les);
        QVERIFY(!QFile::exists(map.filePath("nieuw.les")));
    }

    // A lesson in many scripts, as a UTF-8 file: read into the bank as it stands and written back
    // byte for byte, also the texts that would fit Windows-1252.
    void utf8LesHeenEnTerug()
    {
        const std::string les = "\xEF\xBB\xBF" + kwtest::les({"Иван", "пароль", "3", "Животные", "2", "Ζώα", "1",
                                                                "Dieren", "1",
                                                                "собака", "hond", "Животные", "3", "1", "01-12-2026", "",
                                                                "-geluid-", "кошка", "Животные", "0", "0", "",
                                                                "/home/иван/звуки/ЖивотныеN2.wav",
                                                                "σκύλος", "pies \u0105", "Ζώα", "0", "2", "", "",
                                                                "cafe\u0301", "\u72d7 \u0643\u0644\u0628", "Dieren", "0", "0", "",
                                                                ""});
        QTemporaryDir map;
        kwtest::bank().Gebruiker = {"Иван", "пароль"};
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "dieren.les", les)));
        QVERIFY(kwtest::bank().Utf8);
        QCOMPARE(kwtest::namen(kwtest::bank()), (std::vector<std::string>{"Животные", "Ζώα", "Dieren"}));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Vraag), (std::vector<std::string>{"собака", "-geluid-"}));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Wave, std::string("/home/иван/звуки/ЖивотныеN2.wav"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 1).Antwoord, std::string("pies \u0105"));
        // Stored as read: the decomposed accent stays decomposed.
        QCOMPARE(kwtest::vraag(kwtest::bank(), 3, 1).Vraag, std::string("cafe\u0301"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 1).Fout, 2);
        kw::Bewaren(kwtest::bank(), map.filePath("terug.les"));
        const std::string terug = kwtest::leesBestand(map.filePath("terug.les"));
        QVERIFY(kw::isWachtwoordHash(regel(terug, 2)));
        QCOMPARE(metRegel2(terug, "пароль"), les);

        // As in every lesson file, what follows the last question is not read. Saved by the same
        // identity, the lesson holds the same hash.
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "meer.les", les + "\xff\xfe\r\nrommel")));
        kw::Bewaren(kwtest::bank(), map.filePath("meer-terug.les"));
        QCOMPARE(kwtest::leesBestand(map.filePath("meer-terug.les")), terug);

        // A UTF-8 lesson stays UTF-8 when everything in it would fit Windows-1252.
        const std::string ascii = "\xEF\xBB\xBF" + kwtest::les({"jan", "geheim", "1", "A", "0"});
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "ascii.les", ascii)));
        kw::Bewaren(kwtest::bank(), map.filePath("ascii-terug.les"));
        const std::string asciiTerug = kwtest::leesBestand(map.filePath("ascii-terug.les"));
        QVERIFY(kw::isWachtwoordHash(regel(asciiTerug, 2)));
        QCOMPARE(metRegel2(asciiTerug, "geheim"), ascii);
    }

    // A lesson made in the program is written in Windows-1252 as long as every text fits it (so an
    // older program reads it), and as UTF-8 with the mark as soon as one does not.
    void welkeCodering_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("wachtwoord");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("Nederlands") << "jan" << "geheim" << "hond" << false;
        QTest::newRow("Frans met euro") << "jan" << "geheim" << "caf\u00e9 \u20ac \u0153uf" << false;
        QTest::newRow("Pools") << "jan" << "geheim" << "\u0142\u00f3d\u017a" << true;
        QTest::newRow("Turks") << "jan" << "geheim" << "k\u00f6pek \u011f" << true;
        QTest::newRow("ontleed accent") << "jan" << "geheim" << "cafe\u0301" << true;
        // The password itself is not in the file: only its hash, which is ASCII.
        QTest::newRow("Chinees wachtwoord") << "jan" << "\u5bc6\u7801" << "hond" << false;
        QTest::newRow("openbaar") << "jan" << "-algemeen-" << "caf\u00e9" << false;
        QTest::newRow("Griekse naam") << "\u0393\u03b9\u03ac\u03bd\u03bd\u03b7\u03c2" << "w" << "hond" << true;
        // In Windows-1252 this name would begin with the bytes of the mark and be read back as UTF-8.
        QTest::newRow("naam die met de markering zou beginnen") << "\u00ef\u00bb\u00bfjan" << "w" << "hond" << true;
        QTest::newRow("markering middenin") << "jan\u00ef\u00bb\u00bf" << "w" << "hond" << false;
    }
    void welkeCodering()
    {
        QFETCH(QString, naam);
        QFETCH(QString, wachtwoord);
        QFETCH(QString, tekst);
        QFETCH(bool, utf8);
        auto &b = kwtest::bank();
        b.Gebruiker = {kw::vanQt(naam), kw::vanQt(wachtwoord)};
        const int32_t c = b.nieuweCategorie("Woorden");
        kwtest::zetAantal(b, c, 1);
        kwtest::vraag(b, c, 1).Vraag = kw::vanQt(tekst);
        kwtest::vraag(b, c, 1).Antwoord = "a";
        kwtest::vraag(b, c, 1).HerkomstCat = "Woorden";
        QTemporaryDir map;
        const QString pad = map.filePath("les.les");
        kw::Bewaren(kwtest::bank(), pad);
        const std::string bestand = kwtest::leesBestand(pad);
        const std::string wachtwoordRegel = regel(bestand, 2);
        if (wachtwoord == kw::algemeenWachtwoord.c_str())
            QCOMPARE(wachtwoordRegel, kw::algemeenWachtwoord);
        else
            QVERIFY(wachtwoordRegel.starts_with(hashKop) && kw::wachtwoordKlopt(wachtwoordRegel, kw::vanQt(wachtwoord)));
        const std::vector<std::string> regels = {naam.toStdString(), wachtwoordRegel, "1", "Woorden", "1",
                                                 tekst.toStdString(), "a", "Woorden", "0", "0", "", ""};
        if (utf8) {
            std::string verwacht = "\xEF\xBB\xBF";
            for (const std::string &r : regels)
                verwacht += r + "\r\n";
            QCOMPARE(bestand, verwacht);
        } else {
            std::string verwacht;
            for (const std::string &r : regels)
                verwacht += kw::naarAnsi(QString::fromStdString(r)) + "\r\n";
            QCOMPARE(bestand, verwacht);
        }
        // Loaded again by its owner: the same texts, and saved again the same bytes.
        const kw::TVragenbank voor = b;
        QVERIFY(kw::laadLes(kwtest::bank(), pad));
        QCOMPARE(kwtest::namen(b), kwtest::namen(voor));
        QCOMPARE(kwtest::veld(b, 1, &kw::Opgave::Vraag), kwtest::veld(voor, 1, &kw::Opgave::Vraag));
        QCOMPARE(b.Utf8, utf8);
        kw::Bewaren(kwtest::bank(), map.filePath("nog-eens.les"));
        QCOMPARE(kwtest::leesBestand(map.filePath("nog-eens.les")), bestand);
    }

    // For any bank the program can hold, saved and read back: the same bank; saved once more, the
    // same bytes.
    void elkeBankHeenEnTerug()
    {
        std::mt19937 toeval(20261221);
        for (int ronde = 0; ronde < 400; ++ronde) {
            kw::TVragenbank b = willekeurigeBank(toeval);
            // A password of any script in a few rounds (each save of one makes a hash, at 64 MiB);
            // the other lessons are open to everyone.
            if (ronde >= 4)
                b.Gebruiker.Wachtwoord = kw::algemeenWachtwoord;
            const std::string tekst = kw::lesTekst(b);
            kw::RegelLezer lezer(tekst);
            QCOMPARE(lezer.utf8(), kw::lesInUtf8(b));
            kw::TVragenbank terug;
            terug.Gebruiker.Naam = lezer.tekst();
            const std::string wachtwoordRegel = lezer.tekst();
            kw::leesLesInhoud(lezer, terug);
            QVERIFY(lezer.opEinde());
            QCOMPARE(terug.Gebruiker.Naam, b.Gebruiker.Naam);
            if (ronde >= 4)
                QCOMPARE(wachtwoordRegel, kw::algemeenWachtwoord);
            else
                QVERIFY(kw::wachtwoordKlopt(wachtwoordRegel, b.Gebruiker.Wachtwoord));
            terug.Gebruiker = b.Gebruiker;  // the same identity, its hash included
            QCOMPARE(kwtest::namen(terug), kwtest::namen(b));
            QCOMPARE(kwtest::aantallen(terug), kwtest::aantallen(b));
            for (int32_t c = 1; c <= b.AantCat(); ++c) {
                for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
                    QCOMPARE(kwtest::vraag(terug, c, q).Vraag, kwtest::vraag(b, c, q).Vraag);
                    QCOMPARE(kwtest::vraag(terug, c, q).Antwoord, kwtest::vraag(b, c, q).Antwoord);
                    QCOMPARE(kwtest::vraag(terug, c, q).HerkomstCat, kwtest::vraag(b, c, q).HerkomstCat);
                    QCOMPARE(kwtest::vraag(terug, c, q).Goed, kwtest::vraag(b, c, q).Goed);
                    QCOMPARE(kwtest::vraag(terug, c, q).Fout, kwtest::vraag(b, c, q).Fout);
                    QCOMPARE(kwtest::vraag(terug, c, q).Laatst, kwtest::vraag(b, c, q).Laatst);
                    QCOMPARE(kwtest::vraag(terug, c, q).Wave, kwtest::vraag(b, c, q).Wave);
                }
            }
            QCOMPARE(kw::lesTekst(terug), tekst);
        }
    }

    // Any lesson file in Windows-1252 as the program writes them (CR LF, whole numbers as written)
    // that loads is saved back byte for byte: whatever its bytes, it stays Windows-1252.
    void elkAnsiBestandHeenEnTerug()
    {
        std::mt19937 toeval(1252);
        std::uniform_int_distribution<int> byte(0, 255), lengte(0, 12), aantal(0, 3);
        auto tekst = [&] {
            std::string t;
            for (int i = lengte(toeval); i > 0; --i) {
                const char ch = static_cast<char>(byte(toeval));
                if (ch != '\r' && ch != '\n')
                    t += ch;
            }
            return t;
        };
        for (int ronde = 0; ronde < 400; ++ronde) {
            std::string naam = tekst();
            if (naam.starts_with("\xEF\xBB\xBF"))
                naam[0] = 'x';  // that file would be UTF-8
            // Open to everyone: a password line that is not "-algemeen-" is written as a hash.
            std::string bestand = naam + "\r\n-algemeen-\r\n";
            const int cats = aantal(toeval);
            std::vector<int> vragen;
            bestand += std::to_string(cats) + "\r\n";
            for (int c = 0; c < cats; ++c) {
                vragen.push_back(aantal(toeval));
                bestand += tekst() + "\r\n" + std::to_string(vragen.back()) + "\r\n";
            }
            for (int n : vragen)
                for (int q = 0; q < n; ++q)
                    bestand += tekst() + "\r\n" + tekst() + "\r\n" + tekst() + "\r\n" +
                               std::to_string(static_cast<int32_t>(toeval())) + "\r\n" +
                               std::to_string(byte(toeval) - 128) + "\r\n" + tekst() + "\r\n" + tekst() + "\r\n";
            kw::RegelLezer lezer(bestand);
            QVERIFY(!lezer.utf8());
            kw::TVragenbank b;
            b.Gebruiker.Naam = lezer.tekst();
            b.Gebruiker.Wachtwoord = lezer.tekst();
            kw::leesLesInhoud(lezer, b);
            QVERIFY(kw::isUtf8(b.Gebruiker.Naam));
            QCOMPARE(kw::lesTekst(b), bestand);
        }
    }

private:
    // A hash of "GeHeim" as a save writes it, made once for the tests that need one.
    static const std::string &echteHash()
    {
        static const std::string hash = kw::maakWachtwoordHash("GeHeim");
        return hash;
    }
    // A text of any script: Latin, Windows-1252's own characters, Cyrillic, Greek, Chinese, Arabic,
    // Hebrew, combining accents, characters beyond the basic plane, the byte-order mark's character,
    // and control characters other than the line ends.
    static std::string willekeurigeTekst(std::mt19937 &toeval)
    {
        static const std::vector<char32_t> tekens = {
            U'a', U'Z', U' ', U'-', U'\t', 0, 0x7F, 0x81, 0x85, 0x9D, 0xA0, 0xE9, 0xEF, 0xBB, 0xBF, 0xFF, 0x20AC,
            0x0153, 0x2122, 0x0105, 0x011F, 0x0131, 0x0130, 0x0436, 0x03C3, 0x72D7, 0x0643, 0x05D0, 0x0301, 0x0308,
            0xFEFF, 0xFFFD, 0x1F415, 0x20000, 0x10FFFF};
        std::uniform_int_distribution<size_t> kies(0, tekens.size() - 1);
        std::uniform_int_distribution<int> lengte(0, 8);
        QString t;
        for (int i = lengte(toeval); i > 0; --i) {
            const char32_t c = tekens[kies(toeval)];
            t += QString::fromUcs4(&c, 1);
        }
        return kw::vanQt(t);
    }
    static kw::TVragenbank willekeurigeBank(std::mt19937 &toeval)
    {
        std::uniform_int_distribution<int> aantal(0, 4), munt(0, 3);
        kw::TVragenbank b;
        b.Utf8 = munt(toeval) == 0;
        // Now and then a lesson all in Windows-1252, and a name that begins like the mark.
        const bool ansi = munt(toeval) == 0;
        auto tekst = [&] {
            std::string t = willekeurigeTekst(toeval);
            return ansi && !kw::pastInAnsi(t) ? std::string("ansi") : t;
        };
        b.Gebruiker = {(munt(toeval) == 0 ? std::string("\xC3\xAF\xC2\xBB\xC2\xBF") : std::string()) + tekst(),
                       tekst()};
        const int cats = aantal(toeval);
        for (int k = 0; k < cats; ++k) {
            const int32_t c = b.nieuweCategorie(tekst());
            kwtest::zetAantal(b, c, aantal(toeval));
            for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
                kwtest::vraag(b, c, q).Vraag = tekst();
                kwtest::vraag(b, c, q).Antwoord = tekst();
                kwtest::vraag(b, c, q).HerkomstCat = tekst();
                kwtest::vraag(b, c, q).Goed = static_cast<int32_t>(toeval());
                kwtest::vraag(b, c, q).Fout = -static_cast<int32_t>(toeval() % 100);
                kwtest::vraag(b, c, q).Laatst = tekst();
                kwtest::vraag(b, c, q).Wave = tekst();
            }
        }
        // A category made in the editor that has no question yet is written like one of 0 questions.
        if (munt(toeval) == 0)
            b.nieuweCategorie(tekst());
        return b;
    }
};

QTEST_MAIN(TstLesbestand)
#include "tst_lesbestand.moc"
