// Word lists through the main window: "Woordenlijst importeren..." reads a spreadsheet's CSV, a tab
// list or a KDE vocabulary document and merges it into the lesson; "Categorie exporteren..." writes
// a category as CSV. Bad lists are refused with their message and the bank unchanged.
#include "codec.h"
#include "datum.h"
#include "filedialog.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfexporteren.h"
#include "tfmain.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QDirIterator>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

using namespace kw;

namespace {

const QString fixtures = QStringLiteral(KW_FIXTURES);
const QString kdeMap = QStringLiteral("/usr/share/apps/kvtml");

QAction *actie(const char *naam)
{
    return FMain->findChild<QAction *>(QLatin1String(naam));
}

// Category name: "vraag=antwoord" pairs, one string per category, as Windows-1252 bytes (see ansi()).
QStringList inhoud(const TVragenbank &b)
{
    const auto alsAnsi = [](const std::string &t) { return QString::fromLatin1(kw::naarAnsi(kw::naarQt(t))); };
    QStringList l;
    for (int32_t c = 1; c <= b.AantCat; ++c) {
        QString s = alsAnsi(b.CatNaam[c]) + QStringLiteral(":");
        for (int32_t q = 1; q <= b.AantVragen[c]; ++q)
            s += (q > 1 ? QStringLiteral("|") : QString()) + alsAnsi(b.Vraag[c][q]) + QLatin1Char('=') +
                 alsAnsi(b.Antwoord[c][q]);
        l << s;
    }
    return l;
}

// Windows-1252 bytes of a text written in this source (UTF-8).
QString ansi(const char *utf8)
{
    return QString::fromLatin1(kw::naarAnsi(QString::fromUtf8(utf8)));
}

QStringList ansi(std::initializer_list<const char *> l)
{
    QStringList u;
    for (const char *s : l)
        u << ansi(s);
    return u;
}

const std::string lesDieren = kwtest::les({"jan", "-algemeen-", "1", "Dieren", "1", "kat", "cat", "Dieren", "3",
                                           "1", "01-02-2024", ""});

} // namespace

class TstWoordenlijst : public QObject {
    Q_OBJECT
    QTemporaryDir map;

    void laad(const std::string &les)
    {
        FileDialog::setNextAnswer(kwtest::schrijfBestand(map, QStringLiteral("les.les"), les));
        actie("MLaden")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList());
    }
    void importeer(const QString &pad)
    {
        FileDialog::setNextAnswer(pad);
        actie("Woordenlijstimporteren1")->trigger();
    }

