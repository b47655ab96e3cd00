// The main window's background picture and its help window, through the real menu.
#include "filedialog.h"
#include "helpvenster.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfmain.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using kw::FileDialog;
using kw::FMain;
using kw::MessageBox;

namespace {

QAction *actie(const char *naam)
{
    return FMain->findChild<QAction *>(QLatin1String(naam));
}

QLabel *totaalImg()
{
    return FMain->findChild<QLabel *>(QStringLiteral("TotaalImg"));
}

QImage getoondBeeld()
{
    return totaalImg()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray bitmap(QSize maat, QColor kleur, const char *formaat = "BMP")
{
    QImage beeld(maat, QImage::Format_RGB32);
    beeld.fill(kleur);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, formaat);
    return data;
}

// A placeable Windows metafile of 2 x 1 inch (192 x 96 pixels), filled with one red rectangle.
QByteArray rodeWmf()
{
    QByteArray b;
    const auto w16 = [&b](int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto w32 = [&w16](qint64 v) { w16(int(v & 0xffff)); w16(int((v >> 16) & 0xffff)); };
    w32(0x9AC6CDD7u);
    for (int v : {0, 0, 0, 2000, 1000, 1000})
        w16(v);
    w32(0);
    int som = 0;
    for (int i = 0; i < 20; i += 2)
        som ^= uchar(b[i]) | uchar(b[i + 1]) << 8;
    w16(som);
    const QList<QList<int>> records = {{0x020C, 1000, 2000},     {0x02FA, 5, 0, 0, 0, 0}, {0x012D, 0},
                                       {0x02FC, 0, 0x00FF, 0, 0}, {0x012D, 1},            {0x041B, 1000, 2000, 0, 0},
                                       {0x0000}};
    int woorden = 9;
    for (const auto &r : records)
        woorden += 2 + int(r.size());
    for (int v : {1, 9, 0x0300})
        w16(v);
    w32(woorden);
    w16(2);
    w32(7);
    w16(0);
    for (const auto &r : records) {
        w32(2 + r.size());
        for (int v : r)
            w16(v);
    }
    return b;
}

} // namespace

class TstAchtergrondHelp : public QObject {
    Q_OBJECT
    QTemporaryDir map;
    const QString helpMap = QStringLiteral(KW_HELP_DIR);

    QString bestand(const QString &naam, const QByteArray &data)
    {
        return kwtest::schrijfBestand(map, naam, data.toStdString());
    }

    void kiesAchtergrond(const QString &pad)
    {
        kwtest::Wachtrij::bestand(pad);
        actie("MAchtergrond")->trigger();
    }

    kw::HelpVenster *helpVenster() { return FMain->findChild<kw::HelpVenster *>(QStringLiteral("HelpVenster")); }

private slots:
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        FMain->HelpFile = helpMap + QStringLiteral("/Kwistelen.html");
        FMain->show();
    }
    void cleanup() { kw::ruimVenstersOp(); }

    void ingebouwdeAchtergrond()
    {
        QCOMPARE(totaalImg()->geometry(), QRect(0, 0, 800, 566));
        QCOMPARE(totaalImg()->pixmap().size(), QSize(800, 566));
        QCOMPARE(getoondBeeld(), QImage(QStringLiteral(":/kwistelen/achtergrond.png")).convertToFormat(QImage::Format_RGB32));
        QVERIFY(!FMain->windowIcon().isNull());
    }

    // The built-in background is drawn when the window is first shown: a picture chosen before that,
    // and a later showing, leave the chosen one in place.
    void gekozenVoorHetEersteTonen()
    {
        kw::ruimVenstersOp();
        kw::maakVensters(kwtest::staat());
        kiesAchtergrond(bestand("klein.bmp", bitmap(QSize(30, 20), Qt::green)));
        FMain->show();
        FMain->hide();
        FMain->show();
        QCOMPARE(totaalImg()->geometry(), QRect(0, 0, 30, 20));
        QCOMPARE(getoondBeeld().pixelColor(15, 10), QColor(Qt::green));
    }

