// Playing a clip with SpeelGeluid, and handing files to the system's player with StartFile.
// Playing runs on a real sound server (scripts/geluidserver.sh); the case without one runs this same
// program again as a child process in an environment where no sound server can be found.
#include "codec.h"
#include "errors.h"
#include "geengewoonbestand.h"
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "speelgeluid.h"
#include "testsupport.h"
#include "toon.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>


using kw::MediaPlayer;
using kw::MessageBox;

namespace {

// When this environment variable is set, main runs ZonderGeluidserver instead of TstSpeelGeluid;
// zonderGeluidserver hands the same name to kwtest::draaiZonderGeluidserver for the child run.
const char *const zonderServerVlag = "KW_TEST_ZONDER_GELUIDSERVER";

// Half a second of a tone as a 16-bit WAV; returns the path.
QString maakWav(const QString &pad)
{
    // The path maakToon returns is passed back, so callers can write lees(maakWav(pad)) and keep
    // the bytes of a clip they have just made.
    return kwtest::maakToon(pad, 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5, 440.0);
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty file read
// the same here; the "geen" check in startFile uses QFile::exists for that reason.
QByteArray lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file that cannot be opened ends the whole test program through qFatal; the data is flushed
// when f is destroyed at the end of the scope.
void schrijf(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(pad));
    f.write(inhoud);
}

// The kw calls take std::string paths, so every path goes through kw::vanQt before it is handed
// over.
std::string ansi(const QString &pad) { return kw::vanQt(pad); }

// Expected message texts, compared exactly: the leading and trailing blanks belong to them, and
// geenGeluid and bestaatNiet are followed by the path, as in geenGeluid + pad.
const QString fouteModus = QStringLiteral("Kan file niet starten, foute modus");
const QString overschrijven = QStringLiteral("File bestaat al, overschrijven?");
const QString geenGeluid = QStringLiteral(" Dit bestand is geen geluidsbestand en wordt niet geopend: ");
const QString bestaatNiet = QStringLiteral(" Dit geluidsbestand bestaat niet en wordt niet geopend: ");

} // namespace

// Common ground of both test classes: the seams in test mode, files handed to the system recorded.
class Basis : public QObject {
protected:
    // One temporary folder for all test functions of an object; tests that reuse a name remove the
    // old file first.
    QTemporaryDir map;
    // Paths that StartFile handed to the system, recorded by the test starter instead of being
    // opened.
    QStringList gestart;

    // Run before each test function, so each one starts with an empty gestart and no device hook
    // left over from the one before.
    void begin()
    {
        kwtest::begin();
        MediaPlayer::setTestApparaat(nullptr);
        gestart.clear();
        kw::setTestStarter([this](const QString &pad) { gestart << pad; });
    }
    // The starter captures this, and the device hook in foutenVanDeSpeler captures that test's
    // locals by reference; clearing both here keeps them from being called after those objects are
    // gone.
    void einde()
    {
        kw::setTestStarter(nullptr);
        MediaPlayer::setTestApparaat(nullptr);
    }
};

class TstSpeelGeluid : public Basis {
    Q_OBJECT

private slots:
    void init() { begin(); }
    void cleanup() { einde(); }

