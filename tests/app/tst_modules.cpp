// The sound code is a module, loaded by the first clip, and metafiles are drawn by a helper program:
// what the program has mapped into its memory before and after, what a user gets when a module or the
// helper is missing, and the modules and the helper found from the program's folder in an installed
// tree that was moved.
//
// The slots run in this order in one process: the first one looks at a program that has not yet
// loaded anything of either module.
#include "bankdialogen.h"
#include "errors.h"
#include "filedialog.h"
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "module.h"
#include "plaatje.h"
#include "speelgeluid.h"
#include "spraak.h"
#include "testsupport.h"
#include "tffouten.h"
#include "tfkwistelen.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QtTest>

using kw::FMain;
using kw::MessageBox;

namespace {

const QString plaatjes = QStringLiteral(KW_PLAATJES "/");

// The files mapped into this process, by full path.
QStringList gemapt()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    QStringList paden;
    for (const QByteArray &regel : maps.readAll().split('\n')) {
        const qsizetype begin = regel.indexOf('/');
        if (begin >= 0) {
            const QString pad = QString::fromLocal8Bit(regel.mid(begin));
            if (!paden.contains(pad))
                paden << pad;
        }
    }
    return paden;
}

// Which of these libraries (by the start of their file name) are mapped, in the order given.
QString geladen(const QStringList &namen)
{
    QStringList uit;
    const QStringList paden = gemapt();
    for (const QString &naam : namen)
        for (const QString &pad : paden)
            if (QFileInfo(pad).fileName().startsWith(naam)) {
                uit << naam;
                break;
            }
    return uit.join(QLatin1Char(' '));
}

const QStringList geluidCode = {"geluid.so", "libQt6Multimedia", "libsndfile"};
// Not Qt SVG: Qt's own SVG image format plugin maps it at start in any program with a menu bar.
const QStringList metafileCode = {"libwmf", "libemf2svg"};
const QStringList spraakCode = {"spraak.so", "libespeak-ng"};

QAction *actie(const char *naam) { return FMain->findChild<QAction *>(QLatin1String(naam)); }
QLabel *totaalImg() { return FMain->findChild<QLabel *>(QStringLiteral("TotaalImg")); }

void kiesAchtergrond(const QString &pad)
{
    kwtest::Wachtrij::bestand(pad);
    actie("MAchtergrond")->trigger();
}

QByteArray bitmap(QSize maat)
{
    QImage beeld(maat, QImage::Format_RGB32);
    beeld.fill(Qt::green);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, "BMP");
    return data;
}

// A WAV of a tenth of a second of silence: 8 kHz, 8-bit mono.
QByteArray wav()
{
    QByteArray b;
    const auto w16 = [&b](int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto w32 = [&w16](qint64 v) { w16(int(v & 0xffff)); w16(int((v >> 16) & 0xffff)); };
    b.append("RIFF");
    w32(36 + 800);
    b.append("WAVEfmt ");
    w32(16);
    for (int v : {1, 1})
        w16(v);
    w32(8000);
    w32(8000);
    for (int v : {1, 8})
        w16(v);
    b.append("data");
    w32(800);
    b.append(QByteArray(800, char(0x80)));
    return b;
}

} // namespace

class TstModules : public QObject {
    Q_OBJECT
    QTemporaryDir map;
    QStringList gestart;

private slots:
    void init()
    {
        kwtest::begin();
        kw::MediaPlayer::setTestApparaat(nullptr);
        gestart.clear();
        kw::setTestStarter([this](const QString &pad) { gestart << pad; });
    }
    void cleanup()
    {
        kw::setTestStarter(nullptr);
        kw::ruimVenstersOp();
    }

    // Started as the program starts, with the windows that own a media player built and a bitmap as
    // the background, nothing of the sound, speech or metafile code is loaded. A metafile is drawn by
    // the helper program, so the program maps none of the metafile code, then or later; the first
    // player that is opened loads the sound code, the first voice asked for the speech code.
    void geladenBijEersteGebruik()
    {
        kwtest::bank().Gebruiker = {};
        kw::maakVensters(kwtest::staat());
        kwtest::naamEnWachtwoord({"jan", "geheim", true});
        QVERIFY(FMain->FormShow());
        FMain->show();
        QVERIFY(kw::FKwistelen.bouw() && kw::FFouten.bouw() && kw::FMaken.bouw());
        kiesAchtergrond(kwtest::schrijfBestand(map, "groen.bmp", bitmap(QSize(30, 20)).toStdString()));
        QCOMPARE(totaalImg()->size(), QSize(30, 20));
        QCOMPARE(geladen(geluidCode + metafileCode + spraakCode), QString());

        kiesAchtergrond(plaatjes + "libreoffice.wmf");
        QCOMPARE(totaalImg()->size(), QSize(373, 273));
        QCOMPARE(geladen(metafileCode + geluidCode), QString());

        kw::MediaPlayer speler;
        QVERIFY_THROWS_EXCEPTION(kw::EMCIDeviceError, speler.Open());  // no file name
        QCOMPARE(geladen(geluidCode), geluidCode.join(QLatin1Char(' ')));
        QCOMPARE(geladen(spraakCode), QString());

        QString fout;
        QVERIFY2(!kw::spraakStemmen(&fout).isEmpty(), qPrintable(fout));
        QCOMPARE(geladen(spraakCode), spraakCode.join(QLatin1Char(' ')));
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
    }

