// "Bewaren" onto a disk that is full or fills up half-way: the old lesson stays byte for byte, the
// error box says "Disk full.", the lesson stays marked unsaved and closing still asks.
#include "filedialog.h"
#include "herstel.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfmain.h"
#include "vensters.h"
#include "volleschijf.h"
#include "vragenbank.h"

#include <QAction>
#include <QWindow>
#include <QtTest>

using kw::FileDialog;
using kw::FMain;
using kw::MessageBox;
using kwtest::VolleSchijf;

namespace {

// A lesson of jan's with `vragen` questions in one category, about 52 bytes each.
std::string les(int vragen, const std::string &categorie)
{
    std::string s = "jan\r\ngeheim\r\n1\r\n" + categorie + "\r\n" + std::to_string(vragen) + "\r\n";
    for (int q = 1; q <= vragen; ++q)
        s += "vraag " + std::to_string(q) + "\r\nantwoord " + std::to_string(q) + "\r\n" + categorie +
             "\r\n1\r\n2\r\n01-01-2026\r\n\r\n";
    return s;
}

// The two lessons merged, as "Bewaren" writes them.
std::string beide(int vragen)
{
    const std::string a = les(vragen, "Dieren"), b = les(vragen / 4, "Kleuren");
    const auto vragenDeel = [](const std::string &l) {
        size_t p = 0;
        for (int i = 0; i < 5; ++i)
            p = l.find("\r\n", p) + 2;
        return l.substr(p);
    };
    return "jan\r\ngeheim\r\n2\r\nDieren\r\n" + std::to_string(vragen) + "\r\nKleuren\r\n" +
           std::to_string(vragen / 4) + "\r\n" + vragenDeel(a) + vragenDeel(b);
}

QAction *actie(const char *naam) { return FMain->findChild<QAction *>(QLatin1String(naam)); }

QString titel()
{
    FMain->winId();
    return FMain->windowHandle()->title();
}

QStringList inMap(const QString &map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TstBewaren : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
    }
    void cleanup() { kw::ruimVenstersOp(); }

    void volleSchijf_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<int>("vragen");
        QTest::addColumn<int>("deel");  // the room left: 0 none, 1 half the new file, 2 twice the new file
        for (const int soort : {int(VolleSchijf::Grens), int(VolleSchijf::Tmpfs)}) {
            const char *s = soort == VolleSchijf::Grens ? "grens" : "tmpfs";
            for (const int vragen : {80, 8000}) {
                const char *g = vragen == 80 ? "4 KB" : "400 KB";
                QTest::addRow("%s, %s, schijf vol", s, g) << soort << vragen << 0;
                QTest::addRow("%s, %s, vol halverwege", s, g) << soort << vragen << 1;
                QTest::addRow("%s, %s, ruimte genoeg", s, g) << soort << vragen << 2;
            }
        }
    }
    void volleSchijf()
    {
        QFETCH(int, soort);
        QFETCH(int, vragen);
        QFETCH(int, deel);
        if (soort == VolleSchijf::Tmpfs && !VolleSchijf::kanTmpfs())
            QSKIP("a tmpfs can only be mounted by root");

        const std::string oud = les(vragen, "Dieren");
        const std::string bij = les(vragen / 4, "Kleuren");
        // The new file: both lessons' questions, a few header lines more than the two together.
        const qint64 nieuw = qint64(oud.size() + bij.size());
        QString fout;
        VolleSchijf schijf(VolleSchijf::Soort(soort), 4 * nieuw + 256 * 1024, &fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        const QString pad = schijf.map() + QStringLiteral("/les.les");
        QTemporaryDir elders;
        {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(oud.data(), qint64(oud.size())), qint64(oud.size()));
        }
        QCOMPARE(QFileInfo(pad).size(), qint64(oud.size()));

        FMain->show();
        FMain->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        kwtest::Wachtrij::bestand(pad);
        actie("MLaden")->trigger();
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(elders, "bij.les", bij));
        actie("Bijladen1")->trigger();
        QCOMPARE(kwtest::bank().AantCat(), 2);
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));
        FMain->herstel()->wacht();  // the recovery file is written elsewhere, before the disk fills
        kwtest::Wachtrij::wisBerichten();

        // Room in whole pages, as a file system hands it out: half the new file is at least one page and
        // less than the file.
        const qint64 ruimte = deel == 0   ? 0
                              : deel == 1 ? std::max<qint64>(4096, nieuw / 2 / 4096 * 4096)
                                          : (2 * nieuw + 4095) / 4096 * 4096;
        QVERIFY(ruimte < nieuw || deel == 2);
        QVERIFY(schijf.vul(ruimte));
        kwtest::Wachtrij::bestand(pad);
        kwtest::Wachtrij::antwoord(MessageBox::OK);  // "File bestaat al. Overschrijven?"
        actie("MBewaren")->trigger();
        kwtest::verwerk();
        const bool lukt = deel == 2;

        QCOMPARE(inMap(schijf.map()), QStringList{"les.les"});
        if (lukt) {
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"File bestaat al. Overschrijven?"});
            QCOMPARE(titel(), QStringLiteral("Kwistelen"));
            QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(pad), "geheim"), beide(vragen));
            return;
        }
        QCOMPARE(kwtest::leesBestand(pad), oud);
        const QList<kw::Dialoogloper::Bericht> getoond = kwtest::Wachtrij::berichten();
        QCOMPARE(getoond.size(), 2);
        QCOMPARE(getoond[1].soort, MessageBox::Foutmelding);
        QCOMPARE(getoond[1].titel, QStringLiteral("Kwistelen"));
        QCOMPARE(getoond[1].tekst, QStringLiteral("Disk full."));
        QVERIFY(kwtest::bank().gewijzigd());
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));

        // Closing asks, with the disk still full; "Annuleren" keeps everything.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::keuze(MessageBox::Annuleren);
        QTest::keyClick(FMain, Qt::Key_Q, Qt::ControlModifier);
        kwtest::verwerk();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Wijzigingen bewaren?"});
        QCOMPARE(kwtest::Wachtrij::berichten().first().soort, MessageBox::BewaarVraag);
        QVERIFY(FMain->isVisible());
        QCOMPARE(kwtest::leesBestand(pad), oud);
        schijf.ruimOp();
    }
};

QTEST_MAIN(TstBewaren)
#include "tst_bewaren.moc"
