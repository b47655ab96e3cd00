// The learning schedule in the lesson file: every question's reviews loaded, saved, merged, and a
// schedule that cannot be read named to the user.
#include "bijlaadopslag.h"
#include "errorhandler.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "testsupport.h"
#include "vragenbank.h"

#include <QtTest>

#include <vector>

using kw::MessageBox;

namespace kw {
bool operator==(const Herhaling &a, const Herhaling &b)
{
    return a.tijd == b.tijd && a.cijfer == b.cijfer;
}
} // namespace kw

namespace {

using Reeks = std::vector<kw::Herhaling>;

// Two categories, the second without questions; then the schedule with reviews of question 1 in both
// directions and of question 2 reversed only.
const std::string vragen = kwtest::les({"leerling", "-algemeen-", "2", "Dieren", "2", "Leeg", "0",
                                        "hond", "dog", "Dieren", "3", "1", "01-12-2026", "",
                                        "kat", "cat", "Dieren", "0", "2", "", ""});
const std::string schema = kwtest::les({"-kwistelen-leerschema-", "1", "0.85", "", "3",
                                        "1 1 0 1767225600:3 1767312000:4 1767830400:1",
                                        "1 1 1 1767225600:1",
                                        "1 2 1 1767398400:2"});
// The line of the file the marker stands on.
constexpr int markeringRegel = 22;

std::vector<kw::Herhaling> herhalingen(const kw::Geschiedenis &g)
{
    return {g.begin(), g.end()};
}

// What a reader of the questions alone (any version of the program before the schedule) takes
// from a file: the seven lines of every question, nothing after.
std::vector<std::vector<std::string>> alleenVragen(const kw::TVragenbank &b)
{
    std::vector<std::vector<std::string>> uit;
    for (const kw::Categorie &cat : b.Categorieen)
        for (const kw::Opgave &o : cat.Vragen)
            uit.push_back({cat.Naam, o.Vraag, o.Antwoord, o.HerkomstCat, std::to_string(o.Goed),
                           std::to_string(o.Fout), o.Laatst, o.Wave});
    return uit;
}

bool zonderHerhalingen(const kw::TVragenbank &b)
{
    for (const kw::Categorie &cat : b.Categorieen)
        for (const kw::Opgave &o : cat.Vragen)
            if (!o.Herhalingen[0].leeg() || !o.Herhalingen[1].leeg())
                return false;
    return true;
}

} // namespace