    // antwoord is queued as the answer to the overwrite question before the call. Modes are
    // matched exactly, so "Play", "Rec" and "play " are refused with fouteModus. Example: "rec,
    // exists, OK" finds a file, asks overschrijven, gets OK, hands the path over and leaves an
    // empty file.
    void startFile_data()
    {
        QTest::addColumn<QString>("modus");
        QTest::addColumn<bool>("bestaatAl");
        QTest::addColumn<int>("antwoord");  // -1: no question expected
        QTest::addColumn<QStringList>("teksten");
        QTest::addColumn<bool>("gestart");
        QTest::addColumn<QString>("daarna");  // "zelfde", "leeg" or "geen" (no file)
        const int geen = -1;
        QTest::newRow("play") << "play" << true << geen << QStringList() << true << "zelfde";
        QTest::newRow("open") << "open" << true << geen << QStringList() << true << "zelfde";
        QTest::newRow("rec, new file") << "rec" << false << geen << QStringList() << true << "leeg";
        QTest::newRow("rec, exists, Cancel") << "rec" << true << int(MessageBox::Cancel) << QStringList{overschrijven}
                                             << false << "zelfde";
        QTest::newRow("rec, exists, OK") << "rec" << true << int(MessageBox::OK) << QStringList{overschrijven} << true
                                         << "leeg";
        QTest::newRow("Play") << "Play" << true << geen << QStringList{fouteModus} << false << "zelfde";
        QTest::newRow("Rec on existing file") << "Rec" << true << geen << QStringList{fouteModus} << false << "zelfde";
        QTest::newRow("REC, new file") << "REC" << false << geen << QStringList{fouteModus} << false << "geen";
        QTest::newRow("empty mode") << "" << true << geen << QStringList{fouteModus} << false << "zelfde";
        QTest::newRow("other verb") << "print" << true << geen << QStringList{fouteModus} << false << "zelfde";
        QTest::newRow("trailing blank") << "play " << true << geen << QStringList{fouteModus} << false << "zelfde";
    }
    void startFile()
    {
        QFETCH(QString, modus);
        QFETCH(bool, bestaatAl);
        QFETCH(int, antwoord);
        QFETCH(QStringList, teksten);
        QFETCH(bool, gestart);
        QFETCH(QString, daarna);
        // Removed first so the file of the row before cannot decide whether it already exists.
        const QString pad = map.filePath(QStringLiteral("FransN7.wav"));
        QFile::remove(pad);
        QByteArray voor;
        // Keeps the bytes of the fresh clip for the "zelfde" check after the call.
        if (bestaatAl)
            voor = lees(maakWav(pad));
        // The question comes up during StartFile, so its answer must be queued beforehand.
        if (antwoord >= 0)
            kwtest::Wachtrij::antwoord(MessageBox::Antwoord(antwoord));

        kw::StartFile(ansi(pad), modus.toStdString());

        QCOMPARE(kwtest::Wachtrij::teksten(), teksten);
        // Each message has the title "Kwistelen"; only the overwrite question is of kind Vraag,
        // every other message is Eigen.
        for (const auto &g : kwtest::Wachtrij::berichten()) {
            QCOMPARE(g.titel, QStringLiteral("Kwistelen"));
            QCOMPARE(g.soort, g.tekst == overschrijven ? MessageBox::Vraag : MessageBox::Eigen);
        }
        // this-> is needed because the fetched local gestart hides the member that holds the
        // recorded paths.
        QCOMPARE(gestart ? QStringList{pad} : QStringList(), this->gestart);
        if (daarna == QLatin1String("zelfde"))
            QCOMPARE(lees(pad), voor);
        else if (daarna == QLatin1String("leeg"))
            QVERIFY(QFile::exists(pad) && QFileInfo(pad).size() == 0);
        else
            QVERIFY(!QFile::exists(pad));
    }

    // The folder "Frans" is missing: rec must report that it cannot open the file, hand nothing
    // over and not create the folder.
    void recInMapDieNietBestaat()
    {
        const QString pad = map.filePath(QStringLiteral("Frans/N1.wav"));
        kw::StartFile(ansi(pad), "rec");
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Kan file niet openen")});
        QCOMPARE(kwtest::Wachtrij::berichten().at(0).soort, MessageBox::Eigen);
        QVERIFY(gestart.isEmpty());
        QVERIFY(!QFile::exists(map.filePath(QStringLiteral("Frans"))));
    }

