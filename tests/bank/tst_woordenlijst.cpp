// Word lists through the main window: "Woordenlijst importeren..." reads a spreadsheet's CSV, a tab
// list or a KDE vocabulary document, shows how it will be read and merges it into the lesson after
// OK; "Categorie exporteren..." writes a category as CSV. Bad lists are refused with their message and
// the bank unchanged.
#include "bankdialogen.h"
#include "codec.h"
#include "datum.h"
#include "filedialog.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfexporteren.h"
#include "tfimporteren.h"
#include "tfmain.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QDirIterator>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTableWidget>
#include <QtTest>

using namespace kw;

namespace {

const QString fixtures = QStringLiteral(KW_FIXTURES);
const QString kdeMap = QStringLiteral("/usr/share/apps/kvtml");

QAction *actie(const char *naam)
{
    return FMain->findChild<QAction *>(QLatin1String(naam));
}

// Category name: "vraag=antwoord" pairs, one string per category, as the program shows the texts.
QStringList inhoud(const TVragenbank &b)
{
    QStringList l;
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        QString s = naarQt(b.CatNaam(c)) + QStringLiteral(":");
        for (int32_t q = 1; q <= b.AantVragen(c); ++q)
            s += (q > 1 ? QStringLiteral("|") : QString()) + naarQt(kwtest::vraag(b, c, q).Vraag) + QLatin1Char('=') +
                 naarQt(kwtest::vraag(b, c, q).Antwoord);
        l << s;
    }
    return l;
}

// The bytes of a string literal, zero bytes included.
template <size_t N>
QByteArray rauw(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}

// A text written in this source (UTF-8).
QString tekst(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList tekst(std::initializer_list<const char *> l)
{
    QStringList u;
    for (const char *s : l)
        u << tekst(s);
    return u;
}

// Windows-1252 bytes of a text written in this source, for a lesson file of before.
std::string ansi(const char *utf8)
{
    return kw::naarAnsi(QString::fromUtf8(utf8));
}

const std::string lesDieren = kwtest::les({"jan", "-algemeen-", "1", "Dieren", "1", "kat", "cat", "Dieren", "3",
                                           "1", "01-02-2024", ""});

// What the import preview shows at a moment.
struct Voorbeeld {
    QString titel, bestand, gekozen;  // gekozen: objectName of the checked separator, empty when none
    bool scheidingZichtbaar = false;
    QStringList rijen;  // "line: question | answer | category"
    QString totaal, fout;
    bool foutZichtbaar = false, ok = false;
};

Voorbeeld bekijk(TFImporteren &d)
{
    Voorbeeld v;
    v.titel = d.windowTitle();
    v.bestand = d.BestandLabel->text();
    v.scheidingZichtbaar = d.ScheidingGroep->isVisibleTo(&d);
    for (QRadioButton *r : d.ScheidingGroep->findChildren<QRadioButton *>())
        if (r->isChecked())
            v.gekozen = r->objectName();
    QTableWidget *g = d.VoorbeeldGrid;
    for (int r = 0; r < g->rowCount(); ++r)
        v.rijen << g->verticalHeaderItem(r)->text() + QStringLiteral(": ") + g->item(r, 0)->text() + QStringLiteral(" | ") +
                       g->item(r, 1)->text() + QStringLiteral(" | ") + g->item(r, 2)->text();
    v.totaal = d.TotaalLabel->text();
    v.fout = d.FoutLabel->text();
    v.foutZichtbaar = d.FoutLabel->isVisibleTo(&d);
    v.ok = d.OKBtn->isEnabled();
    return v;
}

// LibreOffice Calc's copy of the CSV file at `pad`, opened as UTF-8 and saved as UTF-8 CSV with every
// cell as shown, in `uit`; empty when LibreOffice is not installed.
QString libreOfficeKopie(const QString &pad, const QTemporaryDir &uit)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return {};
    QTemporaryDir profiel;
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profiel.path()).toString(),
                       QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                       QStringLiteral("--convert-to"),
                       QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true"),
                       QStringLiteral("--outdir"), uit.path(), pad});
    if (!lo.waitForFinished(180000))
        return {};
    const QString kopie = uit.filePath(QFileInfo(pad).fileName());
    if (!QFileInfo::exists(kopie))
        qWarning("%s", lo.readAll().constData());
    return kopie;
}

// Which side of the cell at row r, column k of the grid its text is drawn at: -1 left, 1 right.
int kantVanCel(QTableWidget *g, int r, int k)
{
    const QImage beeld = g->viewport()->grab().toImage();
    const QRect vak = g->visualRect(g->model()->index(r, k)).adjusted(4, 3, -4, -3);
    const int achtergrond = qGray(beeld.pixel(vak.topLeft()));
    int links = vak.right(), rechts = -1;
    for (int y = vak.top(); y <= vak.bottom(); ++y)
        for (int x = vak.left(); x <= vak.right(); ++x)
            if (std::abs(qGray(beeld.pixel(x, y)) - achtergrond) > 25) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
    return rechts >= 0 && (links + rechts) / 2 > vak.center().x() ? 1 : -1;
}

} // namespace

class TstWoordenlijst : public QObject {
    Q_OBJECT
    QTemporaryDir map;

    void laad(const std::string &les)
    {
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, QStringLiteral("les.les"), les));
        actie("MLaden")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
    }
    // Imports the list at `pad`: the preview shows it, `bekijk` reads or clicks its controls, then
    // `knop` is pressed. Returns whether the preview was shown.
    bool importeer(const QString &pad, const char *knop = "OKBtn",
                   const std::function<void(TFImporteren &)> &bekijk = {})
    {
        bool getoond = false;
        kwtest::Wachtrij::dialoog<kw::TFImporteren>([&](TFImporteren &d) {
            getoond = d.isVisible();
            if (bekijk)
                bekijk(d);
            kwtest::kind<QPushButton>(&d, knop)->click();
        });
        kwtest::Wachtrij::bestand(pad);
        actie("Woordenlijstimporteren1")->trigger();
        if (!getoond)
            kwtest::Wachtrij::wisDialogen();  // the action was not taken
        return getoond;
    }
    // An import refused before anything can be shown: no preview.
    void importeerGeweigerd(const QString &pad)
    {
        kwtest::Wachtrij::bestand(pad);
        actie("Woordenlijstimporteren1")->trigger();
    }