    // Without the modules: a clip goes to the system's own player, as on a computer without sound,
    // and a metafile is refused with an error that names the missing helper; bitmaps still load.
    void zonderModules()
    {
        QTemporaryDir leeg;
        const QStringList vorige = kw::setModuleMappen({leeg.path()});
        kw::maakVensters(kwtest::staat());
        FMain->show();

        const QString clip = kwtest::schrijfBestand(map, "FransN1.wav", wav().toStdString());
        kw::MediaPlayer speler;
        speler.FileName = clip;
        try {
            speler.Open();
            QFAIL("no device error");
        } catch (const kw::EMCIDeviceError &e) {
            QCOMPARE(QString::fromStdString(e.tekst()), QStringLiteral("Er is geen geluidsapparaat"));
        }
        QVERIFY(!speler.isOpen());
        QVERIFY_THROWS_EXCEPTION(kw::EMCIDeviceError, speler.Play());
        kw::SpeelGeluid(speler, clip.toStdString());
        QCOMPARE(gestart, QStringList{clip});

        kiesAchtergrond(plaatjes + "inkscape.emf");
        const auto getoond = kwtest::Wachtrij::berichten();
        QCOMPARE(getoond.size(), 1);
        QCOMPARE(getoond.first().soort, MessageBox::Foutmelding);
        QCOMPARE(getoond.first().tekst, QStringLiteral("Windows-metafiles kunnen niet worden getoond: het "
                                                       "programmaonderdeel daarvoor (kwistelen-metafile) "
                                                       "ontbreekt of kan niet worden gestart."));
        QCOMPARE(totaalImg()->size(), QSize(800, 566));  // the built-in background stays
        kwtest::Wachtrij::wisBerichten();
        kiesAchtergrond(kwtest::schrijfBestand(map, "groen.bmp", bitmap(QSize(30, 20)).toStdString()));
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QCOMPARE(totaalImg()->size(), QSize(30, 20));

        kw::setModuleMappen(vorige);
    }

    // Modules and a helper of another version of the program: refused as missing ones are, before any
    // of a module's code is loaded, and the log says why.
    void andereVersie()
    {
        const QStringList vorige = kw::setModuleMappen({QStringLiteral(KW_VREEMDE_MODULES)});
        kw::maakVensters(kwtest::staat());
        FMain->show();

        QTest::ignoreMessage(QtWarningMsg, "kwistelen: module geluid.so hoort bij een andere versie van het programma");
        kw::MediaPlayer speler;
        speler.FileName = kwtest::schrijfBestand(map, "FransN1.wav", wav().toStdString());
        try {
            speler.Open();
            QFAIL("no device error");
        } catch (const kw::EMCIDeviceError &e) {
            QCOMPARE(QString::fromStdString(e.tekst()), QStringLiteral("Er is geen geluidsapparaat"));
        }

        QTest::ignoreMessage(QtWarningMsg,
                             "kwistelen: kwistelen-metafile hoort bij een andere versie van het programma");
        kiesAchtergrond(plaatjes + "inkscape.emf");
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(
                                            "Windows-metafiles kunnen niet worden getoond: het programmaonderdeel "
                                            "daarvoor (kwistelen-metafile) ontbreekt of kan niet worden gestart.")});
        QCOMPARE(totaalImg()->size(), QSize(800, 566));
        for (const QString &pad : gemapt())
            QVERIFY2(!pad.startsWith(QStringLiteral(KW_VREEMDE_MODULES)), qPrintable(pad));

        kw::setModuleMappen(vorige);
    }

    // An installed tree moved elsewhere: the program in its bin folder finds the modules and the
    // metafile helper where they are installed, by the path from its own folder.
    void geinstalleerdeBoom()
    {
        QTemporaryDir boom;
        const QString bin = boom.filePath(QStringLiteral("elders/bin"));
        const QString modules = boom.filePath(QStringLiteral("elders/" KW_MODULE_INSTALL));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(modules));
        for (const char *naam : {"geluid.so", "kwistelen-metafile"})
            QVERIFY(QFile::copy(QStringLiteral(KW_MODULE_BOUWMAP "/") + QLatin1String(naam),
                                modules + QLatin1Char('/') + QLatin1String(naam)));
        const QStringList vorige = kw::setModuleMappen(kw::moduleMappen(bin));

        const std::optional<QImage> beeld = kw::laadPlaatje(plaatjes + "inkscape.wmf");
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), QSize(400, 300));
        kw::MediaPlayer speler;
        try {
            speler.Open();
            QFAIL("no device error");
        } catch (const kw::EMCIDeviceError &e) {
            // The device's own answer, not the one for a missing module.
            QCOMPARE(QString::fromStdString(e.tekst()), QStringLiteral("Er is geen geluidsbestand opgegeven"));
        }
        const QStringList paden = gemapt();
        for (const char *naam : {"geluid.so"})
            QVERIFY2(paden.contains(QDir(modules).canonicalPath() + QLatin1Char('/') + QLatin1String(naam)),
                     naam);

        kw::setModuleMappen(vorige);
    }
};

QTEST_MAIN(TstModules)
#include "tst_modules.moc"