    // Only sound files go to the system: the type by name and by content must both be a sound type.
    void alleenGeluidNaarHetSysteem_data()
    {
        QTest::addColumn<QString>("naam");
        // "WAV" and "-" are markers that are never written as content; any other value, including
        // an empty one, becomes the file's bytes.
        QTest::addColumn<QByteArray>("inhoud");  // "WAV": a real sound file; "-": no file at all
        QTest::addColumn<QString>("melding");    // empty: handed over without a message
        const QByteArray wav("WAV");
        const QByteArray bureaublad("[Desktop Entry]\nType=Application\nExec=xterm\n");
        QTest::newRow("wav") << "clip.wav" << wav << QString();
        QTest::newRow("wav in capitals") << "CLIP.WAV" << wav << QString();
        QTest::newRow("empty clip to record into") << "FransN1.wav" << QByteArray() << QString();
        QTest::newRow("desktop entry named .wav") << "stiekem.wav" << bureaublad << geenGeluid;
        QTest::newRow("desktop entry") << "start.desktop" << bureaublad << geenGeluid;
        QTest::newRow("script holding sound") << "geluid.sh" << wav << geenGeluid;
        QTest::newRow("sound without extension") << "clip" << wav << geenGeluid;
        QTest::newRow("empty script") << "leeg.sh" << QByteArray() << geenGeluid;
        QTest::newRow("missing") << "weg.wav" << QByteArray("-") << bestaatNiet;
    }
    // Both the name and the content must be sound. A .wav holding a desktop entry is refused, and
    // so is real sound under a .sh name or with no extension; only the empty .wav to record into
    // is handed over without a message.
    void alleenGeluidNaarHetSysteem()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        const QString pad = map.filePath(naam);
        QFile::remove(pad);
        // "WAV" makes a real clip; "-" leaves the path absent, which gives the bestaatNiet
        // message.
        if (inhoud == "WAV")
            maakWav(pad);
        else if (inhoud != "-")
            schrijf(pad, inhoud);

        kw::StartFile(ansi(pad), "play");