class TstLeerschemaLes : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        kwtest::begin();
        kwtest::Wachtrij::streng();
        kwtest::bank().Gebruiker = {"leerling", "-algemeen-"};
    }
    void cleanup() { kwtest::Wachtrij::streng(false); }

    // Loaded with every review on its question and direction, saved byte for byte, and loaded back
    // the same; in either encoding of the lesson.
    void heenEnTerug_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::newRow("Windows-1252") << QByteArray::fromStdString(vragen + schema);
        QTest::newRow("UTF-8") << QByteArray::fromStdString(std::string(kw::utf8Markering) + vragen + schema);
    }
    void heenEnTerug()
    {
        QFETCH(QByteArray, bestand);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", bestand.toStdString())));
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        const kw::TVragenbank &b = kwtest::bank();
        QCOMPARE(b.Schema.retentie, 0.85);
        QVERIFY(b.Schema.gewichten.empty());
        const Reeks q1heen{{1767225600, kw::Cijfer::Goed},
                           {1767312000, kw::Cijfer::Makkelijk},
                           {1767830400, kw::Cijfer::Opnieuw}};
        const Reeks q1terug{{1767225600, kw::Cijfer::Opnieuw}}, q2terug{{1767398400, kw::Cijfer::Moeilijk}};
        QVERIFY(herhalingen(kwtest::vraag(b, 1, 1).Herhalingen[0]) == q1heen);
        QVERIFY(herhalingen(kwtest::vraag(b, 1, 1).Herhalingen[1]) == q1terug);
        QVERIFY(kwtest::vraag(b, 1, 2).Herhalingen[0].leeg());
        QVERIFY(herhalingen(kwtest::vraag(b, 1, 2).Herhalingen[1]) == q2terug);
        QVERIFY(!b.gewijzigd());

        const QString uit = map.filePath("b.les");
        kw::Bewaren(kwtest::bank(), uit);
        QCOMPARE(QByteArray::fromStdString(kwtest::leesBestand(uit)), bestand);
        const kw::TVragenbank eerst = kwtest::bank();
        QVERIFY(kw::laadLes(kwtest::bank(), uit));
        QVERIFY(kwtest::bank().Categorieen.size() == 2);
        QVERIFY(kwtest::vragen(kwtest::bank(), 1) == kwtest::vragen(eerst, 1));
        QVERIFY(kwtest::bank().Schema == eerst.Schema);
        kw::Bewaren(kwtest::bank(), uit);
        QCOMPARE(QByteArray::fromStdString(kwtest::leesBestand(uit)), bestand);
    }

    // Reviews made in memory are saved after the last question, where a reader of the questions
    // alone stops: the file up to there is the lesson without them, and such a reader takes the
    // same questions from either.
    void ouderProgrammaLeestDezelfdeVragen()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", vragen)));
        const QString zonder = map.filePath("zonder.les"), met = map.filePath("met.les");
        kw::Bewaren(kwtest::bank(), zonder);
        QCOMPARE(kwtest::leesBestand(zonder), vragen);
        QVERIFY(kwtest::vraag(kwtest::bank(), 1, 2).Herhalingen[1].voegToe({1767398400, kw::Cijfer::Goed}));
        kwtest::bank().markeerGewijzigd();
        kw::Bewaren(kwtest::bank(), met);
        const std::string bewaard = kwtest::leesBestand(met);
        QCOMPARE(bewaard, vragen + kwtest::les({"-kwistelen-leerschema-", "1", "0.9", "", "1", "1 2 1 1767398400:3"}));

        // The questions as the reader of the questions gives them, with or without the schedule.
        kw::RegelLezer zonderLezer(vragen), metLezer(bewaard);
        for (kw::RegelLezer *l : {&zonderLezer, &metLezer}) {
            l->volgende();
            l->volgende();
        }
        kw::TVragenbank a, b;
        a.Gebruiker = b.Gebruiker = kwtest::bank().Gebruiker;
        kw::leesLesInhoud(zonderLezer, a);
        kw::leesLesInhoud(metLezer, b);
        QVERIFY(alleenVragen(a) == alleenVragen(b));
        QVERIFY(zonderHerhalingen(a));
        QVERIFY(!zonderHerhalingen(b));
    }

    // A lesson without reviews and with the schedule's defaults is written as it always was, with no
    // section at all; also when it was read with an empty one, or its reviews were cleared.
    void zonderHerhalingenGeenLeerschema_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<bool>("wissen");
        QTest::newRow("zonder leerschema") << QByteArray::fromStdString(vragen) << false;
        QTest::newRow("leeg leerschema")
            << QByteArray::fromStdString(vragen + kwtest::les({"-kwistelen-leerschema-", "1", "0.9", "", "0"}))
            << false;
        QTest::newRow("herhalingen gewist") << QByteArray::fromStdString(vragen + schema) << true;
    }
    void zonderHerhalingenGeenLeerschema()
    {
        QFETCH(QByteArray, bestand);
        QFETCH(bool, wissen);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", bestand.toStdString())));
        if (wissen) {
            for (kw::Opgave &o : kwtest::bank().Categorieen[0].Vragen)
                for (kw::Geschiedenis &g : o.Herhalingen)
                    g.wis();
            kwtest::bank().Schema = {};
        }
        const QString uit = map.filePath("b.les");
        kw::Bewaren(kwtest::bank(), uit);
        QCOMPARE(kwtest::leesBestand(uit), vragen);
    }

    // A schedule that breaks its rules is named with its line of the file; the user loads the
    // questions without any schedule, or keeps the lesson loaded before.
    void kapotLeerschema_data()
    {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QString>("melding");
        const std::string kop = "-kwistelen-leerschema-\r\n1\r\n0.85\r\n\r\n";
        QTest::newRow("vraag bestaat niet")
            << QByteArray::fromStdString(vragen + kop + "2\r\n1 1 0 1767225600:3\r\n1 3 0 1767225600:3\r\n")
            << QStringLiteral("Het leerschema van deze les klopt niet (regel %1: Categorie 1, vraag 3 bestaat niet "
                              "in deze les).")
                   .arg(markeringRegel + 6);
        QTest::newRow("retentie buiten bereik")
            << QByteArray::fromStdString(vragen + "-kwistelen-leerschema-\r\n1\r\n1.5\r\n\r\n0\r\n")
            << QStringLiteral("Het leerschema van deze les klopt niet (regel %1: De gewenste retentie \"1.5\" ligt "
                              "niet tussen 0.70 en 0.97).")
                   .arg(markeringRegel + 2);
        QTest::newRow("te weinig regels")
            << QByteArray::fromStdString(vragen + kop + "3\r\n1 1 0 1767225600:3\r\n")
            << QStringLiteral("Het leerschema van deze les klopt niet (regel %1: Het leerschema houdt op na 1 van "
                              "de 3 geschiedenisregels).")
                   .arg(markeringRegel + 6);
        // Lines ended by a lone LF or a lone CR count as lines, as the questions' lines do.
        std::string los = vragen;
        for (size_t p; (p = los.find("\r\n")) != std::string::npos;)
            los.replace(p, 2, "\n");
        QTest::newRow("losse regeleinden")
            << QByteArray::fromStdString(los + "-kwistelen-leerschema-\n1\r0.85\n\r1\n1 1 2 1767225600:3\n")
            << QStringLiteral("Het leerschema van deze les klopt niet (regel %1: De richting moet 0 of 1 zijn, niet "
                              "\"2\").")
                   .arg(markeringRegel + 5);
    }
    void kapotLeerschema()
    {
        QFETCH(QByteArray, bestand);
        QFETCH(QString, melding);
        QTemporaryDir map;
        const std::string oud = kwtest::les({"leerling", "-algemeen-", "1", "Oud", "0"});
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "oud.les", oud)));
        const QString pad = kwtest::schrijfBestand(map, "kapot.les", bestand.toStdString());

        // Annuleren: the lesson loaded before stays.
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        QVERIFY(!kw::laadLes(kwtest::bank(), pad));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
        const kw::Dialoogloper::Bericht b = kwtest::Wachtrij::berichten().first();
        QCOMPARE(b.knoppen, QStringList({"Laden zonder leerschema", "Annuleren"}));
        QCOMPARE(b.sluiten, 1);
        QCOMPARE(kw::lesTekst(kwtest::bank()), oud);

        // Laden zonder leerschema: the questions, and no review and no schedule of the file.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        QVERIFY(kw::laadLes(kwtest::bank(), pad));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
        QCOMPARE(kwtest::namen(kwtest::bank()), (std::vector<std::string>{"Dieren", "Leeg"}));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Antwoord, "cat");
        QVERIFY(zonderHerhalingen(kwtest::bank()));
        QVERIFY(kwtest::bank().Schema.standaard());
    }

    // A merged lesson's reviews land on its questions where they are added: after the questions of a
    // category of the same name, or in a new category. The loaded lesson keeps its own retention.
    void bijladenNeemtHerhalingenMee()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", vragen + schema)));
        const std::string erbij =
            kwtest::les({"leerling", "-algemeen-", "2", "Planten", "1", "Dieren", "2", "roos", "rose", "Planten", "0",
                         "0", "", "", "muis", "mouse", "Dieren", "0", "0", "", "", "paard", "horse", "Dieren", "0",
                         "0", "", "", "-kwistelen-leerschema-", "1", "0.75", "", "3", "1 1 0 1767225600:4",
                         "2 2 0 1767312000:2", "2 2 1 1767312000:3"});
        QVERIFY(kw::bijlaadLes(kwtest::bank(), kwtest::schrijfBestand(map, "erbij.les", erbij)));
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        const kw::TVragenbank &b = kwtest::bank();
        QCOMPARE(b.Schema.retentie, 0.85);
        QCOMPARE(kwtest::vraag(b, 1, 4).Antwoord, "horse");
        QCOMPARE(kwtest::vraag(b, 3, 1).Antwoord, "rose");

        const QString uit = map.filePath("samen.les");
        kw::Bewaren(kwtest::bank(), uit);
        const std::string bewaard = kwtest::leesBestand(uit);
        const std::string sectie = bewaard.substr(bewaard.find("-kwistelen-leerschema-"));
        QCOMPARE(sectie, kwtest::les({"-kwistelen-leerschema-", "1", "0.85", "", "6",
                                      "1 1 0 1767225600:3 1767312000:4 1767830400:1", "1 1 1 1767225600:1",
                                      "1 2 1 1767398400:2", "1 4 0 1767312000:2", "1 4 1 1767312000:3",
                                      "3 1 0 1767225600:4"}));
    }

    // A merged lesson whose schedule breaks its rules: its questions come in without their reviews,
    // and a message says so; the loaded lesson's reviews stay.
    void bijladenMetKapotLeerschema()
    {
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "a.les", vragen + schema)));
        const std::string erbij =
            kwtest::les({"leerling", "-algemeen-", "1", "Planten", "1", "roos", "rose", "Planten", "0", "0", "", "",
                         "-kwistelen-leerschema-", "1", "0.9", "", "1", "1 2 0 1767225600:4"});
        QVERIFY(kw::bijlaadLes(kwtest::bank(), kwtest::schrijfBestand(map, "erbij.les", erbij)));
        QCOMPARE(kwtest::Wachtrij::teksten(),
                 QStringList{"Het leerschema van deze les klopt niet (regel 18: Categorie 1, vraag 2 bestaat niet in "
                             "deze les). De vragen zijn bijgeladen zonder hun herhalingen."});
        QCOMPARE(kwtest::vraag(kwtest::bank(), 3, 1).Antwoord, "rose");
        QVERIFY(kwtest::vraag(kwtest::bank(), 3, 1).Herhalingen[0].leeg());
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Herhalingen[0].aantal(), size_t(3));
    }
};

QTEST_MAIN(TstLeerschemaLes)
#include "tst_leerschemales.moc"