    // Not a picture of its kind: the message, and the former picture stays.
    void geenGeldigPlaatje_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("tekstbestand") << "lees mij.txt" << QByteArray("Gewoon tekst, geen plaatje.\r\n");
        QTest::newRow("png") << "groen.png" << bitmap(QSize(40, 30), Qt::green, "PNG");
        QTest::newRow("rommel als bmp") << "rommel.bmp" << QByteArray(500, 'x');
        QTest::newRow("rommel als wmf") << "rommel.wmf" << QByteArray(500, 'x');
        QTest::newRow("rommel als emf") << "rommel.emf" << QByteArray(500, 'x');
    }
    void geenGeldigPlaatje()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, data);
        const QImage voor = getoondBeeld();
        kiesAchtergrond(bestand(naam, data));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{" Geen geldig plaatjes bestand"});
        QCOMPARE(kwtest::Wachtrij::berichten().first().soort, MessageBox::Eigen);
        QCOMPARE(totaalImg()->geometry(), QRect(0, 0, 800, 566));
        QCOMPARE(getoondBeeld(), voor);
    }

    // A new picture takes its own size at the top-left corner: smaller or larger than the window.
    void anderPlaatje_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("maat");
        QTest::addColumn<QColor>("kleur");
        QTest::newRow("kleine bmp") << "klein.bmp" << bitmap(QSize(300, 200), Qt::green) << QSize(300, 200)
                                    << QColor(Qt::green);
        QTest::newRow("grote BMP") << "GROOT.BMP" << bitmap(QSize(1200, 900), Qt::blue) << QSize(1200, 900)
                                   << QColor(Qt::blue);
        QTest::newRow("ico") << "icoon.ico" << bitmap(QSize(32, 32), Qt::yellow, "ICO") << QSize(32, 32)
                             << QColor(Qt::yellow);
        QTest::newRow("wmf") << "rood.wmf" << rodeWmf() << QSize(192, 96) << QColor(Qt::red);
    }
    void anderPlaatje()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, data);
        QFETCH(QSize, maat);
        QFETCH(QColor, kleur);
        kiesAchtergrond(bestand(naam, data));
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(totaalImg()->geometry(), QRect(QPoint(0, 0), maat));
        QCOMPARE(totaalImg()->pixmap().size(), maat);
        QCOMPARE(getoondBeeld().pixelColor(maat.width() / 2, maat.height() / 2), kleur);
    }

    void geannuleerdVeranderdNiets()
    {
        const QImage voor = getoondBeeld();
        kwtest::Wachtrij::geenBestand();
        actie("MAchtergrond")->trigger();
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QCOMPARE(totaalImg()->geometry(), QRect(0, 0, 800, 566));
        QCOMPARE(getoondBeeld(), voor);
    }

    // A file that cannot be opened is reported by the general error handler; the picture stays.
    void bestandOntbreekt()
    {
        kiesAchtergrond(bestand("klein.bmp", bitmap(QSize(30, 20), Qt::green)));
        kiesAchtergrond(map.filePath("weg.bmp"));
        const auto getoond = kwtest::Wachtrij::berichten();
        QCOMPARE(getoond.size(), 1);
        QCOMPARE(getoond.first().soort, MessageBox::Foutmelding);
        QCOMPARE(getoond.first().tekst, QStringLiteral("File not found."));
        QCOMPARE(totaalImg()->geometry(), QRect(0, 0, 30, 20));
    }

    // The command shares the open dialog with "Laden" and sets nothing on it: before a load the
    // dialog lists all files, after one it still carries the lesson filter.
    void gedeeldeOpenDialoog()
    {
        kwtest::Wachtrij::geenBestand();
        actie("MAchtergrond")->trigger();
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().last().filter, QString());

        const QString les = QString::fromStdString(kwtest::les({"jan", "-algemeen-", "0"}));
        kwtest::Wachtrij::bestand(bestand("les.les", les.toLatin1()));
        actie("MLaden")->trigger();
        QVERIFY(actie("Bijladen1")->isEnabled());
        kiesAchtergrond(bestand("groen.bmp", bitmap(QSize(50, 40), Qt::green)));
        const auto dialoog = kwtest::Wachtrij::bestandsdialogen().last();
        QCOMPARE(dialoog.filter, QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*"));
        QCOMPARE(dialoog.filterIndex, 1);
        QCOMPARE(dialoog.title, QString());
        QCOMPARE(totaalImg()->geometry(), QRect(0, 0, 50, 40));
    }

    // "Help" opens the contents page of the help document in the help window, also after the user
    // went to another page.
    void helpToontInhoud()
    {
        QVERIFY(!helpVenster());
        actie("MHelp")->trigger();
        kw::HelpVenster *venster = helpVenster();
        QVERIFY(venster);
        QVERIFY(venster->isVisible());
        QTextBrowser *browser = venster->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser"));
        QCOMPARE(browser->source().fileName(), QStringLiteral("Kwistelen.html"));
        QCOMPARE(browser->documentTitle(), QStringLiteral("Kwistelen Help - Inhoud"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Achtergrond instellen")));

        // Follow the first link, go back with the button, forward again, then "Help" once more.
        const QRegularExpression link(QStringLiteral("href=\"([^\"#]+\\.html)"));
        const QString html = QString::fromUtf8(kwtest::leesBestand(FMain->HelpFile).c_str());
        const QString doel = link.match(html).captured(1);
        QVERIFY(!doel.isEmpty());
        browser->setSource(QUrl(doel));
        QCOMPARE(browser->source().fileName(), doel);
        QVERIFY(!browser->toPlainText().isEmpty());
        auto *terug = venster->findChild<QToolButton *>(QStringLiteral("TerugBtn"));
        QVERIFY(terug->isEnabled());
        terug->click();
        QCOMPARE(browser->source().fileName(), QStringLiteral("Kwistelen.html"));
        venster->findChild<QToolButton *>(QStringLiteral("VooruitBtn"))->click();
        QCOMPARE(browser->source().fileName(), doel);

        actie("MHelp")->trigger();
        QCOMPARE(helpVenster(), venster);
        QCOMPARE(browser->source().fileName(), QStringLiteral("Kwistelen.html"));
        QVERIFY(!terug->isEnabled());
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
    }

    void helpOntbreekt()
    {
        FMain->HelpFile = map.filePath(QStringLiteral("Help/Kwistelen.html"));
        actie("MHelp")->trigger();
        QVERIFY(helpVenster() && helpVenster()->isVisible());
        const QString tekst = helpVenster()->browser()->toPlainText();
        QVERIFY2(tekst.contains(QStringLiteral("niet gevonden")), qPrintable(tekst));
        QVERIFY(tekst.contains(QDir::toNativeSeparators(FMain->HelpFile)));
    }

    // Every page of the help document is reached from the contents page, and every link leads to a
    // page (and anchor) or file that is there.
    void helpDocumentSamenhangend()
    {
        const QDir dir(helpMap);
        const QStringList paginas = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(paginas.contains(QStringLiteral("Kwistelen.html")));
        const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
        const QRegularExpression anker(QStringLiteral("(?:id|name)=\"([^\"]+)\""));
        QSet<QString> bereikt{QStringLiteral("Kwistelen.html")};
        QStringList teDoen{QStringLiteral("Kwistelen.html")};
        while (!teDoen.isEmpty()) {
            const QString pagina = teDoen.takeFirst();
            const QString html = QString::fromUtf8(kwtest::leesBestand(dir.filePath(pagina)).c_str());
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(pagina));
            for (const auto &m : link.globalMatch(html)) {
                const QString doel = m.captured(1);
                QVERIFY2(!doel.contains(QLatin1Char(':')), qPrintable(pagina + ": " + doel));
                const QString bestandsnaam = doel.section(QLatin1Char('#'), 0, 0);
                const QString ankernaam = doel.section(QLatin1Char('#'), 1);
                const QString doelpagina = bestandsnaam.isEmpty() ? pagina : bestandsnaam;
                if (!doelpagina.endsWith(QLatin1String(".html"))) {
                    // the style sheet
                    QVERIFY2(dir.exists(doelpagina), qPrintable(pagina + ": " + doel));
                    continue;
                }
                QVERIFY2(paginas.contains(doelpagina), qPrintable(pagina + ": " + doel));
                if (!ankernaam.isEmpty()) {
                    const QString doelHtml =
                        QString::fromUtf8(kwtest::leesBestand(dir.filePath(doelpagina)).c_str());
                    bool gevonden = false;
                    for (const auto &a : anker.globalMatch(doelHtml))
                        gevonden = gevonden || a.captured(1) == ankernaam;
                    QVERIFY2(gevonden, qPrintable(pagina + ": " + doel));
                }
                if (!bereikt.contains(doelpagina)) {
                    bereikt.insert(doelpagina);
                    teDoen << doelpagina;
                }
            }
        }
        QCOMPARE(QStringList(bereikt.begin(), bereikt.end()).size(), paginas.size());
    }
};

QTEST_MAIN(TstAchtergrondHelp)
#include "tst_achtergrondhelp.moc"
