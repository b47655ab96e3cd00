// Reading and writing lesson files, loading them into the bank and the owner check.
#include "codec.h"
#include "errorhandler.h"
#include "errors.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "testsupport.h"
#include "vragenbank.h"

#include <QDir>
#include <QtTest>

using kw::MessageBox;
using kw::Vragenbank;

namespace {

const std::string voorbeeld = kwtest::les({"leerling", "-algemeen-", "2", "Dieren", "2", "Leeg", "0",
                                           "hond", "dog", "Dieren", "3", "1", "01-12-2026", "",
                                           "-geluid-", "cat", "Dieren", "-2", "0", "", "/clips/DierenN2.wav"});

} // namespace

class TstLesbestand : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        kwtest::begin();
        Vragenbank.Gebruiker = {"jan", "geheim"};
    }

    void ladenVultDeBank()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "dieren.les", voorbeeld)));
        const auto &b = Vragenbank;
        QCOMPARE(b.AantCat, 2);
        QCOMPARE(b.CatNaam, (std::vector<std::string>{"", "Dieren", "Leeg"}));
        QCOMPARE(b.AantVragen, (std::vector<int32_t>{0, 2, 0}));
        QCOMPARE(b.Vraag[1], (std::vector<std::string>{"", "hond", "-geluid-"}));
        QCOMPARE(b.Antwoord[1][2], std::string("cat"));
        QCOMPARE(b.Goed[1], (std::vector<int32_t>{0, 3, -2}));
        QCOMPARE(b.Wave[1][2], std::string("/clips/DierenN2.wav"));
        QCOMPARE(b.Gehad[1], (std::vector<uint8_t>{0, 0, 0}));
        // A category of 0 questions has no rows at all: read, they are empty.
        QCOMPARE(b.Vraag[2].size(), size_t(0));
        QCOMPARE(b.Gehad[2].size(), size_t(0));
        QCOMPARE(b.WerkMap, kw::naarAnsi(QDir(map.path()).absolutePath()));
        QCOMPARE(b.Gebruiker.Naam, std::string("jan"));
        QVERIFY(MessageBox::getoond().isEmpty());
    }

    void ladenEnBewarenGeeftHetzelfdeBestand()
    {
        QTemporaryDir map;
        Vragenbank.Gebruiker = {"leerling", "-algemeen-"};
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "a.les", voorbeeld)));
        const QString uit = map.filePath("b.les");
        kw::Bewaren(uit);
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
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "alle.les", les)));
        QCOMPARE(Vragenbank.CatNaam[1], tekst);
        QCOMPARE(Vragenbank.Wave[1][1], tekst);
        kw::Bewaren(map.filePath("terug.les"));
        QCOMPARE(kwtest::leesBestand(map.filePath("terug.les")), les);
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
    }
    void eigenaar()
    {
        QFETCH(QString, naamRegel);
        QFETCH(QString, wwRegel);
        QFETCH(QString, naam);
        QFETCH(QString, ww);
        QFETCH(int, uitkomst);
        const kw::TGebruiker g{naam.toLatin1().toStdString(), ww.toLatin1().toStdString()};
        QCOMPARE(int(kw::eigenaarControle(naamRegel.toLatin1().toStdString(), wwRegel.toLatin1().toStdString(), g)),
                 uitkomst);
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
    }
    void mislukteLaadactieLaatDeBankStaan()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "goed.les", kwtest::les({"jan", "geheim", "1", "A", "0"}))));
        const std::string voor = kw::lesTekst(Vragenbank);
        const std::string werkMap = Vragenbank.WerkMap;
        QDir(map.path()).mkdir("elders");
        const QString pad = kwtest::schrijfBestand(map, "elders/slecht.les", inhoud.toStdString());
        kw::bewaakt([&] { QVERIFY(!kw::laadLes(pad)); });
        QCOMPARE(MessageBox::teksten(), QStringList{melding});
        QCOMPARE(kw::lesTekst(Vragenbank), voor);
        QCOMPARE(Vragenbank.WerkMap, werkMap);
    }

    void bestandsfouten()
    {
        QTemporaryDir map;
        kw::bewaakt([&] { kw::laadLes(map.filePath("bestaat-niet.les")); });
        kw::bewaakt([&] { kw::laadLes(map.path()); });
        QCOMPARE(MessageBox::teksten(), QStringList({"File not found.", "File access denied."}));
    }

    void bewarenSchrijftDeHuidigeGebruiker()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "a.les", voorbeeld)));
        Vragenbank.Gebruiker = {"Marie", "-algemeen-"};
        kw::Bewaren(map.filePath("uit.les"));
        const std::string uit = kwtest::leesBestand(map.filePath("uit.les"));
        QVERIFY(uit.starts_with("Marie\r\n-algemeen-\r\n2\r\n"));
        QCOMPARE(uit.substr(uit.find("2\r\nDieren")), voorbeeld.substr(voorbeeld.find("2\r\nDieren")));
    }

    void omgedraaideCategorieWordtOmgedraaidBewaard()
    {
        QTemporaryDir map;
        Vragenbank.Gebruiker = {"leerling", "-algemeen-"};
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "a.les", voorbeeld)));
        Vragenbank.wisselVraagAntwoord(1);
        QVERIFY(Vragenbank.omgedraaid(1));
        kw::Bewaren(map.filePath("om.les"));
        const uint64_t generatie = Vragenbank.Generatie;
        QVERIFY(kw::laadLes(map.filePath("om.les")));
        // Loaded as stored: no category counts as turned around, and the lesson is a new one.
        QVERIFY(!Vragenbank.omgedraaid(1));
        QCOMPARE(Vragenbank.Generatie, generatie + 1);
        QCOMPARE(Vragenbank.Vraag[1], (std::vector<std::string>{"", "dog", "cat"}));
        QCOMPARE(Vragenbank.Antwoord[1], (std::vector<std::string>{"", "hond", "-geluid-"}));
    }

    void tekstMetRegeleindeWordtGeweigerd()
    {
        QTemporaryDir map;
        const QString pad = kwtest::schrijfBestand(map, "oud.les", "oude inhoud");
        Vragenbank.nieuweCategorie("A\nB");
        kw::bewaakt([&] { kw::Bewaren(pad); });
        QCOMPARE(MessageBox::getoond().size(), 1);
        QCOMPARE(kwtest::leesBestand(pad), std::string("oude inhoud"));
        QCOMPARE(QDir(map.path()).entryList(QDir::Files), QStringList{"oud.les"});
    }

    void bewarenInOnbestaandeMap()
    {
        QTemporaryDir map;
        kw::bewaakt([&] { kw::Bewaren(map.filePath("nergens/uit.les")); });
        QCOMPARE(MessageBox::teksten(), QStringList{"Path not found."});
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
        QVERIFY(kw::laadLes(kwtest::schrijfBestand(map, "les.les", les)));
        auto &b = Vragenbank;
        switch (veld) {
        case 0: b.Gebruiker.Naam = "jan\n"; break;
        case 1: b.CatNaam[2] = "Vo\r\ngels"; break;
        case 2: b.Vraag[2][2] = "mus\r"; break;
        case 3: b.Antwoord[2][2] = "spar\nrow"; break;
        case 4: b.Wave[2][2] = "/clips/mus.wav\n"; break;
        }
        kw::bewaakt([&] { kw::Bewaren(map.filePath("les.les")); });
        kw::bewaakt([&] { kw::Bewaren(map.filePath("nieuw.les")); });
        QCOMPARE(MessageBox::teksten(), (QStringList{melding, melding}));
        QCOMPARE(kwtest::leesBestand(map.filePath("les.les")), les);
        QVERIFY(!QFile::exists(map.filePath("nieuw.les")));
    }
};

QTEST_MAIN(TstLesbestand)
#include "tst_lesbestand.moc"
