// The editor's clip handling on its own: the file a new clip goes into, when recording over a file that
// is there asks first (the last take of the question being made does not), what a failed recording
// leaves, and the clip a sound question stores. Files that are there already are made by sox, spoken
// takes by the real speech module; the player records on a test device that writes a sox clip.
#include "clipopname.h"
#include "codec.h"
#include "errors.h"
#include "launcher.h"
#include "lesopslag.h"
#include "makenregels.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "testsupport.h"
#include "vragenbank.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

using kw::ClipOpname;
using kw::MessageBox;

namespace {

std::string s(const QString &q) { return kw::vanQt(q); }

// A short tone made by sox, as a clip of another lesson or a take of the device.
void soxToon(const QString &pad, const char *hz)
{
    QProcess p;
    p.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), pad,
                                    QStringLiteral("synth"), QStringLiteral("0.2"), QStringLiteral("sine"),
                                    QLatin1String(hz)});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("sox failed: %s", p.readAllStandardError().constData());
}

const QString overschrijfVraag = QStringLiteral("File bestaat al, overschrijven?");

} // namespace

class TstClipOpname : public QObject {
    Q_OBJECT

    QTemporaryDir tonen;  // the sox clips, made once
    QString andereLes, take;
    std::optional<QTemporaryDir> map;  // the working folder, fresh for every test
    kw::TVragenbank bank;
    std::unique_ptr<kw::MediaPlayer> speler;
    std::unique_ptr<ClipOpname> clip;
    QStringList apparaat, gestart;
    QString geopend;
    QString faalBij;  // the device operation that fails
    bool faalAlsApparaatFout = true;

    QString pad(const QString &naam) const { return map->filePath(naam); }
    QByteArray inhoud(const QString &p) const { return QByteArray::fromStdString(kwtest::leesBestand(p)); }

    // A take recorded for the next question of `cat` and ended (a question, unanswered, counts as Cancel).
    ClipOpname::Stand neemOp(int32_t cat)
    {
        const ClipOpname::Stand stand = clip->opnemen(cat);
        clip->beeindigen();
        return stand;
    }

private slots:
    void initTestCase()
    {
        andereLes = tonen.filePath(QStringLiteral("andere.wav"));
        take = tonen.filePath(QStringLiteral("take.wav"));
        soxToon(andereLes, "440");
        soxToon(take, "660");
        QVERIFY(inhoud(andereLes) != inhoud(take));
    }

    void init()
    {
        kwtest::begin();
        map.emplace();
        bank = kw::TVragenbank{};
        bank.Gebruiker = {"jan", "geheim"};
        bank.WerkMap = s(map->path());
        QCOMPARE(bank.nieuweCategorie("Frans"), 1);
        apparaat.clear();
        gestart.clear();
        geopend.clear();
        faalBij.clear();
        faalAlsApparaatFout = true;
        kw::MediaPlayer::setTestApparaat([this](const QString &operatie) {
            apparaat << operatie;
            const QString woord = operatie.section(QLatin1Char(' '), 0, 0);
            if (woord == faalBij) {
                if (faalAlsApparaatFout)
                    throw kw::EMCIDeviceError("Geen geluidsapparaat");
                throw std::runtime_error("kapot");
            }
            if (woord == QLatin1String("Open"))
                geopend = operatie.section(QLatin1Char(' '), 1);
            // As the real device does, a recording makes its file at once.
            if (woord == QLatin1String("StartRecording")) {
                QFile::remove(geopend);
                QVERIFY(QFile::copy(take, geopend));
            }
        });
        kw::setTestStarter([this](const QString &p) { gestart << p; });
        speler = std::make_unique<kw::MediaPlayer>();
        clip = std::make_unique<ClipOpname>(bank, *speler);
    }

    void cleanup()
    {
        clip.reset();
        speler.reset();
        kw::MediaPlayer::setTestApparaat(nullptr);
        kw::setTestStarter(nullptr);
    }