        if (melding.isEmpty()) {
            QCOMPARE(gestart, QStringList{pad});
            QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        } else {
            QVERIFY(gestart.isEmpty());
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding + pad});
            QCOMPARE(kwtest::Wachtrij::berichten().at(0).soort, MessageBox::Eigen);
        }
    }

    // A folder with a sound name is refused with geenGeluid and is not reported as missing.
    void mapIsGeenGeluidsbestand()
    {
        const QString pad = map.filePath(QStringLiteral("map.wav"));
        QVERIFY(QDir().mkpath(pad));
        kw::StartFile(ansi(pad), "play");
        QVERIFY(gestart.isEmpty());
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{geenGeluid + pad});
    }

    // A path that holds something other than a regular file answers at once, on the real device: it
    // is not played (" Kan geluidsbestand niet vinden "), not handed to the system, not emptied to
    // record into; it stays as it was.
    void geenGewoonBestand_data() { kwtest::nietGewoneBestanden(); }
    // Each of the three calls runs under the watchdog, so one that blocks on a FIFO ends the
    // program with a message instead of hanging. voor keeps the lstat type bits so the last check
    // can show that the thing at the path was left alone.
    void geenGewoonBestand()
    {
        QFETCH(QString, soort);
        QTemporaryDir hier;
        const QString pad = kwtest::maakNietGewoon(soort, hier.path(), QStringLiteral("x.wav"));
        const unsigned voor = kwtest::soortVan(pad);
        MediaPlayer speler;

        kwtest::zonderWachten("SpeelGeluid", [&] { kw::SpeelGeluid(speler, ansi(pad)); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Kan geluidsbestand niet vinden ")});
        QCOMPARE(kwtest::Wachtrij::berichten().at(0).soort, MessageBox::Eigen);
        QVERIFY(!speler.isOpen());

        // Messages are cleared between steps, so each check sees only what its own call said.
        kwtest::Wachtrij::wisBerichten();
        QVERIFY(!kw::isGeluidsbestand(pad));
        kwtest::zonderWachten("StartFile play", [&] { kw::StartFile(ansi(pad), "play"); });
        // A link to nothing counts as missing (bestaatNiet); every other kind counts as not sound
        // (geenGeluid).
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{(soort == QLatin1String("link weg") ? bestaatNiet : geenGeluid) + pad});

        kwtest::Wachtrij::wisBerichten();
        // OK is queued so that an overwrite question, if asked, is answered yes; rec must still
        // fail with "Kan file niet openen" and leave the thing at the path unchanged.
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::zonderWachten("StartFile rec", [&] {
            QCOMPARE(kw::StartFile(ansi(pad), "rec"), kw::StartUitkomst::Mislukt);
        });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Kan file niet openen")});
        QVERIFY(gestart.isEmpty());
        QCOMPARE(kwtest::soortVan(pad), voor);
        // The folder still holds the file put in it, so it was neither emptied nor replaced.
        if (soort == QLatin1String("map"))
            QVERIFY(QFile::exists(pad + QStringLiteral("/binnen.txt")));
    }

    // On the sound server: the clip plays to its end, the player is closed afterwards, nothing is said.
    void speeltTotHetEinde()
    {
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(),
                 "No sound server: run the tests through scripts/geluidserver.sh run ctest ...");
        const QString pad = maakWav(map.filePath(QStringLiteral("clip.wav")));
        MediaPlayer speler;
        QElapsedTimer klok;
        klok.start();
        kw::SpeelGeluid(speler, ansi(pad));
        // The clip lasts 500 ms, so returning after at least 400 ms shows that SpeelGeluid waited
        // for the end.
        QVERIFY(klok.elapsed() >= 400);
        QVERIFY(!speler.isOpen());
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QVERIFY(gestart.isEmpty());
    }

    // A file the player cannot decode goes to the launcher, which refuses a file that is not sound.
    void geenGeluidsbestandEindigtBijDeLauncher()
    {
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(),
                 "No sound server: run the tests through scripts/geluidserver.sh run ctest ...");
        const QString pad = map.filePath(QStringLiteral("les.wav"));
        schrijf(pad, "[Desktop Entry]\nExec=xterm\n");
        MediaPlayer speler;
        // The real player cannot decode the text, the path goes on to StartFile, and the check on
        // content refuses it there with geenGeluid.
        kw::SpeelGeluid(speler, ansi(pad));
        QVERIFY(gestart.isEmpty());
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{geenGeluid + pad});
        QVERIFY(!speler.isOpen());
    }

    // Which failure leads where, with a player whose device fails on purpose.
    void foutenVanDeSpeler_data()
    {
        QTest::addColumn<QString>("stap");
        QTest::addColumn<bool>("apparaatFout");
        // stap names the operation that throws; apparaatFout chooses between EMCIDeviceError and
        // std::runtime_error; stappen lists the operations the hook should see, in order.
        QTest::addColumn<QStringList>("stappen");
        QTest::newRow("device error on open") << "Open" << true << QStringList{"Open"};
        // Close still follows a Play that failed, so the player is not left open.
        QTest::newRow("device error on play") << "Play" << true << QStringList{"Open", "Play", "Close"};
        QTest::newRow("other error on open") << "Open" << false << QStringList{"Open"};
        QTest::newRow("other error on play") << "Play" << false << QStringList{"Open", "Play", "Close"};
    }
    void foutenVanDeSpeler()
    {
        QFETCH(QString, stap);
        QFETCH(bool, apparaatFout);
        QFETCH(QStringList, stappen);
        const QString pad = maakWav(map.filePath(QStringLiteral("clip.wav")));
        QStringList gedaan;
        // The hook receives strings such as "Open <path>"; the first word is the operation, and
        // only Open is checked to carry the clip's path.
        MediaPlayer::setTestApparaat([&](const QString &operatie) {
            const QString naam = operatie.section(QLatin1Char(' '), 0, 0);
            gedaan << naam;
            if (naam == QLatin1String("Open"))
                QCOMPARE(operatie, QStringLiteral("Open ") + pad);
            if (naam == stap) {
                if (apparaatFout)
                    throw kw::EMCIDeviceError("Het geluidsapparaat is weg");
                throw std::runtime_error("kapot");
            }
        });
        MediaPlayer speler;
        kw::SpeelGeluid(speler, ansi(pad));

        QCOMPARE(gedaan, stappen);
        // SpeelGeluid leaves Wait set after it returns, whichever step failed.
        QVERIFY(speler.Wait);
        QVERIFY(!speler.isOpen());
        // A device error sends the clip to the system with no message; any other error sends
        // nothing and shows " Kan geluidsbestand niet afspelen ".
        if (apparaatFout) {
            QCOMPARE(gestart, QStringList{pad});
            QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        } else {
            QVERIFY(gestart.isEmpty());
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Kan geluidsbestand niet afspelen ")});
            QCOMPARE(kwtest::Wachtrij::berichten().at(0).soort, MessageBox::Eigen);
        }
    }

    // Without a sound server: this program again, in an environment where none can be found.
    void zonderGeluidserver()
    {
        QString uitvoer;
        // The child's output is shown when the check fails, and the PASS line proves that the
        // child actually ran speelGeluidGaatNaarHetSysteem.
        QVERIFY2(kwtest::draaiZonderGeluidserver(zonderServerVlag, &uitvoer), qPrintable(uitvoer));
        QVERIFY2(uitvoer.contains(QStringLiteral("PASS   : ZonderGeluidserver::speelGeluidGaatNaarHetSysteem()")),
                 qPrintable(uitvoer));
    }
};