private slots:
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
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
        kwtest::naamEnWachtwoord({"", "", true});
        actie("Instellennaamenwachtwoord1")->trigger();
        QVERIFY(!actie("Woordenlijstimporteren1")->isEnabled());
        kwtest::naamEnWachtwoord({"jan", "geheim", true});
        actie("Instellennaamenwachtwoord1")->trigger();
        QVERIFY(actie("Woordenlijstimporteren1")->isEnabled());

        kwtest::Wachtrij::wisBerichten();
        // An import into an empty bank sets the menu as a merge does: no "Bijladen", which only a
        // load enables.
        QVERIFY(importeer(fixtures + QStringLiteral("/tab-1252.txt")));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        for (const char *n : {"Kwistelinginstellen1", "MKwistelen", "MResultaten", "MBewaren", "Categorieexporteren1"})
            QVERIFY2(actie(n)->isEnabled(), n);
        QVERIFY(!actie("Bijladen1")->isEnabled());
        // The import dialog offers word lists and keeps the lesson dialog as it was.
        const auto dlg = kwtest::Wachtrij::bestandsdialogen().last();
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
        QVERIFY(importeer(fixtures + QLatin1Char('/') + bestand));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        const QStringList verwacht = {
            tekst("Dieren:kat=cat|hond=dog|zeg \"hallo\"=say \"hello\""),
            cat + tekst(":café=koffiehuis; eethuis|één, twee=one, two"),
            tekst("Geld; munten:prijs=5 €|Zürich=\"Zurich\"; Zuerich"),
        };
        QCOMPARE(inhoud(kwtest::bank()), verwacht);
        // The old question keeps its statistics; the new ones start as the editor starts them.
        const TVragenbank &b = kwtest::bank();
        QCOMPARE(kwtest::vraag(b, 1, 1).Goed, 3);
        QCOMPARE(kwtest::vraag(b, 1, 1).Laatst, std::string("01-02-2024"));
        for (int32_t c = 1; c <= b.AantCat(); ++c)
            for (int32_t q = c == 1 ? 2 : 1; q <= b.AantVragen(c); ++q) {
                QCOMPARE(kwtest::vraag(b, c, q).HerkomstCat, b.CatNaam(c));
                QCOMPARE(kwtest::vraag(b, c, q).Goed, 0);
                QCOMPARE(kwtest::vraag(b, c, q).Fout, 0);
                QCOMPARE(kwtest::vraag(b, c, q).Laatst, vandaagTekst());
                QCOMPARE(kwtest::vraag(b, c, q).Wave, std::string());
            }
        QVERIFY(actie("Bijladen1")->isEnabled());  // from the load, untouched

        // The same list again goes into the categories it made.
        QVERIFY(importeer(fixtures + QLatin1Char('/') + bestand));
        QCOMPARE(kwtest::bank().AantCat(), 3);
        QCOMPARE(kwtest::bank().AantVragen(1), 5);
        QCOMPARE(kwtest::bank().AantVragen(2), 4);
        QCOMPARE(inhoud(kwtest::bank())[2], tekst("Geld; munten:prijs=5 €|Zürich=\"Zurich\"; Zuerich|prijs=5 €|"
                                             "Zürich=\"Zurich\"; Zuerich"));
    }

    void tabLijstInWindows1252()
    {
        // Written by iconv: tab separated, CR LF, an empty line, bytes E9 9C DF 80 of Windows-1252.
        QVERIFY(importeer(fixtures + QStringLiteral("/tab-1252.txt")));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(inhoud(kwtest::bank()), QStringList{tekst("tab-1252:naïef=naive|bœuf=ox|straße=street|€uro=euro")});
    }

    // Lists in other scripts, saved by LibreOffice Calc: a Polish CSV in UTF-8 without byte-order mark
    // (its file name, in Polish, the category of the lines that name none), and a sheet in Russian,
    // Greek, Chinese and Arabic with a character beyond the 16-bit range, saved as "Unicode text" (UTF-16
    // with its byte-order mark, little endian; the same text big endian too). The preview shows the
    // texts as they are; the lesson that takes them is saved as UTF-8 and loads again the same.
    void andereSchriften_data()
    {
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QString>("scheiding");  // the separator the preview finds
        QTest::addColumn<QStringList>("rijen");  // %1: the file's name without extension
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("Polish, UTF-8")
            << tekst("Słówka.csv") << "PuntkommaRadio"
            << tekst({"1: pies | hond | Zwierzęta", "2: żółw | schildpad | Zwierzęta", "3: jabłko | appel | %1",
                      "4: mąka; cukier | meel; suiker | %1"})
            << tekst({"Dieren:kat=cat", "Zwierzęta:pies=hond|żółw=schildpad", "%1:jabłko=appel|mąka; cukier=meel; suiker"});
        const QStringList rijen = tekst({"1: собака | hond | Русский", "2: ёжик | egeltje | Русский",
                                         "3: σκύλος | hond; \"reu\" | Ελληνικά", "4: 狗 | hond | 中文",
                                         "5: 🐕 | hond | %1", "6: كلب | hond | العربية"});
        const QStringList talen = tekst({"Dieren:kat=cat", "Русский:собака=hond|ёжик=egeltje",
                                         "Ελληνικά:σκύλος=hond; \"reu\"", "中文:狗=hond", "%1:🐕=hond",
                                         "العربية:كلب=hond"});
        QTest::newRow("Unicode text, UTF-16 LE") << "talen-utf16le.txt" << "TabRadio" << rijen << talen;
        QTest::newRow("Unicode text, UTF-16 BE") << "talen-utf16be.txt" << "TabRadio" << rijen << talen;
    }
    void andereSchriften()
    {
        QFETCH(QString, bestand);
        QFETCH(QString, scheiding);
        QFETCH(QStringList, rijen);
        QFETCH(QStringList, verwacht);
        const QString cat = QFileInfo(bestand).completeBaseName();
        for (QString &r : rijen)
            r.replace(QStringLiteral("%1"), cat);
        for (QString &r : verwacht)
            r.replace(QStringLiteral("%1"), cat);
        laad(lesDieren);
        Voorbeeld v;
        QList<int> kanten;  // of the question cells: Arabic stands at the right
        QVERIFY(importeer(fixtures + QLatin1Char('/') + bestand, "OKBtn", [&](TFImporteren &d) {
            v = bekijk(d);
            for (int r = 0; r < d.VoorbeeldGrid->rowCount(); ++r)
                kanten << kantVanCel(d.VoorbeeldGrid, r, 0);
        }));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(v.bestand, QStringLiteral("Bestand: ") + bestand);
        for (int r = 0; r < rijen.size(); ++r)
            QCOMPARE(kanten.value(r), rijen[r].contains(QChar(0x0643)) ? 1 : -1);
        QCOMPARE(v.gekozen, scheiding);
        QCOMPARE(v.rijen, rijen);
        QCOMPARE(inhoud(kwtest::bank()), verwacht);

        // Saved, the lesson is UTF-8 with the byte-order mark, and it loads as it was.
        QTemporaryDir lesMap;
        const QString les = lesMap.filePath(QStringLiteral("talen.les"));
        kwtest::Wachtrij::bestand(les);
        actie("MBewaren")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        const std::string bewaard = kwtest::leesBestand(les);
        QVERIFY(bewaard.starts_with("\xEF\xBB\xBF"));
        QVERIFY(bewaard.find(vanQt(rijen[1].section(QLatin1Char(' '), 1, 1))) != std::string::npos);
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::Wachtrij::bestand(les);
        actie("MLaden")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("  Laden wist huidige gegevens, doorgaan?  ")});
        QCOMPARE(inhoud(kwtest::bank()), verwacht);
    }

    // A Russian-Dutch vocabulary document as KDE's Parley writes it: two languages, lessons named in
    // Cyrillic, a word in no lesson; in UTF-8, and the same document in UTF-16 as its declaration says.
    void kvtmlRussischNederlands_data()
    {
        QTest::addColumn<bool>("utf16");
        QTest::newRow("UTF-8") << false;
        QTest::newRow("UTF-16") << true;
    }
    void kvtmlRussischNederlands()
    {
        QFETCH(bool, utf16);
        QString pad = fixtures + QStringLiteral("/russisch.kvtml");
        if (utf16) {
            QString xml = QString::fromStdString(kwtest::leesBestand(pad));
            xml.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
            QStringEncoder naarUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
            const QByteArray bytes = naarUtf16(xml);
            pad = kwtest::schrijfBestand(map, QStringLiteral("russisch.kvtml"), bytes.toStdString());
        }
        Voorbeeld v;
        QVERIFY(importeer(pad, "OKBtn", [&](TFImporteren &d) { v = bekijk(d); }));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(v.rijen, tekst({"1: собака | de hond | Животные", "2: кошка | de kat | Животные",
                                 "3: ёж | de egel | Животные", "4: хлеб | het brood | Еда", "5: щи | de koolsoep | Еда",
                                 "6: здравствуйте | goedendag | russisch"}));
        QCOMPARE(inhoud(kwtest::bank()), tekst({"Животные:собака=de hond|кошка=de kat|ёж=de egel",
                                            "Еда:хлеб=het brood|щи=de koolsoep", "russisch:здравствуйте=goedendag"}));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("\xD1\x81\xD0\xBE\xD0\xB1\xD0\xB0\xD0\xBA\xD0\xB0"));
    }

    // KDE's own Bulgarian animals (each word with its hint, in Cyrillic) import whole.
    void kdeBulgaars()
    {
        QVERIFY(importeer(kdeMap + QStringLiteral("/bg/animals.kvtml")));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(kwtest::bank().CatNaam(1), std::string("animals"));
        QCOMPARE(kwtest::bank().AantVragen(1), 55);
        QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), 1, 1).Vraag), tekst("мечка"));
        QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord), tekst("Голямо, кафяво и спи през зимата"));
    }

    // A category in Russian is exported as UTF-8 with the byte-order mark: it comes back unchanged, and
    // LibreOffice Calc reads the same letters from it.
    void exporterenRussisch()
    {
        QVERIFY(importeer(fixtures + QStringLiteral("/russisch.kvtml")));
        kwtest::vraag(kwtest::bank(), 1, 2).Goed = 4;
        const QString pad = map.filePath(tekst("Животные.csv"));
        kwtest::exporteerKeuze({0, true});
        kwtest::Wachtrij::bestand(pad);
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().last().fileName, tekst("Животные.csv"));
        const QString dag = naarQt(vandaagTekst());
        const QString verwacht = tekst("\"Vraag\",\"Antwoord\",\"Goed\",\"Fout\",\"Laatst\",\"Wave\"\r\n"
                                       "\"собака\",\"de hond\",\"0\",\"0\",\"%1\",\"\"\r\n"
                                       "\"кошка\",\"de kat\",\"4\",\"0\",\"%1\",\"\"\r\n"
                                       "\"ёж\",\"de egel\",\"0\",\"0\",\"%1\",\"\"\r\n").arg(dag);
        QCOMPARE(kwtest::leesBestand(pad), "\xEF\xBB\xBF" + vanQt(verwacht));

        const TVragenbank oud = kwtest::bank();
        kwtest::bank() = TVragenbank{};
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        QVERIFY(importeer(pad));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(inhoud(kwtest::bank()), QStringList{tekst("Животные:собака=de hond|кошка=de kat|ёж=de egel")});
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Goed), kwtest::veld(oud, 1, &kw::Opgave::Goed));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Laatst), kwtest::veld(oud, 1, &kw::Opgave::Laatst));

        QTemporaryDir uit;
        QString kopie = libreOfficeKopie(pad, uit);
        if (kopie.isEmpty()) {
            qInfo("LibreOffice is not installed: the copy it saved earlier is read");
            kopie = fixtures + QStringLiteral("/Zhivotnye-libreoffice.csv");
        }
        const QStringList regels =
            QString::fromUtf8(kwtest::leesBestand(kopie)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(regels.size(), 4);
        QCOMPARE(regels[0], QStringLiteral("Vraag,Antwoord,Goed,Fout,Laatst,Wave"));
        QVERIFY2(regels[1].startsWith(tekst("собака,de hond,0,0,")), qPrintable(regels[1]));
        QVERIFY2(regels[2].startsWith(tekst("кошка,de kat,4,0,")), qPrintable(regels[2]));
        QVERIFY2(regels[3].startsWith(tekst("ёж,de egel,0,0,")), qPrintable(regels[3]));
    }

    void losseAanhalingstekens()
    {
        // A quote inside an unquoted field is part of the text, as people type it.
        QVERIFY(importeer(kwtest::schrijfBestand(map, QStringLiteral("maten.csv"), "5\" diskette;floppy\r\n12\";inch\r\n")));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(inhoud(kwtest::bank()), QStringList{"maten:5\" diskette=floppy|12\"=inch"});
    }

    void kvtmlMetLessenInLessen()
    {
        laad(kwtest::les({"jan", "-algemeen-", "1", "Onderweg", "0"}));
        // The preview has no separator to choose; it shows the words in the order of the lessons.
        Voorbeeld v;
        QVERIFY(importeer(fixtures + QStringLiteral("/genest.kvtml"), "OKBtn", [&](TFImporteren &d) { v = bekijk(d); }));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QVERIFY(!v.scheidingZichtbaar);
        QCOMPARE(v.rijen, QStringList({QStringLiteral("1: het huis | la maison | Thuis"),
                                       QStringLiteral("2: de appel & de peer | la pomme & la poire | Thuis / Keuken"),
                                       QStringLiteral("3: het brood | le pain | Thuis / Keuken / Brood"),
                                       QStringLiteral("4: de school | l'\u00e9cole | Onderweg"),
                                       QStringLiteral("5: het huis | la maison | Onderweg"),
                                       QStringLiteral("6: dag | bonjour | genest")}));
        QCOMPARE(v.totaal, QStringLiteral("In totaal: 6 vragen in 5 categorie\u00ebn"));
        QCOMPARE(inhoud(kwtest::bank()),
                 tekst({"Onderweg:de school=l'école|het huis=la maison", "Thuis:het huis=la maison",
                       "Thuis / Keuken:de appel & de peer=la pomme & la poire",
                       "Thuis / Keuken / Brood:het brood=le pain", "genest:dag=bonjour"}));
        // The sound of "la maison" is not taken.
        QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 1).Wave, std::string());
    }


    // Before anything is added the preview shows the list as the separator found, or the one chosen,
    // reads it: the first questions with answer and category (by the line of the file), the totals,
    // or why the list cannot be read so (then OK is off). Annuleren adds nothing.
    void voorbeeld_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("kies");      // the separator clicked; empty: the one found
        QTest::addColumn<QString>("gekozen");   // the separator checked then
        QTest::addColumn<QStringList>("rijen");
        QTest::addColumn<QString>("totaal");
        QTest::addColumn<QString>("fout");

        const QString een = QStringLiteral("In totaal: 2 vragen in 1 categorie");
        const QString twee = QStringLiteral("In totaal: 2 vragen in 2 categorie\u00ebn");
        const QString niet = QStringLiteral("Zo kan de lijst niet worden ingelezen:");
        // Answers holding ";": every line gives two fields with ",", not with ";".
        const QByteArray komma = "gaan,go; went; gone\r\nhond,de hond; het hondje\r\n";
        QTest::newRow("comma list: ',' found") << komma << "" << "KommaRadio"
                                               << QStringList{"1: gaan | go; went; gone | lijst", "2: hond | de hond; het hondje | lijst"}
                                               << een << "";
        QTest::newRow("comma list read with ';'")
            << komma << "PuntkommaRadio" << "PuntkommaRadio"
            << QStringList{"1: gaan,go | went | gone", "2: hond,de hond | het hondje | lijst"} << twee << "";
        QTest::newRow("comma list read with tab") << komma << "TabRadio" << "TabRadio" << QStringList{} << niet
                                                  << "Regel 1 heeft geen antwoord";
        // Three fields on every line with ";", two with ",": both even, the tie goes to ";".
        const QByteArray gelijk = "gaan,go; went; gone\r\nzien,see; saw; seen\r\n";
        QTest::newRow("even either way: ';' found")
            << gelijk << "" << "PuntkommaRadio" << QStringList{"1: gaan,go | went | gone", "2: zien,see | saw | seen"}
            << twee << "";
        QTest::newRow("even either way, read with ','")
            << gelijk << "KommaRadio" << "KommaRadio"
            << QStringList{"1: gaan | go; went; gone | lijst", "2: zien | see; saw; seen | lijst"} << een << "";
        QTest::newRow("semicolon list, answers with ','")
            << QByteArray("een, twee;one, two\nrood;red\n") << "" << "PuntkommaRadio"
            << QStringList{"1: een, twee | one, two | lijst", "2: rood | red | lijst"} << een << "";
        QTest::newRow("tab list, answers with ','") << QByteArray("hond\tdog, hound\n\nkat\tcat\n") << "" << "TabRadio"
                                                     << QStringList{"1: hond | dog, hound | lijst", "3: kat | cat | lijst"}
                                                     << een << "";
        QTest::newRow("separators inside quotes do not count")
            << QByteArray("\"gaan; ging\",go\n\"zien; zag\",see\n") << "" << "KommaRadio"
            << QStringList{"1: gaan; ging | go | lijst", "2: zien; zag | see | lijst"} << een << "";
        QTest::newRow("three columns") << QByteArray("hond;dog;Dieren\nrood;red;Kleuren\n") << "" << "PuntkommaRadio"
                                       << QStringList{"1: hond | dog | Dieren", "2: rood | red | Kleuren"} << twee << "";
        QTest::newRow("header row of five columns")
            << QByteArray("Vraag,Antwoord,Goed,Fout,Laatst\nhond,dog; hound,1,0,01-02-2024\nkat,cat,0,0,\n") << ""
            << "KommaRadio" << QStringList{"2: hond | dog; hound | lijst", "3: kat | cat | lijst"} << een << "";
        QByteArray lang;
        QStringList eerste;
        for (int i = 1; i <= 25; ++i) {
            lang += "w" + QByteArray::number(i) + ";v" + QByteArray::number(i) + "\n";
            if (i <= 20)
                eerste << QStringLiteral("%1: w%1 | v%1 | lijst").arg(i);
        }
        QTest::newRow("the first 20 of 25") << lang << "" << "PuntkommaRadio" << eerste
                                            << QStringLiteral("In totaal: 25 vragen in 1 categorie") << "";
    }
    void voorbeeld()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, kies);
        QFETCH(QString, gekozen);
        QFETCH(QStringList, rijen);
        QFETCH(QString, totaal);
        QFETCH(QString, fout);
        laad(lesDieren);
        const std::string voor = lesTekst(kwtest::bank());
        Voorbeeld v;
        QVERIFY(importeer(kwtest::schrijfBestand(map, QStringLiteral("lijst.csv"), inhoud.toStdString()), "AnnulerenBtn",
                          [&](TFImporteren &d) {
                              if (!kies.isEmpty())
                                  kwtest::kind<QRadioButton>(&d, kies.toLatin1().constData())->click();
                              v = bekijk(d);
                          }));
        QCOMPARE(v.titel, QStringLiteral("Woordenlijst importeren"));
        QCOMPARE(v.bestand, QStringLiteral("Bestand: lijst.csv"));
        QVERIFY(v.scheidingZichtbaar);
        QCOMPARE(v.gekozen, gekozen);
        QCOMPARE(v.rijen, rijen);
        QCOMPARE(v.totaal, totaal);
        QCOMPARE(v.fout, fout);
        QCOMPARE(v.foutZichtbaar, !fout.isEmpty());
        QCOMPARE(v.ok, fout.isEmpty());
        // Annuleren: nothing added, nothing said.
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(lesTekst(kwtest::bank()), voor);
    }

    // A list without quotes is split directly, one with quotes through the CSV parser: the same list
    // reads the same either way, line numbers included. Each list is read as it stands and with its
    // "kat" in quotes.
    void metEnZonderAanhalingstekens_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QStringList>("rijen");
        QTest::addColumn<QString>("totaal");

        const QString twee = QStringLiteral("In totaal: 2 vragen in 1 categorie");
        const QStringList katHond{"1: kat | cat | lijst", "2: hond | dog | lijst"};
        QTest::newRow("lone CR line ends") << QByteArray("kat;cat\rhond;dog\r") << "PuntkommaRadio" << katHond << twee;
        QTest::newRow("CR LF, last line without end")
            << QByteArray("kat,cat\r\nhond,dog") << "KommaRadio" << katHond << twee;
        QTest::newRow("empty and blank lines between")
            << QByteArray("kat;cat\n\n  \t \nhond;dog\n") << "PuntkommaRadio"
            << QStringList{"1: kat | cat | lijst", "4: hond | dog | lijst"} << twee;
        QTest::newRow("blanks around fields")
            << QByteArray("kat ;\t cat \n  hond;  dog") << "PuntkommaRadio" << katHond << twee;
        QTest::newRow("tab list: tabs are not blanks")
            << QByteArray("kat\t cat \n hond\tdog\tDieren\n") << "TabRadio"
            << QStringList{"1: kat | cat | lijst", "2: hond | dog | Dieren"}
            << QStringLiteral("In totaal: 2 vragen in 2 categorie\u00ebn");
        QTest::newRow("separator at the end of the file")
            << QByteArray("kat;cat;\nhond;dog;") << "PuntkommaRadio" << katHond << twee;
        QTest::newRow("line of separators only")
            << QByteArray("kat,cat\n,,\nhond,dog\n") << "KommaRadio"
            << QStringList{"1: kat | cat | lijst", "3: hond | dog | lijst"} << twee;
        QTest::newRow("header row") << QByteArray("Vraag;Antwoord;Goed;Wave\nhond;dog;2;\nkat;cat;;\n")
                                    << "PuntkommaRadio"
                                    << QStringList{"2: hond | dog | lijst", "3: kat | cat | lijst"} << twee;
    }
    void metEnZonderAanhalingstekens()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, gekozen);
        QFETCH(QStringList, rijen);
        QFETCH(QString, totaal);
        QByteArray aangehaald = inhoud;
        aangehaald.replace(aangehaald.indexOf("kat"), 3, "\"kat\"");
        for (const QByteArray &lijst : {inhoud, aangehaald}) {
            Voorbeeld v;
            QVERIFY(importeer(kwtest::schrijfBestand(map, QStringLiteral("lijst.csv"), lijst.toStdString()),
                              "AnnulerenBtn", [&](TFImporteren &d) { v = bekijk(d); }));
            QCOMPARE(v.gekozen, gekozen);
            QCOMPARE(v.rijen, rijen);
            QCOMPARE(v.totaal, totaal);
            QCOMPARE(v.fout, QString());
        }
    }

    // The list is added as the preview last showed it: after choosing "," the answers keep their ";".
    void kommaLijstNaKeuze_data()
    {
        QTest::addColumn<QByteArray>("lijst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("',' found, ';' tried first") << QByteArray("gaan,go; went; gone\r\nhond,de hond; het hondje\r\n")
                                                    << "lijst:gaan=go; went; gone|hond=de hond; het hondje";
        QTest::newRow("';' found") << QByteArray("gaan,go; went; gone\r\nzien,see; saw; seen\r\n")
                                   << "lijst:gaan=go; went; gone|zien=see; saw; seen";
    }
    void kommaLijstNaKeuze()
    {
        QFETCH(QByteArray, lijst);
        QFETCH(QString, verwacht);
        laad(lesDieren);
        QVERIFY(importeer(kwtest::schrijfBestand(map, QStringLiteral("lijst.csv"), lijst.toStdString()), "OKBtn",
                          [](TFImporteren &d) {
                              d.PuntkommaRadio->click();
                              d.KommaRadio->click();
                          }));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(inhoud(kwtest::bank()), QStringList({"Dieren:kat=cat", verwacht}));
        QVERIFY(actie("Categorieexporteren1")->isEnabled());
    }

    // The preview's close box adds nothing either; OK cannot add a list its separator cannot read.
    void nietsToegevoegd()
    {
        laad(lesDieren);
        const std::string voor = lesTekst(kwtest::bank());
        const QString pad = kwtest::schrijfBestand(map, QStringLiteral("lijst.csv"), "hond;dog\nkat;cat\n");
        kwtest::Wachtrij::bestand(pad);
        actie("Woordenlijstimporteren1")->trigger();  // no action queued: closed with its close box
        auto *d = FMain->findChild<TFImporteren *>(QStringLiteral("FImporteren"));
        QVERIFY(d);
        QVERIFY(d->isHidden());
        QCOMPARE(lesTekst(kwtest::bank()), voor);
        QVERIFY(importeer(pad, "OKBtn", [](TFImporteren &d) { d.KommaRadio->click(); }));
        QCOMPARE(lesTekst(kwtest::bank()), voor);
        QVERIFY(importeer(fixtures + QStringLiteral("/genest.kvtml"), "AnnulerenBtn"));
        QCOMPARE(lesTekst(kwtest::bank()), voor);
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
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
        QTest::newRow("line break inside quotes, line counted from its start")
            << "l.csv" << QByteArray("a;b\n\"c\nd\";e\n") << "^l\\.csv: Regel 2 heeft een regeleinde binnen aanhalingstekens" + niets;
        QTest::newRow("control character in a quoted field")
            << "l.csv" << QByteArray("a,b\n\"c\td\",e\n") << "^l\\.csv: Regel 2 bevat een stuurteken \\(U\\+0009\\)" + niets;
        // Control characters in any encoding, and text that is not what its encoding promises, named by line.
        QTest::newRow("control character of UTF-8 (U+0085)")
            << "l.csv" << QByteArray("a;b\n\xD0\xB4\xC2\x85;c\n") << "^l\\.csv: Regel 2 bevat een stuurteken \\(U\\+0085\\)" + niets;
        QTest::newRow("control character in UTF-16")
            << "l.txt" << rauw("\xFF\xFE" "a\0\t\0b\0\n\0" "c\0\x07\0\t\0d\0\n\0")
            << "^l\\.txt: Regel 2 bevat een stuurteken \\(U\\+0007\\)" + niets;
        QTest::newRow("UTF-8 after its byte-order mark, cut short")
            << "l.csv" << QByteArray("\xEF\xBB\xBF" "a;b\r\nc;d\r\n\xD0\xB4\xD0;e\r\n")
            << "^l\\.csv: Regel 3 is geen geldige UTF-8-tekst" + niets;
        QTest::newRow("UTF-16 with a byte left over")
            << "l.txt" << rauw("\xFF\xFE" "a\0\t\0b\0\r\0\n\0" "c\0\t\0d\0\r\0\n\0" "e")
            << "^l\\.txt: Regel 3 is geen geldige UTF-16-tekst \\(het bestand eindigt met een losse byte\\)" + niets;
        QTest::newRow("UTF-16 BE, first half of a pair alone")
            << "l.txt" << rauw("\xFE\xFF" "\0a\0\t\0b\0\n" "\xD8\x3D\0\t\0d\0\n")
            << "^l\\.txt: Regel 2 is geen geldige UTF-16-tekst \\(een losse helft van een tekenpaar, U\\+D83D\\)" + niets;
        QTest::newRow("UTF-16 LE, second half of a pair alone")
            << "l.txt" << rauw("\xFF\xFE" "a\0\t\0b\0\r\0" "c\0\t\0\x15\xDC\r\0")
            << "^l\\.txt: Regel 2 is geen geldige UTF-16-tekst \\(een losse helft van een tekenpaar, U\\+DC15\\)" + niets;
        QTest::newRow("UTF-16, a pair's first half twice")
            << "l.txt" << rauw("\xFF\xFE" "a\0\t\0\x3D\xD8\x3D\xD8\x15\xDC")
            << "^l\\.txt: Regel 1 is geen geldige UTF-16-tekst \\(een losse helft van een tekenpaar, U\\+D83D\\)" + niets;
        QTest::newRow("undefined byte of Windows-1252") << "l.txt" << QByteArray("a\tb\n\x81x\ty\n")
                                                        << "^l\\.txt: Regel 2 bevat een stuurteken \\(U\\+0081\\)" + niets;
        QTest::newRow("quote never closed") << "l.csv" << QByteArray("a;b\nc;\"d")
                                            << "^l\\.csv: Regel 2: een aanhalingsteken wordt niet afgesloten" + niets;
        QTest::newRow("a spreadsheet saved as .csv is no text")
            << "lijst.csv" << QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10) << "^lijst\\.csv: Het bestand is geen tekstbestand" + niets;
        QTest::newRow("Goed that is no number")
            << "l.csv" << QByteArray("Vraag,Antwoord,Goed\nhond,dog,3\nkat,cat,veel\n")
            << "^l\\.csv: Regel 3: Goed \"veel\" is geen geheel getal" + niets;
        QTest::newRow("Laatst in another date format")
            << "l.csv" << QByteArray("Vraag;Antwoord;Laatst\nhond;dog;01-02-2024\nkat;cat;1/12/2025\n")
            << "^l\\.csv: Regel 3: Laatst \"1/12/2025\" is geen geldige datum" + niets;
        QTest::newRow("Laatst that is no date")
            << "l.csv" << QByteArray("Vraag,Antwoord,Laatst\r\nhond,dog,gisteren\r\n")
            << "^l\\.csv: Regel 2: Laatst \"gisteren\" is geen geldige datum" + niets;
        // Refusals raised while the CSV library reads: the first one is named, and the reading stops there.
        QTest::newRow("errors on two lines and a quote left open")
            << "l.csv" << QByteArray("a;b\nc;\nd;\ne;\"f\n") << "^l\\.csv: Regel 2 heeft geen antwoord" + niets;
        QTest::newRow("error on the last line, without line end")
            << "l.csv" << QByteArray("hond;dog\nkat;") << "^l\\.csv: Regel 2 heeft geen antwoord" + niets;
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
        QTest::newRow("kvtml text with a line break")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "de\nhond"))
            << "^l\\.kvtml: Woord 1 \\(id 0, regel 5\\) bevat een regeleinde" + niets;
        QTest::newRow("kvtml control character")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "de&#9;hond"))
            << "^l\\.kvtml: Woord 1 \\(id 0, regel 5\\) bevat een stuurteken \\(U\\+0009\\)" + niets;
        QTest::newRow("kvtml byte that is not UTF-8, in an entry")
            << "l.kvtml" << kvtml(tweeTalen, woord("0", "hond", "dog") + woord("7", "kat", "ch\xE2t"))
            << "^l\\.kvtml: Regel 6 \\(woord 2, id 7\\) is geen geldige UTF-8-tekst \\(byte E2\\)" + niets;
        QTest::newRow("kvtml byte that is not UTF-8, in a lesson's name")
            << "l.kvtml"
            << kvtml(tweeTalen, woord("0", "hond", "dog"), "\n<container><name>Di\xEBren</name><entry id=\"0\"/></container>")
            << "^l\\.kvtml: Regel 8 is geen geldige UTF-8-tekst \\(byte EB\\)" + niets;
        QTest::newRow("kvtml in UTF-16 with half a surrogate pair")
            << "l.kvtml"
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                   .encode(QString::fromLatin1(kvtml(tweeTalen, woord("0", "hond", "dog") + woord("7", "kat", "@"))
                                                   .replace("UTF-8", "UTF-16"))
                               .replace(QLatin1Char('@'), QChar(0xD83D))))
            << "^l\\.kvtml: Woord 2 \\(id 7, regel 6\\) is geen geldige UTF-16-tekst \\(een losse helft van een "
               "tekenpaar, U\\+D83D\\)" + niets;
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
        const std::string voor = lesTekst(kwtest::bank());
        const QStringList aanVoor = [] {
            QStringList l;
            for (QAction *a : FMain->findChildren<QAction *>())
                if (a->isEnabled())
                    l << a->objectName();
            return l;
        }();
        importeerGeweigerd(kwtest::schrijfBestand(map, naam, inhoud.toStdString()));
        const auto getoond = kwtest::Wachtrij::berichten();
        QCOMPARE(getoond.size(), 1);
        QCOMPARE(getoond[0].soort, MessageBox::Foutmelding);
        QVERIFY2(QRegularExpression(melding).match(getoond[0].tekst).hasMatch(), qPrintable(getoond[0].tekst));
        QCOMPARE(lesTekst(kwtest::bank()), voor);
        QStringList aanNa;
        for (QAction *a : FMain->findChildren<QAction *>())
            if (a->isEnabled())
                aanNa << a->objectName();
        QCOMPARE(aanNa, aanVoor);
    }

    void exporterenEnTerug()
    {
        laad(kwtest::les({"jan", "-algemeen-", "2", "Leeg", "0", ansi("Zinnen, \"lang\""), "3",
                          "hond", "dog", "X", "3", "1", "01-02-2024", "",
                          ansi("zeg \"hoi\", ja"), ansi("café; 5 €"),
                          "X", "-2", "0", "", "",
                          "-geluid-", "  spaties  ", "X", "0", "7", "03-04-2025", "c:\\klank.wav"}));
        QVERIFY(actie("Categorieexporteren1")->isEnabled());
        const QString pad = map.filePath(QStringLiteral("uit.csv"));
        kwtest::exporteerKeuze({1, true});
        kwtest::Wachtrij::bestand(pad);
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());

        auto *dlg = FMain->findChild<TFExporteren *>(QStringLiteral("FExporteren"));
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Categorie exporteren"));
        QCOMPARE(dlg->rijen(), QStringList({"Leeg", QStringLiteral("Zinnen, \"lang\"")}));
        const auto bewaar = kwtest::Wachtrij::bestandsdialogen().last();
        QCOMPARE(bewaar.fileName, QStringLiteral("Zinnen, _lang_.csv"));
        QCOMPARE(bewaar.defaultExt, QStringLiteral("csv"));

        // The sound question's marker with the mark that keeps a spreadsheet from reading it as a
        // formula; the number -2 as the number it is.
        const std::string verwacht = "\xEF\xBB\xBF\"Vraag\",\"Antwoord\",\"Goed\",\"Fout\",\"Laatst\",\"Wave\"\r\n"
                                     "\"hond\",\"dog\",\"3\",\"1\",\"01-02-2024\",\"\"\r\n"
                                     "\"zeg \"\"hoi\"\", ja\",\"caf\xC3\xA9; 5 \xE2\x82\xAC\",\"-2\",\"0\",\"\",\"\"\r\n"
                                     "\"'-geluid-\",\"  spaties  \",\"0\",\"7\",\"03-04-2025\",\"c:\\klank.wav\"\r\n";
        QCOMPARE(kwtest::leesBestand(pad), verwacht);

        // Back in: the same pairs with their statistics, in a category named after the file.
        const TVragenbank oud = kwtest::bank();
        kwtest::bank() = TVragenbank{};
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        QVERIFY(importeer(pad));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(kwtest::bank().CatNaam(1), std::string("uit"));
        QCOMPARE(kwtest::bank().AantVragen(1), 3);
        for (int32_t q = 1; q <= 3; ++q) {
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Vraag, kwtest::vraag(oud, 2, q).Vraag);
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Antwoord, kwtest::vraag(oud, 2, q).Antwoord);
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Goed, kwtest::vraag(oud, 2, q).Goed);
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Fout, kwtest::vraag(oud, 2, q).Fout);
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Wave, kwtest::vraag(oud, 2, q).Wave);  // the sound question with its clip
        }
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Laatst, std::string("01-02-2024"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Laatst, vandaagTekst());  // an empty date gets today's
    }

    // Texts a spreadsheet would run as a formula or take for a number are written so that it shows
    // them as text, and come back from the file, and from the spreadsheet's own copy of it, as they
    // were; so does the sound question with its clip.
    void formulesAlsTekst()
    {
        const std::string clip = "/lessen/Rekenen1.wav";
        laad(kwtest::les({"jan", "-algemeen-", "1", "Rekenen", "7",
                          "=1+1", "twee", "Rekenen", "0", "0", "01-02-2024", "",
                          "-geluid-", "hond", "Rekenen", "1", "2", "01-02-2024", clip,
                          "@SUM(A1)", "+31", "Rekenen", "0", "0", "01-02-2024", "",
                          "-5", "min vijf", "Rekenen", "0", "0", "01-02-2024", "",
                          "'s morgens", "'=1+1", "Rekenen", "0", "0", "01-02-2024", "",
                          "''@x", "a=b", "Rekenen", "0", "0", "01-02-2024", "",
                          "=", "x-", "Rekenen", "0", "0", "01-02-2024", ""}));
        const QString pad = map.filePath(QStringLiteral("Rekenen.csv"));
        kwtest::exporteerKeuze({0, true});
        kwtest::Wachtrij::bestand(pad);
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        // One "'" in front of a text that begins with = + - @ after any "'"; nothing else changes.
        const std::string verwacht = "\xEF\xBB\xBF\"Vraag\",\"Antwoord\",\"Goed\",\"Fout\",\"Laatst\",\"Wave\"\r\n"
                                     "\"'=1+1\",\"twee\",\"0\",\"0\",\"01-02-2024\",\"\"\r\n"
                                     "\"'-geluid-\",\"hond\",\"1\",\"2\",\"01-02-2024\",\"" + clip + "\"\r\n"
                                     "\"'@SUM(A1)\",\"'+31\",\"0\",\"0\",\"01-02-2024\",\"\"\r\n"
                                     "\"'-5\",\"min vijf\",\"0\",\"0\",\"01-02-2024\",\"\"\r\n"
                                     "\"'s morgens\",\"''=1+1\",\"0\",\"0\",\"01-02-2024\",\"\"\r\n"
                                     "\"'''@x\",\"a=b\",\"0\",\"0\",\"01-02-2024\",\"\"\r\n"
                                     "\"'=\",\"x-\",\"0\",\"0\",\"01-02-2024\",\"\"\r\n";
        QCOMPARE(kwtest::leesBestand(pad), verwacht);
        const TVragenbank oud = kwtest::bank();
        const auto zelfdeTerug = [&](const QString &lijst) {
            kwtest::bank() = TVragenbank{};
            kwtest::bank().Gebruiker = {"jan", "geheim"};
            QVERIFY(importeer(lijst));
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
            QCOMPARE(kwtest::bank().AantCat(), 1);
            QCOMPARE(kwtest::bank().AantVragen(1), oud.AantVragen(1));
            for (int32_t q = 1; q <= oud.AantVragen(1); ++q) {
                QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Vraag, kwtest::vraag(oud, 1, q).Vraag);
                QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Antwoord, kwtest::vraag(oud, 1, q).Antwoord);
                QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Goed, kwtest::vraag(oud, 1, q).Goed);
                QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Fout, kwtest::vraag(oud, 1, q).Fout);
                QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Laatst, kwtest::vraag(oud, 1, q).Laatst);
                QCOMPARE(kwtest::vraag(kwtest::bank(), 1, q).Wave, kwtest::vraag(oud, 1, q).Wave);
            }
        };
        zelfdeTerug(pad);
        if (QTest::currentTestFailed())
            return;

        // LibreOffice Calc opens the file and saves it as CSV again, every cell as it shows it: a
        // formula would be saved as its result ("2", an error for "-geluid-"), a number without its
        // "+". Without LibreOffice: the copy it saved of this same file.
        QTemporaryDir uit;
        QString kopie = libreOfficeKopie(pad, uit);
        if (kopie.isEmpty()) {
            qInfo("LibreOffice is not installed: the copy it saved earlier is read");
            kopie = fixtures + QStringLiteral("/Rekenen-libreoffice.csv");
        }
        QVERIFY(QFileInfo::exists(kopie));
        // Every cell shown as the text it holds, the mark included (LibreOffice shows the "'").
        const QStringList regels = QString::fromUtf8(kwtest::leesBestand(kopie)).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
        QCOMPARE(regels.size(), 8);
        QVERIFY2(regels[1].startsWith(QStringLiteral("'=1+1,twee,")), qPrintable(regels[1]));
        QVERIFY2(regels[2].startsWith(QStringLiteral("'-geluid-,hond,1,2,")), qPrintable(regels[2]));
        QVERIFY2(regels[3].startsWith(QStringLiteral("'@SUM(A1),'+31,")), qPrintable(regels[3]));
        QVERIFY2(regels[4].startsWith(QStringLiteral("'-5,")), qPrintable(regels[4]));
        zelfdeTerug(QFileInfo(kopie).absoluteFilePath());
    }

    void exporterenAfgebroken()
    {
        laad(lesDieren);
        const QString pad = kwtest::schrijfBestand(map, QStringLiteral("bestaat.csv"), "oud");
        // "Laat maar" in the list: no file dialog.
        kwtest::exporteerKeuze({0, false});
        const auto voor = kwtest::Wachtrij::bestandsdialogen().size();
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().size(), voor);
        // An existing file and Cancel on the question: the file stays.
        kwtest::exporteerKeuze({0, true});
        kwtest::Wachtrij::bestand(pad);
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        actie("Categorieexporteren1")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"File bestaat al. Overschrijven?"});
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
        const TGebruiker jan{"jan", "geheim"};  // one identity: its hash is made once, not for every file
        const QRegularExpression reden(
            QStringLiteral("^[^:]+: (Woord \\d+ \\(id [^,]+, regel \\d+\\) (heeft geen (vraag|antwoord)|"
                           "bevat een stuurteken \\(U\\+[0-9A-F]{4}\\))|Het bestand heeft maar \u00e9\u00e9n "
                           "taal: er is geen taal voor de antwoorden|Het bestand is een KVTML-document van versie 1; "
                           "Kwistelen leest alleen versie 2|Het bestand is geen geldig KVTML-document: .* \\(regel \\d+\\)|"
                           "Regel \\d+ \\(woord \\d+, id [^)]+\\) is geen geldige UTF-8-tekst \\(byte [0-9A-F]{2}\\))"
                           "\\. Er is niets toegevoegd\\.$"));
        while (it.hasNext()) {
            const QString pad = it.next();
            ++bestanden;
            kwtest::bank() = TVragenbank{};
            kwtest::bank().Gebruiker = jan;
            const int32_t c = kwtest::bank().nieuweCategorie("Vooraf");
            kwtest::zetAantal(kwtest::bank(), c, 1);
            kwtest::vraag(kwtest::bank(), c, 1).Vraag.push_back('v');
            const std::string voor = lesTekst(kwtest::bank());
            kwtest::Wachtrij::wisBerichten();
            const bool getoond = importeer(pad);
            const QStringList teksten = kwtest::Wachtrij::teksten();
            QCOMPARE(getoond, teksten.isEmpty());  // a list refused shows no preview
            if (teksten.isEmpty()) {
                ++ingelezen;
                QFile f(pad);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString tekst = QString::fromUtf8(f.readAll());
                const qsizetype woorden = tekst.count(QRegularExpression(QStringLiteral("<entry id=\"[^\"]*\"\\s*>")));
                int64_t erbij = 0;
                for (int32_t k = 2; k <= kwtest::bank().AantCat(); ++k)
                    erbij += kwtest::bank().AantVragen(k);
                QCOMPARE(kwtest::bank().AantVragen(1), 1);
                if (tekst.contains(QLatin1String("<lessons>")))
                    QVERIFY2(erbij >= woorden, qPrintable(pad));
                else
                    QVERIFY2(erbij == woorden, qPrintable(pad));
                QVERIFY2(woorden > 0, qPrintable(pad));
            } else {
                QCOMPARE(teksten.size(), 1);
                const auto m = reden.match(teksten[0]);
                QVERIFY2(m.hasMatch(), qPrintable(pad + QStringLiteral(": ") + teksten[0]));
                QVERIFY2(teksten[0].startsWith(QFileInfo(pad).fileName() + QStringLiteral(": ")), qPrintable(teksten[0]));
                QCOMPARE(lesTekst(kwtest::bank()), voor);
                QString soort = m.captured(1);
                soort.remove(QRegularExpression(QStringLiteral("^(Woord|Regel) \\d+ \\([^)]*\\) |\\((U\\+|byte ).*|: .*")));
                ++redenen[soort];
            }
        }
        qInfo("%d KVTML files: %d imported", bestanden, ingelezen);
        for (auto r = redenen.cbegin(); r != redenen.cend(); ++r)
            qInfo("  refused %d: %s", r.value(), qPrintable(r.key()));
        QVERIFY(bestanden > 300);
        QVERIFY(ingelezen > 0);
    }

    // KDE's own Swedish animals have a byte of another code page in their second word.
    void kdeFouteByte()
    {
        importeerGeweigerd(kdeMap + QStringLiteral("/sv/animals.kvtml"));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"animals.kvtml: Regel 112 (woord 2, id 1) is geen geldige UTF-8-tekst "
                                                    "(byte F6). Er is niets toegevoegd."});
        QCOMPARE(kwtest::bank().AantCat(), 0);
    }

    void kdeWoordenlijstInhoud()
    {
        // A real file's first and last words as KHangMan keeps them: the word, then its hint.
        QVERIFY(importeer(kdeMap + QStringLiteral("/fr/maison.kvtml")));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList());
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(kwtest::bank().CatNaam(1), std::string("maison"));
        QCOMPARE(kwtest::bank().AantVragen(1), 23);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("chaise"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord, std::string("On s'assoit dessus"));
    }
};

QTEST_MAIN(TstWoordenlijst)
#include "tst_woordenlijst.moc"