    // The clip goes into the working folder, named after the category and the number the question will
    // get, also when the category holds questions already or its name has blanks.
    void clipNaam_data()
    {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<int>("vragen");
        QTest::addColumn<QString>("bestand");
        QTest::addRow("eerste vraag") << QStringLiteral("Frans") << 0 << QStringLiteral("FransN1.wav");
        QTest::addRow("na twee vragen") << QStringLiteral("Frans") << 2 << QStringLiteral("FransN3.wav");
        QTest::addRow("spaties en accenten") << QStringLiteral("Frans één") << 0
                                             << QStringLiteral("Frans éénN1.wav");
    }
    void clipNaam()
    {
        QFETCH(QString, categorie);
        QFETCH(int, vragen);
        QFETCH(QString, bestand);
        const int32_t c = bank.nieuweCategorie(s(categorie));
        for (int i = 1; i <= vragen; ++i)
            kw::vraagToevoegen(bank, c, "woord", "mot", "", "");
        const QString verwacht = pad(bestand);
        QCOMPARE(clip->nieuwNummer(c), vragen + 1);
        QCOMPARE(clip->nieuwPad(c), s(verwacht));

        const ClipOpname::Stand stand = neemOp(c);
        QCOMPARE(stand.opnameLoopt, std::optional<bool>(true));
        QCOMPARE(stand.afspelen, std::optional<bool>(false));
        QCOMPARE(apparaat, (QStringList{QStringLiteral("Open ") + verwacht, QStringLiteral("StartRecording"),
                                        QStringLiteral("Stop"), QStringLiteral("Close")}));
        QCOMPARE(inhoud(verwacht), inhoud(take));
        QCOMPARE(clip->HuidigeOpname, s(verwacht));
        QCOMPARE(clip->bestaandeOpname(), s(verwacht));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // A file by the clip's name that this editor did not just record for the question (a clip of another
    // lesson) is recorded over only after OK; Cancel keeps its bytes and the current clip.
    void overschrijven_data()
    {
        QTest::addColumn<bool>("bestaat");
        QTest::addColumn<MessageBox::Antwoord>("antwoord");
        QTest::addRow("geen bestand") << false << MessageBox::Cancel;
        QTest::addRow("bestand, OK") << true << MessageBox::OK;
        QTest::addRow("bestand, Cancel") << true << MessageBox::Cancel;
    }
    void overschrijven()
    {
        QFETCH(bool, bestaat);
        QFETCH(MessageBox::Antwoord, antwoord);
        const QString n1 = pad(QStringLiteral("FransN1.wav"));
        if (bestaat)
            QVERIFY(QFile::copy(andereLes, n1));
        const QString eerder = pad(QStringLiteral("eerder.wav"));
        QVERIFY(QFile::copy(andereLes, eerder));
        clip->laden(eerder);

        kwtest::Wachtrij::antwoord(antwoord);
        const ClipOpname::Stand stand = clip->opnemen(1);
        const bool opgenomen = !bestaat || antwoord == MessageBox::OK;
        QCOMPARE(kwtest::Wachtrij::teksten(), bestaat ? QStringList{overschrijfVraag} : QStringList{});
        QCOMPARE(stand.opnameLoopt.value_or(false), opgenomen);
        QCOMPARE(stand.afspelen, std::optional<bool>(false));
        QVERIFY(stand.melding.isEmpty());
        QCOMPARE(speler->isOpen(), opgenomen);
        QCOMPARE(apparaat.contains(QStringLiteral("StartRecording")), opgenomen);
        clip->beeindigen();
        QCOMPARE(inhoud(n1), opgenomen ? inhoud(take) : inhoud(andereLes));
        QCOMPARE(clip->HuidigeOpname, opgenomen ? s(n1) : s(eerder));
    }

    // The take just recorded for the question being made is recorded over without asking, until it may
    // be the clip of something else: a question with it as its clip, another category of the same name,
    // a lesson loaded in the bank's place.
    void laatsteOpname_data()
    {
        QTest::addColumn<QString>("tussendoor");
        QTest::addColumn<bool>("gevraagd");
        QTest::addRow("niets") << QString() << false;
        QTest::addRow("clip van een vraag") << QStringLiteral("vraag") << true;
        QTest::addRow("categorie met dezelfde naam") << QStringLiteral("categorie") << true;
        QTest::addRow("les geladen") << QStringLiteral("les") << true;
    }
    void laatsteOpname()
    {
        QFETCH(QString, tussendoor);
        QFETCH(bool, gevraagd);
        const QString n1 = pad(QStringLiteral("FransN1.wav"));
        QCOMPARE(neemOp(1).opnameLoopt, std::optional<bool>(true));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());

        int32_t cat = 1;
        if (tussendoor == QLatin1String("vraag")) {
            // Another category of the same name took the take as its clip (numbered 1 there as well).
            const int32_t c = bank.nieuweCategorie("Frans");
            kw::vraagToevoegen(bank, c, kw::geluidMarker, "chat", s(n1), "");
        } else if (tussendoor == QLatin1String("categorie")) {
            cat = bank.nieuweCategorie("Frans");
        } else if (tussendoor == QLatin1String("les")) {
            const QString les = pad(QStringLiteral("les.les"));
            kw::Bewaren(bank, les);
            QVERIFY(kw::laadLes(bank, les));
            QCOMPARE(bank.CatNaam(1), std::string("Frans"));
            QCOMPARE(bank.aantal(1), 0);
        }
        QCOMPARE(clip->nieuwPad(cat), s(n1));

        // When asked, Cancel: nothing is recorded.
        apparaat.clear();
        const ClipOpname::Stand stand = neemOp(cat);
        QCOMPARE(kwtest::Wachtrij::teksten(), gevraagd ? QStringList{overschrijfVraag} : QStringList{});
        QCOMPARE(apparaat.contains(QStringLiteral("StartRecording")), !gevraagd);
        QCOMPARE(stand.opnameLoopt.value_or(false), !gevraagd);
        QCOMPARE(clip->HuidigeOpname, s(n1));
    }