private slots:
    void init()
    {
        kwtest::begin();
        Vragenbank.Gebruiker = {"jan", "geheim"};
        kw::maakVensters();
        FMain->FormActivate();
    }
    void cleanup() { kw::ruimVenstersOp(); }

    void menu()
    {
        QStringList namen;
        for (QAction *a : FMain->File1->actions())
            namen << a->objectName() + QLatin1Char('=') + a->text().remove(QLatin1Char('&'));
        QCOMPARE(namen.mid(0, 4), QStringList({"MLaden=Laden", "Bijladen1=Bijladen",
                                               QStringLiteral("Woordenlijstimporteren1=Woordenlijst importeren\u2026"),
                                               QStringLiteral("Categorieexporteren1=Categorie exporteren\u2026")}));
        // Every entry of the menu has its own accelerator letter.
        QSet<QChar> letters;
        for (QAction *a : FMain->File1->actions()) {
            const qsizetype i = a->text().indexOf(QLatin1Char('&'));
            if (i < 0)
                continue;
            const QChar letter = a->text()[i + 1].toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
            letters.insert(letter);
        }
        // A name given, nothing in the bank: import yes, export no.
        QVERIFY(actie("Woordenlijstimporteren1")->isEnabled());
        QVERIFY(!actie("Categorieexporteren1")->isEnabled());

        // Without a name nothing can be imported; with one again it can.
        TFWW::setNextAnswer({"", "", true});
        actie("Instellennaamenwachtwoord1")->trigger();
        QVERIFY(!actie("Woordenlijstimporteren1")->isEnabled());
        TFWW::setNextAnswer({"jan", "geheim", true});
        actie("Instellennaamenwachtwoord1")->trigger();
        QVERIFY(actie("Woordenlijstimporteren1")->isEnabled());

        MessageBox::wisGetoond();
        // An import into an empty bank sets the menu as a merge does: no "Bijladen", which only a
        // load enables.
        importeer(fixtures + QStringLiteral("/tab-1252.txt"));
        QCOMPARE(MessageBox::teksten(), QStringList());
        for (const char *n : {"Kwistelinginstellen1", "MKwistelen", "MResultaten", "MBewaren", "Categorieexporteren1"})
            QVERIFY2(actie(n)->isEnabled(), n);
        QVERIFY(!actie("Bijladen1")->isEnabled());
        // The import dialog offers word lists and keeps the lesson dialog as it was.
        const auto dlg = FileDialog::getoond().last();
        QCOMPARE(dlg.filter, QStringLiteral("Woordenlijsten *.csv;*.tsv;*.txt;*.kvtml|*.csv;*.tsv;*.txt;*.kvtml|"
                                            "Alle bestanden *.*|*.*"));
        QVERIFY(FMain->OpenDial.filter.isEmpty());
    }

    // A list saved by LibreOffice Calc as CSV with ";" (quotes doubled, separators inside quotes,
    // accented letters and the euro sign in UTF-8), also with a byte-order mark as Excel writes it.
    void spreadsheet_data()
    {
        QTest::addColumn<QString>("bestand");
        QTest::newRow("zonder BOM") << QStringLiteral("Woorden.csv");
        QTest::newRow("met BOM") << QStringLiteral("Woorden-bom.csv");
    }
    void spreadsheet()
    {
        QFETCH(QString, bestand);
        laad(lesDieren);
        const QString cat = QFileInfo(bestand).completeBaseName();
        importeer(fixtures + QLatin1Char('/') + bestand);
        QCOMPARE(MessageBox::teksten(), QStringList());
        const QStringList verwacht = {
            ansi("Dieren:kat=cat|hond=dog|zeg \"hallo\"=say \"hello\""),
            cat + ansi(":café=koffiehuis; eethuis|één, twee=one, two"),
            ansi("Geld; munten:prijs=5 €|Zürich=\"Zurich\"; Zuerich"),
        };
        QCOMPARE(inhoud(Vragenbank), verwacht);
        // The old question keeps its statistics; the new ones start as the editor starts them.
        const TVragenbank &b = Vragenbank;
        QCOMPARE(b.Goed[1][1], 3);
        QCOMPARE(b.Laatst[1][1], std::string("01-02-2024"));
        for (int32_t c = 1; c <= b.AantCat; ++c)
            for (int32_t q = c == 1 ? 2 : 1; q <= b.AantVragen[c]; ++q) {
                QCOMPARE(b.HerkomstCat[c][q], b.CatNaam[c]);
                QCOMPARE(b.Goed[c][q], 0);
                QCOMPARE(b.Fout[c][q], 0);
                QCOMPARE(b.Laatst[c][q], vandaagTekst());
                QCOMPARE(b.Wave[c][q], std::string());
            }
        QVERIFY(actie("Bijladen1")->isEnabled());  // from the load, untouched

        // The same list again goes into the categories it made.
        importeer(fixtures + QLatin1Char('/') + bestand);
        QCOMPARE(Vragenbank.AantCat, 3);
        QCOMPARE(Vragenbank.AantVragen[1], 5);
        QCOMPARE(Vragenbank.AantVragen[2], 4);
        QCOMPARE(inhoud(Vragenbank)[2], ansi("Geld; munten:prijs=5 €|Zürich=\"Zurich\"; Zuerich|prijs=5 €|"
                                             "Zürich=\"Zurich\"; Zuerich"));
    }

    void tabLijstInWindows1252()
    {
        // Written by iconv: tab separated, CR LF, an empty line, bytes E9 9C DF 80 of Windows-1252.
        importeer(fixtures + QStringLiteral("/tab-1252.txt"));
        QCOMPARE(MessageBox::teksten(), QStringList());
        QCOMPARE(inhoud(Vragenbank), QStringList{ansi("tab-1252:naïef=naive|bœuf=ox|straße=street|€uro=euro")});
    }

    void losseAanhalingstekens()
    {
        // A quote inside an unquoted field is part of the text, as people type it.
        importeer(kwtest::schrijfBestand(map, QStringLiteral("maten.csv"), "5\" diskette;floppy\r\n12\";inch\r\n"));
        QCOMPARE(MessageBox::teksten(), QStringList());
        QCOMPARE(inhoud(Vragenbank), QStringList{"maten:5\" diskette=floppy|12\"=inch"});
    }

    void kvtmlMetLessenInLessen()
    {
        laad(kwtest::les({"jan", "-algemeen-", "1", "Onderweg", "0"}));
        importeer(fixtures + QStringLiteral("/genest.kvtml"));
        QCOMPARE(MessageBox::teksten(), QStringList());
        QCOMPARE(inhoud(Vragenbank),
                 ansi({"Onderweg:de school=l'école|het huis=la maison", "Thuis:het huis=la maison",
                       "Thuis / Keuken:de appel & de peer=la pomme & la poire",
                       "Thuis / Keuken / Brood:het brood=le pain", "genest:dag=bonjour"}));
        // The sound of "la maison" is not taken.
        QCOMPARE(Vragenbank.Wave[2][1], std::string());
    }

    void slechteInvoer_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding");  // a regular expression for the error box's text

        const QString niets = QStringLiteral("\\. Er is niets toegevoegd\\.$");
        QTest::newRow("empty file") << "leeg.csv" << QByteArray() << "^leeg\\.csv: Het bestand bevat geen woorden" + niets;
        QTest::newRow("only blanks and separators")
            << "leeg.txt" << QByteArray("\r\n;;\r\n   \r\n ; \r\n") << "^leeg\\.txt: Het bestand bevat geen woorden" + niets;
        QTest::newRow("only the header row")
            << "kop.csv" << QByteArray("Vraag,Antwoord\r\n") << "^kop\\.csv: Het bestand bevat geen woorden" + niets;
        QTest::newRow("line without answer, later line")
            << "l.csv" << QByteArray("hond;dog\r\nkat;cat\r\nmuis;\r\n") << "^l\\.csv: Regel 3 heeft geen antwoord" + niets;
        QTest::newRow("line of one column") << "l.txt" << QByteArray("hond\tdog\n\nkat\n")
                                            << "^l\\.txt: Regel 3 heeft geen antwoord" + niets;
        QTest::newRow("line without question") << "l.csv" << QByteArray("hond,dog\n,cat\n")
                                               << "^l\\.csv: Regel 2 heeft geen vraag" + niets;
        QTest::newRow("text Windows-1252 cannot hold")
            << "l.csv" << QByteArray("hond;dog\nkat;\xE7\x8C\xAB\n")
            << "^l\\.csv: Regel 2 bevat een teken dat Kwistelen niet kan bewaren \\(U\\+732B\\)" + niets;
        QTest::newRow("line break inside quotes, line counted from its start")
            << "l.csv" << QByteArray("a;b\n\"c\nd\";e\n") << "^l\\.csv: Regel 2 heeft een regeleinde binnen aanhalingstekens" + niets;
        QTest::newRow("control character in a quoted field")
            << "l.csv" << QByteArray("a,b\n\"c\td\",e\n") << "^l\\.csv: Regel 2 bevat een stuurteken \\(U\\+0009\\)" + niets;
        QTest::newRow("undefined byte of Windows-1252") << "l.txt" << QByteArray("a\tb\n\x81x\ty\n")
                                                        << "^l\\.txt: Regel 2 bevat een stuurteken \\(U\\+0081\\)" + niets;
        QTest::newRow("quote never closed") << "l.csv" << QByteArray("a;b\nc;\"d")
                                            << "^l\\.csv: Regel 2: een aanhalingsteken wordt niet afgesloten" + niets;
        QTest::newRow("a spreadsheet saved as .csv is no text")
            << "lijst.csv" << QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10) << "^lijst\\.csv: Het bestand is geen tekstbestand" + niets;
        QTest::newRow("Unicode text of a spreadsheet (UTF-16)")
            << "lijst.txt" << QByteArray("\xFF\xFEh\0o\0n\0d\0\t\0d\0o\0g\0", 18)
            << "^lijst\\.txt: Het bestand is in UTF-16 bewaard; bewaar de lijst als CSV in UTF-8 \\(CSV UTF-8\\)" + niets;
        QTest::newRow("Goed that is no number")
            << "l.csv" << QByteArray("Vraag,Antwoord,Goed\nhond,dog,3\nkat,cat,veel\n")
            << "^l\\.csv: Regel 3: Goed \"veel\" is geen geheel getal" + niets;
        QTest::newRow("unknown kind of file") << "lijst.ods" << QByteArray("hond;dog\n")
                                              << "^lijst\\.ods: Kwistelen leest alleen woordenlijsten met de extensie "
                                                 "\\.csv, \\.tsv, \\.txt of \\.kvtml" + niets;
        QTest::newRow("kvtml that is a CSV") << "l.kvtml" << QByteArray("hond;dog\n")
                                             << "^l\\.kvtml: Het bestand is geen geldig KVTML-document: .* \\(regel 1\\)" + niets;
        QTest::newRow("kvtml cut off")
            << "l.kvtml" << QByteArray("<kvtml version=\"2.0\"><entries><entry id=\"0\">\n<translation id=\"0\">")
            << "^l\\.kvtml: Het bestand is geen geldig KVTML-document: .* \\(regel 2\\)" + niets;
        QTest::newRow("other XML") << "l.kvtml" << QByteArray("<html><body/></html>")
                                   << "^l\\.kvtml: Het bestand is geen KVTML-document" + niets;
        QTest::newRow("kvtml version 1")
            << "l.kvtml" << QByteArray("<?xml version=\"1.0\"?>\n<kvtml encoding=\"UTF-8\">\n<e><o>hond</o><t>dog</t></e>\n</kvtml>\n")
            << "^l\\.kvtml: Het bestand is een KVTML-document van versie 1; Kwistelen leest alleen versie 2" + niets;

        auto kvtml = [](const QByteArray &talen, const QByteArray &woorden, const QByteArray &lessen = {}) {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>" + talen +
                   "</identifiers>\n<entries>\n" + woorden + "</entries>\n<lessons>" + lessen + "</lessons>\n</kvtml>\n";
        };
        const QByteArray tweeTalen = "<identifier id=\"0\"/><identifier id=\"1\"/>";
        auto woord = [](const char *id, const char *v, const char *a) {
            return QByteArray("<entry id=\"") + id + "\"><translation id=\"0\"><text>" + v +
                   "</text></translation><translation id=\"1\"><text>" + a + "</text></translation></entry>\n";
        };
        QTest::newRow("kvtml without words") << "l.kvtml" << kvtml(tweeTalen, "")
                                             << "^l\\.kvtml: Het bestand bevat geen woorden" + niets;
        QTest::newRow("kvtml of one language")
            << "l.kvtml"
            << kvtml("<identifier id=\"0\"/>", "<entry id=\"0\"><translation id=\"0\"><text>hond</text></translation></entry>\n")
            << QStringLiteral("^l\\.kvtml: Het bestand heeft maar \u00e9\u00e9n taal: er is geen taal voor de antwoorden") + niets;
        QTest::newRow("kvtml entry without answer")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "dog") + woord("7", "kat", " "))
            << "^l\\.kvtml: Woord 2 \\(id 7, regel 6\\) heeft geen antwoord" + niets;
        QTest::newRow("kvtml text Windows-1252 cannot hold")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "dog") + woord("1", "kat", "\xD0\xBA\xD1\x96\xD1\x82"))
            << "^l\\.kvtml: Woord 2 \\(id 1, regel 6\\) bevat een teken dat Kwistelen niet kan bewaren \\(U\\+043A\\)" + niets;
        QTest::newRow("kvtml text with a line break")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "de\nhond"))
            << "^l\\.kvtml: Woord 1 \\(id 0, regel 5\\) bevat een regeleinde" + niets;
        QTest::newRow("kvtml control character")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "de&#9;hond"))
            << "^l\\.kvtml: Woord 1 \\(id 0, regel 5\\) bevat een stuurteken \\(U\\+0009\\)" + niets;
        QTest::newRow("kvtml lesson naming a missing entry")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "dog"), "\n<container><name>Dieren</name><entry id=\"9\"/></container>")
            << "^l\\.kvtml: De les \"Dieren\" \\(regel 8\\) noemt woord id 9, dat niet bestaat" + niets;
        QTest::newRow("kvtml lesson naming an id of two entries")
            << "l.kvtml"
            << kvtml(tweeTalen, woord("0", "hond", "dog") + woord("0", "kat", "cat"),
                     "\n<container><name>Dieren</name><entry id=\"0\"/></container>")
            << QStringLiteral("^l\\.kvtml: De les \"Dieren\" \\(regel 9\\) noemt woord id 0, dat meer dan "
                              "\u00e9\u00e9n woord heeft") + niets;
    }

    void slechteInvoer()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        laad(lesDieren);
        const std::string voor = lesTekst(Vragenbank);
        const QStringList aanVoor = [] {
            QStringList l;
            for (QAction *a : FMain->findChildren<QAction *>())
                if (a->isEnabled())
                    l << a->objectName();
            return l;
        }();
        importeer(kwtest::schrijfBestand(map, naam, inhoud.toStdString()));
        const auto getoond = MessageBox::getoond();
        QCOMPARE(getoond.size(), 1);
        QCOMPARE(getoond[0].soort, MessageBox::Foutmelding);
        QVERIFY2(QRegularExpression(melding).match(getoond[0].tekst).hasMatch(), qPrintable(getoond[0].tekst));
        QCOMPARE(lesTekst(Vragenbank), voor);
        QStringList aanNa;
        for (QAction *a : FMain->findChildren<QAction *>())
            if (a->isEnabled())
                aanNa << a->objectName();
        QCOMPARE(aanNa, aanVoor);
    }

    void exporterenEnTerug()
    {
        laad(kwtest::les({"jan", "-algemeen-", "2", "Leeg", "0", ansi("Zinnen, \"lang\"").toLatin1().toStdString(), "3",
                          "hond", "dog", "X", "3", "1", "01-02-2024", "",
                          ansi("zeg \"hoi\", ja").toLatin1().toStdString(), ansi("café; 5 €").toLatin1().toStdString(),
                          "X", "-2", "0", "", "",
                          "-geluid-", "  spaties  ", "X", "0", "7", "03-04-2025", "c:\\klank.wav"}));
        QVERIFY(actie("Categorieexporteren1")->isEnabled());
        const QString pad = map.filePath(QStringLiteral("uit.csv"));
        TFExporteren::setNextAnswer({1, true});
        FileDialog::setNextAnswer(pad);
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList());

        auto *dlg = FMain->findChild<TFExporteren *>(QStringLiteral("FExporteren"));
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Categorie exporteren"));
        QCOMPARE(dlg->rijen(), QStringList({"Leeg", QStringLiteral("Zinnen, \"lang\"")}));
        const auto bewaar = FileDialog::getoond().last();
        QCOMPARE(bewaar.fileName, QStringLiteral("Zinnen, _lang_.csv"));
        QCOMPARE(bewaar.defaultExt, QStringLiteral("csv"));

        const std::string verwacht = "\xEF\xBB\xBF\"Vraag\",\"Antwoord\",\"Goed\",\"Fout\",\"Laatst\"\r\n"
                                     "\"hond\",\"dog\",\"3\",\"1\",\"01-02-2024\"\r\n"
                                     "\"zeg \"\"hoi\"\", ja\",\"caf\xC3\xA9; 5 \xE2\x82\xAC\",\"-2\",\"0\",\"\"\r\n"
                                     "\"-geluid-\",\"  spaties  \",\"0\",\"7\",\"03-04-2025\"\r\n";
        QCOMPARE(kwtest::leesBestand(pad), verwacht);

        // Back in: the same pairs with their statistics, in a category named after the file.
        const TVragenbank oud = Vragenbank;
        Vragenbank = TVragenbank{};
        Vragenbank.Gebruiker = {"jan", "geheim"};
        importeer(pad);
        QCOMPARE(MessageBox::teksten(), QStringList());
        QCOMPARE(Vragenbank.AantCat, 1);
        QCOMPARE(Vragenbank.CatNaam[1], std::string("uit"));
        QCOMPARE(Vragenbank.AantVragen[1], 3);
        for (int32_t q = 1; q <= 3; ++q) {
            QCOMPARE(Vragenbank.Vraag[1][q], oud.Vraag[2][q]);
            QCOMPARE(Vragenbank.Antwoord[1][q], oud.Antwoord[2][q]);
            QCOMPARE(Vragenbank.Goed[1][q], oud.Goed[2][q]);
            QCOMPARE(Vragenbank.Fout[1][q], oud.Fout[2][q]);
        }
        QCOMPARE(Vragenbank.Laatst[1][1], std::string("01-02-2024"));
        QCOMPARE(Vragenbank.Laatst[1][2], vandaagTekst());  // an empty date gets today's
    }

    void exporterenAfgebroken()
    {
        laad(lesDieren);
        const QString pad = kwtest::schrijfBestand(map, QStringLiteral("bestaat.csv"), "oud");
        // "Laat maar" in the list: no file dialog.
        TFExporteren::setNextAnswer({0, false});
        const auto voor = FileDialog::getoond().size();
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(FileDialog::getoond().size(), voor);
        // An existing file and Cancel on the question: the file stays.
        TFExporteren::setNextAnswer({0, true});
        FileDialog::setNextAnswer(pad);
        MessageBox::setNextAnswer(MessageBox::Cancel);
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList{"File bestaat al. Overschrijven?"});
        QCOMPARE(kwtest::leesBestand(pad), std::string("oud"));
    }

    // Every vocabulary file Debian's kdeedu-kvtml-data ships either imports whole or is refused with
    // a message naming the entry or line; none crashes, hangs or leaves part of itself behind.
    void kdeWoordenlijsten()
    {
        QVERIFY2(QFileInfo(kdeMap).isDir(), "kdeedu-kvtml-data is not installed (scripts/pakketten.sh test)");
        QDirIterator it(kdeMap, {QStringLiteral("*.kvtml")}, QDir::Files, QDirIterator::Subdirectories);
        int bestanden = 0, ingelezen = 0;
        QMap<QString, int> redenen;
        const QRegularExpression reden(
            QStringLiteral("^[^:]+: (Woord \\d+ \\(id [^,]+, regel \\d+\\) (heeft geen (vraag|antwoord)|bevat een teken "
                           "dat Kwistelen niet kan bewaren \\(U\\+[0-9A-F]{4,}\\)|bevat een stuurteken \\(U\\+[0-9A-F]{4}\\))|Het bestand heeft maar \u00e9\u00e9n "
                           "taal: er is geen taal voor de antwoorden|Het bestand is een KVTML-document van versie 1; "
                           "Kwistelen leest alleen versie 2|Het bestand is geen geldig KVTML-document: .* \\(regel \\d+\\))"
                           "\\. Er is niets toegevoegd\\.$"));
        while (it.hasNext()) {
            const QString pad = it.next();
            ++bestanden;
            Vragenbank = TVragenbank{};
            Vragenbank.Gebruiker = {"jan", "geheim"};
            const int32_t c = Vragenbank.nieuweCategorie("Vooraf");
            Vragenbank.AantVragen[c] = 1;
            Vragenbank.rijenOpMaat(c);
            Vragenbank.Vraag[c][1].push_back('v');
            const std::string voor = lesTekst(Vragenbank);
            MessageBox::wisGetoond();
            importeer(pad);
            const QStringList getoond = MessageBox::teksten();
            if (getoond.isEmpty()) {
                ++ingelezen;
                QFile f(pad);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString tekst = QString::fromUtf8(f.readAll());
                const qsizetype woorden = tekst.count(QRegularExpression(QStringLiteral("<entry id=\"[^\"]*\"\\s*>")));
                int64_t erbij = 0;
                for (int32_t k = 2; k <= Vragenbank.AantCat; ++k)
                    erbij += Vragenbank.AantVragen[k];
                QCOMPARE(Vragenbank.AantVragen[1], 1);
                if (tekst.contains(QLatin1String("<lessons>")))
                    QVERIFY2(erbij >= woorden, qPrintable(pad));
                else
                    QVERIFY2(erbij == woorden, qPrintable(pad));
                QVERIFY2(woorden > 0, qPrintable(pad));
            } else {
                QCOMPARE(getoond.size(), 1);
                const auto m = reden.match(getoond[0]);
                QVERIFY2(m.hasMatch(), qPrintable(pad + QStringLiteral(": ") + getoond[0]));
                QVERIFY2(getoond[0].startsWith(QFileInfo(pad).fileName() + QStringLiteral(": ")), qPrintable(getoond[0]));
                QCOMPARE(lesTekst(Vragenbank), voor);
                QString soort = m.captured(1);
                soort.remove(QRegularExpression(QStringLiteral("^Woord \\d+ \\([^)]*\\) |\\(U\\+.*|: .*")));
                ++redenen[soort];
            }
        }
        qInfo("%d KVTML files: %d imported", bestanden, ingelezen);
        for (auto r = redenen.cbegin(); r != redenen.cend(); ++r)
            qInfo("  refused %d: %s", r.value(), qPrintable(r.key()));
        QVERIFY(bestanden > 300);
        QVERIFY(ingelezen > 0);
        QVERIFY(redenen.value(QStringLiteral("bevat een teken dat Kwistelen niet kan bewaren ")) > 0);
    }

    void kdeWoordenlijstInhoud()
    {
        // A real file's first and last words as KHangMan keeps them: the word, then its hint.
        importeer(kdeMap + QStringLiteral("/fr/maison.kvtml"));
        QCOMPARE(MessageBox::teksten(), QStringList());
        QCOMPARE(Vragenbank.AantCat, 1);
        QCOMPARE(Vragenbank.CatNaam[1], std::string("maison"));
        QCOMPARE(Vragenbank.AantVragen[1], 23);
        QCOMPARE(Vragenbank.Vraag[1][1], std::string("chaise"));
        QCOMPARE(Vragenbank.Antwoord[1][1], std::string("On s'assoit dessus"));
    }
};

QTEST_MAIN(TstWoordenlijst)
#include "tst_woordenlijst.moc"