// Runs in the child process started above: no sound server is there.
class ZonderGeluidserver : public Basis {
    Q_OBJECT

private slots:
    // If outputs can still be found, the child environment did not hide the sound server and the
    // rest would test nothing.
    void initTestCase() { QVERIFY(QMediaDevices::audioOutputs().isEmpty()); }
    void init() { begin(); }
    void cleanup() { einde(); }

    // Without a device neither a clip to play nor a new file to record into opens, and Stop on the
    // unopened player is a device error too.
    void openGeeftApparaatFout()
    {
        MediaPlayer speler;
        speler.FileName = maakWav(map.filePath(QStringLiteral("clip.wav")));
        QVERIFY_THROWS_EXCEPTION(kw::EMCIDeviceError, speler.Open());
        speler.FileName = map.filePath(QStringLiteral("FransN1.wav"));  // to record into
        QVERIFY_THROWS_EXCEPTION(kw::EMCIDeviceError, speler.Open());
        QVERIFY(!speler.isOpen());
        QVERIFY_THROWS_EXCEPTION(kw::EMCIDeviceError, speler.Stop());
    }

    // The clip goes to the system's player as "play": handed over untouched, no question, no message.
    void speelGeluidGaatNaarHetSysteem()
    {
        // The clip is compared byte for byte afterwards, to show that handing it over as "play"
        // does not touch it.
        const QString pad = maakWav(map.filePath(QStringLiteral("clip.wav")));
        const QByteArray voor = lees(pad);
        MediaPlayer speler;
        kw::SpeelGeluid(speler, ansi(pad));
        QCOMPARE(gestart, QStringList{pad});
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QCOMPARE(lees(pad), voor);
        QVERIFY(!speler.isOpen());
    }
};

// main is written out instead of QTEST_MAIN because the environment variable chooses which test
// object runs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Records this source file's folder for QFINDTESTDATA, as QTEST_MAIN would do.
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(zonderServerVlag)) {
        ZonderGeluidserver t;
        return QTest::qExec(&t, argc, argv);
    }
    TstSpeelGeluid t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_speelgeluid.moc"
