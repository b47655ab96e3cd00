// Printing through the real windows: "Bestanden" > "Afdrukken…", its dialog, the print preview and its
// "Opslaan als PDF" and "Afdrukken", and "Afdrukken" of the results window. The PDFs are read back with
// poppler's pdftotext (the text, and with -bbox where every word lies on the page). With KW_PDF_MAP set
// to a folder, the PDFs are kept there to be looked at.
#include "opgaven.h"
#include "venstertest.h"

#include "afdruk.h"
#include "afdrukvoorbeeld.h"
#include "bladen.h"
#include "codec.h"
#include "datum.h"
#include "filedialog.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "quizstaat.h"
#include "tfafdrukken.h"
#include "tfkwistelen.h"
#include "tfmain.h"
#include "tfresultaten.h"
#include "vragenbank.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <unistd.h>

using namespace kw;
using namespace kwtest;

namespace {

struct AfdrukKeuze {
    int rij = 0;  // row of the list, from 0
    bool andersom = false;
    AfdrukSoort soort = AfdrukSoort::Woordenlijst;
    bool ok = true;  // "Voorbeeld", or "Laat maar"
};

// The next print dialog gets this row, direction and kind chosen and its button pressed.
void afdrukKeuze(const AfdrukKeuze &in)
{
    Wachtrij::dialoog<TFAfdrukken>([in](TFAfdrukken &d) {
        d.CatLijst->setCurrentRow(in.rij);
        (in.andersom ? d.AndersomRadio : d.ZoalsgemaaktRadio)->click();
        if (QAbstractButton *soort = d.soortKnop(in.soort))
            soort->click();
        (in.ok ? d.OKBtn : d.CancelBtn)->click();
    });
}

// The fonts are pinned: a fontconfig of our own that knows only DejaVu (the print font) and WenQuanYi
// Micro Hei (Chinese), so that the pages come out the same on a bare machine and on a full desktop.
QTemporaryDir &lettertypeMap()
{
    static QTemporaryDir map;
    return map;
}

void vasteLettertypen()
{
    QTemporaryDir &map = lettertypeMap();
    QFile conf(map.filePath(QStringLiteral("fonts.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        qFatal("cannot write fonts.conf");
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<dir>/usr/share/fonts/truetype/wqy</dir>\n"
               "<cachedir>" + map.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir>\n"
               "</fontconfig>\n");
    conf.close();
    qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
}
Q_CONSTRUCTOR_FUNCTION(vasteLettertypen)

QString programma(const char *naam)
{
    const QString pad = QStandardPaths::findExecutable(QLatin1String(naam));
    if (pad.isEmpty())
        qFatal("%s not found: install poppler-utils (scripts/pakketten.sh test)", naam);
    return pad;
}

QString draai(const char *naam, const QStringList &argumenten)
{
    QProcess p;
    p.start(programma(naam), argumenten);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s failed: %s", naam, p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of every page, laid out as on the page.
QStringList paginas(const QString &pdf)
{
    QStringList p = draai("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

struct Woord {
    int pagina;
    QString tekst;
    QRectF vak;
};

struct Bladen {
    QList<QSizeF> maat;  // of every page, in points
    QList<Woord> woorden;

    // Where a text of one or more words lies on a page: the box around its words, or an empty box.
    QRectF vak(int pagina, const QString &tekst) const
    {
        const QStringList delen = tekst.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + delen.size() <= woorden.size(); ++i) {
            bool gelijk = true;
            for (qsizetype k = 0; k < delen.size() && gelijk; ++k)
                gelijk = woorden[i + k].pagina == pagina && woorden[i + k].tekst == delen[k];
            if (!gelijk)
                continue;
            QRectF v = woorden[i].vak;
            for (qsizetype k = 1; k < delen.size(); ++k)
                v = v.united(woorden[i + k].vak);
            return v;
        }
        return {};
    }
};

// Every word of the PDF with its box (pdftotext -bbox: XHTML with a <page> per page).
Bladen woordenVan(const QString &pdf)
{
    Bladen b;
    QXmlStreamReader xml(draai("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            b.maat << QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
        } else if (xml.name() == QLatin1String("word")) {
            const QRectF vak(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                             QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            b.woorden << Woord{int(b.maat.size()) - 1, xml.readElementText(), vak};
        }
    }
    if (xml.hasError())
        qFatal("pdftotext -bbox: %s", qPrintable(xml.errorString()));
    return b;
}

// Checks that the texts appear in this order in `tekst`; returns the first that is missing or out of
// order, or an empty text.
QString nietOpVolgorde(const QString &tekst, const QStringList &volgorde)
{
    qsizetype plek = 0;
    for (const QString &t : volgorde) {
        const qsizetype gevonden = tekst.indexOf(t, plek);
        if (gevonden < 0)
            return t;
        plek = gevonden + t.size();
    }
    return {};
}

std::string ansi(const char *utf8)
{
    return vanQt(QString::fromUtf8(utf8));
}

// A French lesson of twelve questions: accents, the letters of Windows-1252 beyond Latin-1 (œ, Œ, €,
// curly quotes), ligature letter pairs (fi, fl, ff) and a sound question whose clip was recorded on Windows.
const std::vector<std::pair<const char *, const char *>> frans = {
    {"le chien", "de hond"},      {"la fille", "het meisje"},  {"le cœur", "het hart"},
    {"le garçon", "de jongen"},   {"déjà", "reeds"},           {"l’Œuvre", "het werk"},
    {"“oui”", "„ja”"},            {"la fleur", "de bloem"},    {"-geluid-", "de blaf"},
    {"cinq €", "vijf euro"},      {"le pâté", "de paté"},      {"l’été", "de zomer"},
};
const QString geluidTekst = QStringLiteral("(geluid) blaffen.wav");

QString vraagTekst(size_t i)
{
    return i == 8 ? geluidTekst : QString::fromUtf8(frans[i].first);
}
QString antwoordTekst(size_t i) { return QString::fromUtf8(frans[i].second); }

QPushButton *knop(QWidget *venster, const char *naam) { return kind<QPushButton>(venster, naam); }

// With KW_PDF_MAP set, every PDF a test makes is copied there too, named after the test, to look at
// (pdftoppm -png turns its pages into pictures).
void inzage(const QString &pdf)
{
    const QString map = qEnvironmentVariable("KW_PDF_MAP");
    if (map.isEmpty())
        return;
    QString naam = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *rij = QTest::currentDataTag())
        naam += u'-' + QString::fromUtf8(rij).replace(u' ', u'-');
    const QString doel = QDir(map).filePath(naam + u'-' + QFileInfo(pdf).fileName());
    QFile::remove(doel);
    QFile::copy(pdf, doel);
}

} // namespace

class TstAfdrukken : public QObject {
    Q_OBJECT
    QTemporaryDir map;
    QString vandaag;

    QAction *actie(const char *naam) { return FMain->findChild<QAction *>(QLatin1String(naam)); }

    // Writes the bank as a lesson file and loads it through "Bestanden" > "Laden".
    void laad(const TVragenbank &les, const char *naam = "frans.les")
    {
        kwtest::Wachtrij::bestand(schrijfBestand(map, QLatin1String(naam), lesTekst(les)));
        actie("MLaden")->trigger();
        QCOMPARE(kwtest::bank().AantCat(), les.AantCat());
    }

    TVragenbank lesFrans()
    {
        TVragenbank b;
        b.Gebruiker = kwtest::bank().Gebruiker;
        std::vector<TestVraag> opgaven;
        for (const auto &[v, a] : frans)
            opgaven.push_back({ansi(v), ansi(a)});
        opgaven[8].wave = "C:\\Opnames\\blaffen.wav";
        categorie(b, "Dieren", genummerd(2));
        categorie(b, ansi("Frans – les 3"), opgaven);
        return b;
    }

    // "Bestanden" > "Afdrukken…" with this choice in its dialog; returns the preview.
    QPrintPreviewDialog *drukAf(int rij, AfdrukSoort soort, bool andersom = false)
    {
        afdrukKeuze({rij, andersom, soort, true});
        kwtest::Wachtrij::laatOpen();
        actie("MAfdrukken")->trigger();
        QPrintPreviewDialog *v = kwtest::Wachtrij::open<QPrintPreviewDialog>();
        if (!v || !v->isVisible())
            qFatal("no print preview");
        return v;
    }

    // "Opslaan als PDF" in the preview, to this file; returns its path.
    QString bewaar(QPrintPreviewDialog *v, const char *naam)
    {
        const QString pad = map.filePath(QLatin1String(naam));
        QFile::remove(pad);
        kwtest::Wachtrij::bestand(pad);
        QTest::mouseClick(knop(v, "PdfBtn"), Qt::LeftButton);
        if (!QFileInfo::exists(pad))
            qFatal("no PDF written: %s", qPrintable(kwtest::Wachtrij::teksten().join(u'|')));
        inzage(pad);
        return pad;
    }

private slots:
    void init()
    {
        beginVensters();
        Afdrukvoorbeeld::reset();
        kwtest::bank().Gebruiker = {"Juf Ans", "-algemeen-"};
        vandaag = naarQt(vandaagTekst());
        FMain->show();
        verwerk();
    }
    void cleanup()
    {
        if (QPrintPreviewDialog *v = kwtest::Wachtrij::open<QPrintPreviewDialog>())
            v->close();
        verwerk();
        eindVensters();
    }

    // Nothing of the printing system is loaded before the first preview: the program starts as fast as
    // without printing.
    void printerpluginPasBijHetEersteVoorbeeld()
    {
        const auto geladen = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            if (!maps.open(QIODevice::ReadOnly))
                qFatal("cannot read /proc/self/maps");
            const QByteArray m = maps.readAll();
            return m.contains("cupsprintersupport") || m.contains("libcups.so");
        };
        QVERIFY(!geladen());
        laad(lesFrans());
        QVERIFY(!geladen());
        drukAf(1, AfdrukSoort::Woordenlijst);
        QVERIFY(geladen());
    }

    void menuEnDialoog()
    {
        QAction *a = actie("MAfdrukken");
        QCOMPARE(a->text(), QStringLiteral("&Afdrukken\u2026"));
        QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(!a->isEnabled());
        // A category made in the editor: the entry is there when the main window is active again.
        kwtest::bank().nieuweCategorie("Nieuw");
        FMain->FormActivate();
        QVERIFY(a->isEnabled());
        const TGebruiker gebruiker = kwtest::bank().Gebruiker;
        kwtest::bank() = TVragenbank{};
        kwtest::bank().Gebruiker = gebruiker;
        FMain->FormActivate();
        QVERIFY(!a->isEnabled());
        laad(lesFrans());
        QVERIFY(a->isEnabled());

        // "Laat maar" shows no preview; the list holds the categories.
        afdrukKeuze({1, false, AfdrukSoort::Kaartjes, false});
        a->trigger();
        QVERIFY(!kwtest::Wachtrij::open<QPrintPreviewDialog>());
        auto *dlg = FMain->findChild<TFAfdrukken *>(QStringLiteral("FAfdrukken"));
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Afdrukken"));
        QStringList rijen;
        for (int i = 0; i < dlg->CatLijst->count(); ++i)
            rijen << dlg->CatLijst->item(i)->text();
        QCOMPARE(rijen, QStringList({"Dieren", QString::fromUtf8("Frans – les 3")}));
        QCOMPARE(dlg->Label1->buddy(), dlg->CatLijst);

        // The preview: its buttons, the printer's page (A4 without a printer, margins of 15 mm).
        QPrintPreviewDialog *v = drukAf(1, AfdrukSoort::Woordenlijst);
        QCOMPARE(v->windowTitle(), QStringLiteral("Afdrukvoorbeeld"));
        QCOMPARE(knop(v, "PdfBtn")->text().remove(u'&'), QStringLiteral("Opslaan als PDF"));
        QCOMPARE(knop(v, "AfdrukBtn")->text().remove(u'&'), QStringLiteral("Afdrukken"));
        QCOMPARE(v->findChild<QPrintPreviewWidget *>()->pageCount(), 1);
        QCOMPARE(v->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(v->printer()->pageLayout().margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        // The dialog remembers the choice.
        afdrukKeuze({1, true, AfdrukSoort::Antwoorden, false});
        a->trigger();
        QCOMPARE(dlg->CatLijst->currentRow(), 1);
        QVERIFY(dlg->AndersomRadio->isChecked());
        QVERIFY(dlg->AntwoordenRadio->isChecked());
    }

    // Every kind of a twelve-question category, saved as PDF from the preview and read back.
    void elkeSoort_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("andersom");
        QTest::newRow("woordenlijst") << int(AfdrukSoort::Woordenlijst) << false;
        QTest::newRow("woordenlijst andersom") << int(AfdrukSoort::Woordenlijst) << true;
        QTest::newRow("overhoring") << int(AfdrukSoort::Overhoring) << false;
        QTest::newRow("overhoring andersom") << int(AfdrukSoort::Overhoring) << true;
        QTest::newRow("antwoorden") << int(AfdrukSoort::Antwoorden) << false;
        QTest::newRow("kaartjes") << int(AfdrukSoort::Kaartjes) << false;
    }
    void elkeSoort()
    {
        QFETCH(int, soort);
        QFETCH(bool, andersom);
        const auto s = AfdrukSoort(soort);
        laad(lesFrans());
        // The last quiz asked the other way: the paper follows the choice in the dialog alone.
        kwtest::bank().HuidigeCat = 2;
        kwtest::instellingen().Andersom = !andersom;
        FKwistelen.bouw()->begin();
        verwerk();
        klik(FKwistelen.bouw(), "StopBtn");

        const QString pdf = bewaar(drukAf(1, s, andersom), "frans.pdf");

        QStringList vragen, antwoorden;
        for (size_t i = 0; i < frans.size(); ++i) {
            vragen << (andersom ? antwoordTekst(i) : vraagTekst(i));
            antwoorden << (andersom ? vraagTekst(i) : antwoordTekst(i));
        }
        const QStringList bladen = paginas(pdf);
        const QString soortNaam = kw::soortNaam(s);
        QCOMPARE(bladen.size(), s == AfdrukSoort::Kaartjes ? 2 : 1);
        for (const QString &blad : bladen) {
            QVERIFY2(blad.contains(QStringLiteral("frans.les \u00b7 ") + soortNaam), qPrintable(blad));
            QVERIFY(blad.contains(vandaag));
            QVERIFY(blad.contains(QString::fromUtf8("Frans – les 3")));
            QCOMPARE(blad.contains(QStringLiteral("andersom")), andersom);
        }

        QStringList volgorde;
        switch (s) {
        case AfdrukSoort::Woordenlijst:
            volgorde << QStringLiteral("Vraag") << QStringLiteral("Antwoord");
            for (int i = 0; i < vragen.size(); ++i)
                volgorde << vragen[i] << antwoorden[i];
            break;
        case AfdrukSoort::Overhoring:
            volgorde << QStringLiteral("Naam: ");
            for (int i = 0; i < vragen.size(); ++i)
                volgorde << QString::number(i + 1) + u'.' << vragen[i];
            for (const QString &a : antwoorden)
                QVERIFY2(!bladen[0].contains(a), qPrintable(a));
            break;
        case AfdrukSoort::Antwoorden:
            for (int i = 0; i < vragen.size(); ++i)
                volgorde << QString::number(i + 1) + u'.' << vragen[i] << antwoorden[i];
            break;
        default:
            break;
        }
        if (s == AfdrukSoort::Kaartjes) {
            // The fronts on the first page in reading order (left to right, row after row: a card's
            // text may take two lines, so by where it lies), the backs on the second.
            const Bladen b = woordenVan(pdf);
            QPointF vorige(1e9, -1e9);  // before the first card: a row above, to the right
            for (int i = 0; i < vragen.size(); ++i) {
                const QPointF plek = b.vak(0, vragen[i]).center();
                QVERIFY2(!b.vak(0, vragen[i]).isEmpty(), qPrintable(vragen[i]));
                QVERIFY2(!b.vak(1, antwoorden[i]).isEmpty() && b.vak(0, antwoorden[i]).isEmpty(), qPrintable(antwoorden[i]));
                const bool zelfdeRij = qAbs(plek.y() - vorige.y()) < 10;
                QVERIFY2(zelfdeRij ? plek.x() > vorige.x() : plek.y() > vorige.y() && plek.x() < vorige.x(),
                         qPrintable(vragen[i]));
                vorige = plek;
            }
            QVERIFY(bladen[0].contains(QStringLiteral("blad 1 van 1, voorkant")));
            QVERIFY(bladen[1].contains(QStringLiteral("blad 1 van 1, achterkant")));
        } else {
            volgorde << QStringLiteral("blad 1 van 1");
            QCOMPARE(nietOpVolgorde(bladen[0], volgorde), QString());
        }
    }

    // A long category goes over several pages: every page has the heading, the column titles and its
    // number, the rows stay in order, and no row is split over two pages, also rows of several lines.
    void langeCategorie()
    {
        TVragenbank les;
        les.Gebruiker = kwtest::bank().Gebruiker;
        std::vector<TestVraag> opgaven;
        for (int i = 1; i <= 500; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            QString antwoord = QStringLiteral("antwoord") + n;
            if (i % 7 == 0) {
                // Some answers of several lines.
                for (int w = 0; w < 24; ++w)
                    antwoord += QStringLiteral(" lang%1x%2").arg(n).arg(w);
            }
            opgaven.push_back({vanQt(QStringLiteral("vraag") + n), vanQt(antwoord)});
        }
        categorie(les, "Woorden", opgaven);
        laad(les, "groot.les");

        QPrintPreviewDialog *v = drukAf(0, AfdrukSoort::Woordenlijst);
        const int aantal = v->findChild<QPrintPreviewWidget *>()->pageCount();
        QVERIFY2(aantal >= 10, qPrintable(QString::number(aantal)));
        const QString pdf = bewaar(v, "groot.pdf");
        const QStringList bladen = paginas(pdf);
        QCOMPARE(bladen.size(), aantal);

        int volgende = 1;
        for (int p = 0; p < bladen.size(); ++p) {
            const QString &blad = bladen[p];
            QVERIFY(blad.contains(QStringLiteral("groot.les \u00b7 Woordenlijst")));
            QVERIFY(blad.contains(vandaag));
            QVERIFY(blad.contains(QStringLiteral("Woorden")));
            QCOMPARE(nietOpVolgorde(blad, {QStringLiteral("Vraag"), QStringLiteral("Antwoord")}), QString());
            QVERIFY2(blad.contains(QStringLiteral("blad %1 van %2").arg(p + 1).arg(bladen.size())), qPrintable(blad));
            // The rows of this page: the next ones in order, each whole.
            static const QRegularExpression vraag(QStringLiteral("vraag(\\d{3})"));
            int opBlad = 0;
            for (const auto &m : vraag.globalMatch(blad)) {
                const int i = m.captured(1).toInt();
                QCOMPARE(i, volgende);
                const QString n = m.captured(1);
                QVERIFY(blad.contains(QStringLiteral("antwoord") + n));
                if (i % 7 == 0)
                    for (int w = 0; w < 24; ++w)
                        QVERIFY2(blad.contains(QStringLiteral("lang%1x%2").arg(n).arg(w)), qPrintable(n));
                ++volgende;
                ++opBlad;
            }
            QVERIFY(opBlad > 0);
        }
        QCOMPARE(volgende, 501);

        // No row runs into the foot of its page (the rows end at least 2 mm above it), and the foot
        // stays within the bottom margin.
        const Bladen b = woordenVan(pdf);
        for (int p = 0; p < b.maat.size(); ++p) {
            const QRectF voet = b.vak(p, QStringLiteral("blad %1 van %2").arg(p + 1).arg(b.maat.size()));
            QVERIFY(!voet.isEmpty());
            QVERIFY(voet.bottom() <= b.maat[p].height() - 15 / 25.4 * 72 + 1);
            for (const Woord &w : b.woorden)
                if (w.pagina == p && !voet.contains(w.vak))
                    QVERIFY2(w.vak.bottom() < voet.top() - 2 / 25.4 * 72, qPrintable(w.tekst));
        }
    }

    // A row higher than a whole page is the one row that goes on over the next page, broken between
    // two lines of its text: no word is lost or printed twice, and the rows after it follow in order.
    void rijHogerDanEenBlad()
    {
        QStringList woorden;
        for (int i = 0; i < 900; ++i)
            woorden << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
        const Afdruk a = resultatenAfdruk(QStringLiteral("Jan"), QStringLiteral("Lang"), vandaag, 0, 2, 0,
                                          {{QStringLiteral("eerste"), woorden.join(u' '), QStringLiteral("goed1")},
                                           {QStringLiteral("tweede"), QStringLiteral("fout2"), QStringLiteral("goed2")}});
        const QString pdf = map.filePath(QStringLiteral("hoog.pdf"));
        bewaarPdf(pdf, a, standaardOpmaak());
        inzage(pdf);
        const QStringList bladen = paginas(pdf);
        QVERIFY(bladen.size() >= 2);
        QString alles;
        for (int p = 0; p < bladen.size(); ++p) {
            QVERIFY(bladen[p].contains(QStringLiteral("blad %1 van %2").arg(p + 1).arg(bladen.size())));
            QVERIFY(bladen[p].contains(QStringLiteral("Foute antwoord")));
            alles += bladen[p];
        }
        QCOMPARE(nietOpVolgorde(alles, QStringList{QStringLiteral("eerste")} + woorden +
                                           QStringList{QStringLiteral("tweede"), QStringLiteral("fout2")}),
                 QString());
        for (const QString &w : woorden)
            QCOMPARE(alles.count(w), 1);
    }

    // Cards: printed on both sides, every answer lies behind its question. The positions come from
    // the PDF; the paper's margins are unequal on purpose, and the cards fill more than one sheet.
    void kaartjesAchterElkaar()
    {
        TVragenbank les;
        les.Gebruiker = kwtest::bank().Gebruiker;
        std::vector<TestVraag> opgaven;
        for (int i = 1; i <= 30; ++i)
            opgaven.push_back({"v" + std::to_string(i) + "x", "antw" + std::to_string(i) + "y"});
        opgaven[4].antwoord = "een antwoord van meer woorden";
        categorie(les, "Kaarten", opgaven);
        laad(les);

        QPrintPreviewDialog *v = drukAf(0, AfdrukSoort::Kaartjes);
        v->printer()->setPageMargins(QMarginsF(25, 15, 10, 15), QPageLayout::Millimeter);
        const Bladen b = woordenVan(bewaar(v, "kaartjes.pdf"));
        QCOMPARE(b.maat.size() % 2, 0);
        QVERIFY(b.maat.size() >= 4);

        int bladVan = 0;  // the page of the previous card's front
        for (int i = 1; i <= 30; ++i) {
            const QString voor = QStringLiteral("v%1x").arg(i);
            const QString achter = i == 5 ? QStringLiteral("een antwoord van meer woorden") : QStringLiteral("antw%1y").arg(i);
            int blad = -1;
            for (int p = 0; p < b.maat.size(); p += 2)
                if (!b.vak(p, voor).isEmpty())
                    blad = p;
            QVERIFY2(blad >= bladVan, qPrintable(voor));
            bladVan = blad;
            const QRectF v1 = b.vak(blad, voor);
            const QRectF v2 = b.vak(blad + 1, achter);
            QVERIFY2(!v2.isEmpty(), qPrintable(achter));
            // Turned over the long edge, a point at x on the front lies at width - x on the back.
            const qreal breedte = b.maat[blad].width();
            QVERIFY2(qAbs(v2.center().x() - (breedte - v1.center().x())) < 1.0,
                     qPrintable(QStringLiteral("%1: %2 %3").arg(i).arg(v1.center().x()).arg(v2.center().x())));
            QVERIFY2(qAbs(v2.center().y() - v1.center().y()) < 8.0, qPrintable(achter));
        }
        // Nothing is printed in the margins of the paper, on either side.
        for (const Woord &w : b.woorden) {
            QVERIFY(w.vak.left() >= 25 / 25.4 * 72 - 1);
            QVERIFY(w.vak.right() <= b.maat[w.pagina].width() - 10 / 25.4 * 72 + 1);
        }
    }

    // The print preview's "Afdrukken" prints to the printer chosen in Qt's print dialog, in its page
    // size; cancelled, nothing is printed and the preview stays open.
    void afdrukkenNaarDePrinter()
    {
        laad(lesFrans());
        QPrintPreviewDialog *v = drukAf(1, AfdrukSoort::Antwoorden);
        QTest::mouseClick(knop(v, "AfdrukBtn"), Qt::LeftButton);
        QVERIFY(v->isVisible());

        v->printer()->setPageSize(QPageSize(QPageSize::Letter));
        const QString uit = map.filePath(QStringLiteral("printer.pdf"));
        kwtest::Wachtrij::dialoog<QPrintDialog>([uit](QPrintDialog &d) {
            d.printer()->setOutputFileName(uit);
            d.setResult(QDialog::Accepted);
        });
        QTest::mouseClick(knop(v, "AfdrukBtn"), Qt::LeftButton);
        verwerk();
        QVERIFY(!kwtest::Wachtrij::open<QPrintPreviewDialog>());
        const QStringList bladen = paginas(uit);
        QCOMPARE(bladen.size(), 1);
        QCOMPARE(nietOpVolgorde(bladen[0], {QStringLiteral("1."), vraagTekst(0), antwoordTekst(0)}), QString());
        const Bladen b = woordenVan(uit);
        QCOMPARE(qRound(b.maat[0].width()), 612);
        QCOMPARE(qRound(b.maat[0].height()), 792);

        // The next preview starts with the page chosen before.
        v = drukAf(1, AfdrukSoort::Woordenlijst);
        QCOMPARE(v->printer()->pageLayout().pageSize().id(), QPageSize::Letter);
    }

    // "Opslaan als PDF": the file name offered, the question before overwriting, and the safe save of
    // lessons: the new file is written beside the old one and replaces it whole; a file that cannot be
    // written gives the error box.
    void opslaanAlsPdf()
    {
        laad(lesFrans());
        QPrintPreviewDialog *v = drukAf(1, AfdrukSoort::Overhoring);
        QDir(map.path()).mkdir(QStringLiteral("pdf"));
        const QString pad = map.filePath(QStringLiteral("pdf/toets.pdf"));
        kwtest::Wachtrij::bestand(pad);
        QTest::mouseClick(knop(v, "PdfBtn"), Qt::LeftButton);
        const kwtest::Wachtrij::Bestandsdialoog getoond = kwtest::Wachtrij::bestandsdialogen().last();
        QCOMPARE(getoond.soort, FileDialog::Opslaan);
        QCOMPARE(getoond.fileName, QString::fromUtf8("Frans – les 3 - Overhoring.pdf"));
        QCOMPARE(getoond.filter, QStringLiteral("PDF-bestanden *.pdf|*.pdf|Alle bestanden *.*|*.*"));
        QCOMPARE(getoond.defaultExt, QStringLiteral("pdf"));
        QVERIFY(leesBestand(pad).starts_with("%PDF-"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());

        // Over a file that is there: asked first; Cancel leaves it.
        QFile::remove(pad);
        schrijfBestand(map, QStringLiteral("pdf/toets.pdf"), "oud");
        QVERIFY(::link(QFile::encodeName(pad).constData(), QFile::encodeName(map.filePath(QStringLiteral("oud"))).constData()) == 0);
        kwtest::Wachtrij::bestand(pad);
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        QTest::mouseClick(knop(v, "PdfBtn"), Qt::LeftButton);
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"File bestaat al. Overschrijven?"});
        QCOMPARE(leesBestand(pad), std::string("oud"));

        // OK: a new file takes the old one's place; the old file itself was never written (a second
        // name of it still holds "oud"), and nothing else is left in the folder.
        kwtest::Wachtrij::bestand(pad);
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        QTest::mouseClick(knop(v, "PdfBtn"), Qt::LeftButton);
        QVERIFY(leesBestand(pad).starts_with("%PDF-"));
        QCOMPARE(leesBestand(map.filePath(QStringLiteral("oud"))), std::string("oud"));
        QCOMPARE(QDir(map.filePath(QStringLiteral("pdf"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"toets.pdf"});

        // A folder that is not there: the error box, and the preview stays.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::bestand(map.filePath(QStringLiteral("nergens/toets.pdf")));
        QTest::mouseClick(knop(v, "PdfBtn"), Qt::LeftButton);
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Path not found."});
        QVERIFY(v->isVisible());
    }

    // The results window's "Afdrukken" after a real quiz: the name, the category, the date, the counts
    // and percentage, and every mistake with the answer given and the right one, as the quiz asked them
    // (also when the settings have changed direction since).
    void resultatenOpPapier_data()
    {
        QTest::addColumn<bool>("andersom");
        QTest::addColumn<QStringList>("antwoorden");
        QTest::addColumn<QStringList>("fouten");  // question, answer given, right answer
        QTest::newRow("zoals gemaakt")
            << false << QStringList{"de hond", "het kind", "het hart", "  "}
            << QStringList{"la fille", "het kind", "het meisje", QString::fromUtf8("le garçon"), "de jongen"};
        QTest::newRow("andersom")
            << true << QStringList{"le chien", "la fille", "le coeur", "le garcon"}
            << QStringList{"het hart", "le coeur", QString::fromUtf8("le cœur"), "de jongen", "le garcon",
                           QString::fromUtf8("le garçon")};
    }
    void resultatenOpPapier()
    {
        QFETCH(bool, andersom);
        QFETCH(QStringList, antwoorden);
        QFETCH(QStringList, fouten);
        laad(lesFrans());
        kwtest::bank().HuidigeCat = 2;
        kwtest::instellingen().Hoeveel = 4;
        kwtest::instellingen().Wat = 1;
        kwtest::instellingen().InVolgorde = true;
        kwtest::instellingen().GoedeTonen = false;
        kwtest::instellingen().Andersom = andersom;
        FKwistelen.bouw()->begin();
        verwerk();
        for (const QString &a : antwoorden) {
            typ(FKwistelen.bouw(), "AntwEdit", a);
            klik(FKwistelen.bouw(), "OKBtn");
            verwerk();
        }
        QVERIFY(FResultaten.bouw()->isVisible());
        kwtest::instellingen().Andersom = !andersom;
        kwtest::Wachtrij::laatOpen();
        QTest::mouseClick(knop(FResultaten.bouw(), "AfdrukBtn"), Qt::LeftButton);
        QPrintPreviewDialog *v = kwtest::Wachtrij::open<QPrintPreviewDialog>();
        QVERIFY(v && v->isVisible());
        const QStringList bladen = paginas(bewaar(v, "resultaten.pdf"));
        QCOMPARE(bladen.size(), 1);
        QCOMPARE(nietOpVolgorde(bladen[0], QStringList{QStringLiteral("Resultaten"), vandaag, QStringLiteral("Juf Ans"),
                                                       QString::fromUtf8("In de categorie: Frans – les 3"),
                                                       QStringLiteral("Gemaakt: 4 opgaven"), QStringLiteral("Goed: 2"),
                                                       QStringLiteral("Fout: 2"), QStringLiteral("Percentage goed: 50"),
                                                       QStringLiteral("Vraag"), QStringLiteral("Foute antwoord"),
                                                       QStringLiteral("Goede antwoord")}
                                               + fouten + QStringList{QStringLiteral("blad 1 van 1")}),
                 QString());
    }

    // A mistake on a sound question prints the clip's name; no mistakes print "Geen fouten.".
    void resultatenGeluidEnZonderFouten()
    {
        laad(lesFrans());
        kwtest::bank().HuidigeCat = 2;
        kwtest::beurt().AantGoed = 1;
        kwtest::beurt().AantFout = 1;
        kwtest::beurt().Foutenlijst.push_back({2, 9, ansi("de kat")});
        FResultaten.bouw()->show();
        kwtest::Wachtrij::laatOpen();
        QTest::mouseClick(knop(FResultaten.bouw(), "AfdrukBtn"), Qt::LeftButton);
        QString tekst = paginas(bewaar(kwtest::Wachtrij::open<QPrintPreviewDialog>(), "geluid.pdf")).value(0);
        QCOMPARE(nietOpVolgorde(tekst, {QStringLiteral("Percentage goed: 50"), geluidTekst, QStringLiteral("de kat"),
                                        QStringLiteral("de blaf")}),
                 QString());

        kwtest::beurt() = kw::TBeurt{};  // no quiz yet
        kwtest::Wachtrij::laatOpen();
        QTest::mouseClick(knop(FResultaten.bouw(), "AfdrukBtn"), Qt::LeftButton);
        tekst = paginas(bewaar(kwtest::Wachtrij::open<QPrintPreviewDialog>(), "leeg.pdf")).value(0);
        QCOMPARE(nietOpVolgorde(tekst, {QStringLiteral("Gemaakt: 0 opgaven"), QStringLiteral("Percentage goed: 0"),
                                        QStringLiteral("Geen fouten.")}),
                 QString());
    }

    // Any script is printed with a font that has it, embedded in the PDF: Greek and Russian from the
    // print font, Chinese from another font of the system.
    void elkSchrift()
    {
        Afdruk a = resultatenAfdruk(QStringLiteral("Λένα"), QStringLiteral("Русский"), vandaag, 1, 2, 33,
                                    {{QStringLiteral("你好"), QStringLiteral("ni hao"), QStringLiteral("你好吗")},
                                     {QStringLiteral("книга"), QStringLiteral("kniga"), QStringLiteral("βιβλίο")}});
        const QString pdf = map.filePath(QStringLiteral("schrift.pdf"));
        bewaarPdf(pdf, a, standaardOpmaak());
        inzage(pdf);
        const QString tekst = paginas(pdf).value(0);
        QCOMPARE(nietOpVolgorde(tekst, {QStringLiteral("Λένα"), QStringLiteral("Русский"), QStringLiteral("你好"),
                                        QStringLiteral("ni hao"), QStringLiteral("你好吗"), QStringLiteral("книга"),
                                        QStringLiteral("kniga"), QStringLiteral("βιβλίο")}),
                 QString());
        const QString fonts = draai("pdffonts", {pdf});
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSans")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("WenQuanYi")), qPrintable(fonts));
        // Every font embedded ("emb" yes).
        static const QRegularExpression nietIngebed(QStringLiteral("\\s+no\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"),
                                                    QRegularExpression::MultilineOption);
        QVERIFY2(!nietIngebed.match(fonts).hasMatch(), qPrintable(fonts));
    }
};

QTEST_MAIN(TstAfdrukken)
#include "tst_afdrukken.moc"