    // A take spoken by the synthesiser (espeak-ng) is the question's own take as a recorded one is: a
    // recording over it asks nothing, and neither does speaking again over that recording.
    void ingesproken()
    {
        const QString n1 = pad(QStringLiteral("FransN1.wav"));
        ClipOpname::Stand stand = clip->inspreken(1, QStringLiteral("bonjour"), QStringLiteral("roa/fr"), 140);
        QVERIFY2(stand.melding.isEmpty(), qPrintable(stand.melding));
        QCOMPARE(stand.afspelen, std::optional<bool>(true));
        const QByteArray gesproken = inhoud(n1);
        QVERIFY(gesproken.startsWith("RIFF"));
        QVERIFY(gesproken.size() > 1000);
        QCOMPARE(clip->HuidigeOpname, s(n1));

        QCOMPARE(neemOp(1).opnameLoopt, std::optional<bool>(true));
        QCOMPARE(inhoud(n1), inhoud(take));

        stand = clip->inspreken(1, QStringLiteral("bonjour"), QStringLiteral("roa/fr"), 140);
        QCOMPARE(stand.afspelen, std::optional<bool>(true));
        QVERIFY(inhoud(n1).startsWith("RIFF"));
        QVERIFY(inhoud(n1) != inhoud(take));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // A recording that cannot be made: a folder by the clip's name is left alone, with a message; without
    // a device the system's program records into a fresh empty file; another failure of the device says so.
    // The clip loaded before is no longer the current one, except when the system's program records.
    void mislukt_data()
    {
        QTest::addColumn<bool>("mapOpDePlek");
        QTest::addColumn<QString>("faalBij");
        QTest::addColumn<bool>("apparaatFout");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<bool>("uitbesteed");
        QTest::addRow("map met de naam van de clip") << true << QString() << true
                                                     << QStringLiteral(" Kan geluidsbestand niet opnemen ") << false;
        QTest::addRow("geen apparaat") << false << QStringLiteral("Open") << true << QString() << true;
        QTest::addRow("opnemen faalt") << false << QStringLiteral("StartRecording") << false
                                       << QStringLiteral(" Kan geluidsbestand niet opnemen ") << false;
    }
    void mislukt()
    {
        QFETCH(bool, mapOpDePlek);
        QFETCH(QString, faalBij);
        QFETCH(bool, apparaatFout);
        QFETCH(QString, melding);
        QFETCH(bool, uitbesteed);
        const QString n1 = pad(QStringLiteral("FransN1.wav"));
        if (mapOpDePlek)
            QVERIFY(QDir(map->path()).mkdir(QStringLiteral("FransN1.wav")));
        this->faalBij = faalBij;
        faalAlsApparaatFout = apparaatFout;
        const QString eerder = pad(QStringLiteral("eerder.wav"));
        QVERIFY(QFile::copy(andereLes, eerder));
        clip->laden(eerder);

        const ClipOpname::Stand stand = clip->opnemen(1);
        QCOMPARE(stand.melding, melding);
        QCOMPARE(stand.afspelen, std::optional<bool>(false));
        QVERIFY(!stand.opnameLoopt.value_or(false));
        QVERIFY(!speler->isOpen());
        QCOMPARE(gestart, uitbesteed ? QStringList{n1} : QStringList{});
        QCOMPARE(clip->HuidigeOpname, uitbesteed ? s(n1) : std::string());
        if (mapOpDePlek) {
            QVERIFY(apparaat.isEmpty());
            QVERIFY(QFileInfo(n1).isDir());
        } else {
            // The system's program is handed an empty file to record into; a failed recording leaves none.
            QCOMPARE(QFileInfo::exists(n1), uitbesteed);
            QCOMPARE(QFileInfo(n1).size(), 0);
        }
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // What a sound question stores: the current clip only when its file is there, and after storing
    // nothing until the next clip; Stop makes Play usable when there is a clip.
    void vastTeLeggen()
    {
        QCOMPARE(clip->laden(pad(QStringLiteral("weg.wav"))).afspelen, std::optional<bool>(true));
        QVERIFY(clip->bestaandeOpname().empty());

        QCOMPARE(clip->opnemen(1).opnameLoopt, std::optional<bool>(true));
        const ClipOpname::Stand gestopt = clip->stoppen();
        QCOMPARE(gestopt.afspelen, std::optional<bool>(true));
        QCOMPARE(gestopt.opnameLoopt, std::optional<bool>(false));
        QVERIFY(!speler->isOpen());
        const QString n1 = pad(QStringLiteral("FransN1.wav"));
        QCOMPARE(clip->bestaandeOpname(), s(n1));

        QCOMPARE(kw::vraagToevoegen(bank, 1, kw::geluidMarker, "chat", clip->bestaandeOpname(), ""), 1);
        QCOMPARE(clip->vastgelegd().afspelen, std::optional<bool>(false));
        QVERIFY(clip->HuidigeOpname.empty());
        QVERIFY(clip->bestaandeOpname().empty());
        QCOMPARE(clip->nieuwPad(1), s(pad(QStringLiteral("FransN2.wav"))));
    }
};

QTEST_MAIN(TstClipOpname)
#include "tst_clipopname.moc"
