// The editor's sound buttons on a real sound server (scripts/geluidserver.sh): a clip is recorded into
// the file named after the category and the number, and played back. The case without a sound server
// runs this same program again as a child process in an environment where none can be found.
#include "../sound/geengewoonbestand.h"

#include "codec.h"
#include "filedialog.h"
#include "lesopslag.h"
#include "quizstaat.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "tfresultaten.h"
#include "launcher.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "testsupport.h"
#include "toon.h"
#include "tfinspreken.h"
#include "tfmaken.h"
#include "vensters.h"
#include "venstertest.h"
#include "vragenbank.h"

#include <QAction>
#include <QAudioDevice>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <sndfile.h>


using kw::FileDialog;
using kw::InputBox;
using kw::MessageBox;

namespace {

using kwtest::kind;
using kwtest::tekst;
using kwtest::verwerk;

const char *const zonderServerVlag = "KW_TEST_MAKEN_ZONDER_GELUIDSERVER";

struct WavInfo {
    bool leesbaar = false;
    sf_count_t frames = 0;
    int samplerate = 0;
    int kanalen = 0;
};

WavInfo leesWav(const QString &pad)
{
    SF_INFO info{};
    SNDFILE *sf = sf_open(QFile::encodeName(pad).constData(), SFM_READ, &info);
    if (!sf)
        return {};
    sf_close(sf);
    return {(info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV, info.frames, info.samplerate, info.channels};
}

// Seconds of a clip in which something sounds: 10 ms pieces with a peak above a tenth of full scale.
double klinkt(const QString &pad)
{
    SF_INFO info{};
    SNDFILE *sf = sf_open(QFile::encodeName(pad).constData(), SFM_READ, &info);
    if (!sf)
        return 0;
    const sf_count_t stuk = std::max(1, info.samplerate / 100);
    std::vector<float> buf(size_t(stuk) * size_t(info.channels));
    double seconden = 0;
    sf_count_t n;
    while ((n = sf_readf_float(sf, buf.data(), stuk)) > 0) {
        float piek = 0;
        for (sf_count_t i = 0; i < n * info.channels; ++i)
            piek = std::max(piek, std::abs(buf[size_t(i)]));
        if (piek > 0.1f)
            seconden += double(n) / info.samplerate;
    }
    sf_close(sf);
    return seconden;
}

// A tone as a 16-bit WAV.
QString maakWav(const QString &pad, double seconden)
{
    return kwtest::maakToon(pad, seconden, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.3, 440.0);
}

void typ(QWidget *venster, const char *naam, const QString &t)
{
    auto *e = kind<QLineEdit>(venster, naam);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, t);
}

void klik(QWidget *venster, const char *naam) { QTest::mouseClick(kind<QPushButton>(venster, naam), Qt::LeftButton); }

} // namespace

// The editor in a fresh program, with a category "Frans", the folder of the test set and "Geluid" chosen.
class Basis : public QObject {
protected:
    QTemporaryDir map;
    QStringList gestart;
    kw::TFMaken *f = nullptr;

    void begin()
    {
        kwtest::begin();
        kw::MediaPlayer::setTestApparaat(nullptr);
        gestart.clear();
        kw::setTestStarter([this](const QString &pad) { gestart << pad; });
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        f = kw::FMaken.bouw();
        f->show();
        kwtest::Wachtrij::tekst(QStringLiteral("Frans"));
        f->NwCatBtn->click();
        kwtest::Wachtrij::bestand(map.filePath(QStringLiteral("Kwistelenfile")));
        f->MapBtn->click();
        f->GeluidRadio->click();
    }
    void einde()
    {
        kw::ruimVenstersOp();
        kw::setTestStarter(nullptr);
    }
};

class TstTFMakenGeluid : public Basis {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QMediaDevices::defaultAudioInput().isNull() && !QMediaDevices::defaultAudioOutput().isNull(),
                 "no sound server: run this test through scripts/geluidserver.sh run");
    }
    void init() { begin(); }
    void cleanup() { einde(); }

    void opnemenStoppenAfspelen()
    {
        const QString clip = map.filePath(QStringLiteral("FransN1.wav"));
        f->RecSpd->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), kw::vanQt(clip));
        QVERIFY(f->StopSpd->isEnabled());
        QVERIFY(!f->PlaySpd->isEnabled());
        // The running time shows the recording going on.
        QTRY_COMPARE_WITH_TIMEOUT(f->OpnameTijd->text(), QStringLiteral("Neemt op  0:01"), 5000);

        f->StopSpd->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(f->PlaySpd->isEnabled());
        QVERIFY(f->OpnameTijd->text().isEmpty());
        const WavInfo wav = leesWav(clip);
        QVERIFY(wav.leesbaar);
        QVERIFY(wav.kanalen >= 1);
        QVERIFY2(wav.frames >= wav.samplerate * 9 / 10, qPrintable(QString::number(wav.frames)));

        // Play waits for the clip's end, with no hand-over to the system and no message.
        QElapsedTimer klok;
        klok.start();
        f->PlaySpd->click();
        QVERIFY(klok.elapsed() >= wav.frames * 1000 / wav.samplerate * 8 / 10);
        QVERIFY2(kwtest::Wachtrij::berichten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        QVERIFY(!f->MPlayer->isOpen());

        // Recording the same number again replaces the clip.
        f->RecSpd->click();
        QTest::qWait(300);
        f->StopSpd->click();
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        const WavInfo opnieuw = leesWav(clip);
        QVERIFY(opnieuw.leesbaar);
        QVERIFY(opnieuw.frames < wav.frames);

        QTest::keyClicks(f->AntwEdit, QStringLiteral("hond"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, kw::vanQt(clip));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("-geluid-"));
    }

    // A lesson made in the editor, saved, loaded into a fresh program and quizzed; the recorded clip
    // plays in the quiz.
    void lesMakenBewarenLadenEnKwistelen()
    {
        f->GeschrevenRadio->click();
        typ(f, "VraagEdit", QStringLiteral("chien"));
        typ(f, "AntwEdit", QStringLiteral("hond"));
        f->VlgBtn->click();
        f->GeluidRadio->click();
        f->RecSpd->click();
        QTest::qWait(600);
        f->StopSpd->click();
        typ(f, "AntwEdit", QStringLiteral("kat"));
        f->VlgBtn->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        const QString les = map.filePath(QStringLiteral("frans.les"));
        kw::Bewaren(kwtest::bank(), les);

        // A fresh program.
        kw::ruimVenstersOp();
        kwtest::begin();
        kwtest::instellingen() = kw::TAfvraagInstellingen{};
        kwtest::beurt() = kw::TBeurt{};
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        kwtest::Wachtrij::bestand(les);
        kw::FMain->findChild<QAction *>(QStringLiteral("MLaden"))->trigger();
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(kwtest::bank().AantVragen(1), 2);

        QWidget *kwis = kwtest::startKwis(QStringLiteral("Frans"));
        QVERIFY(kwis->isVisible());
        QCOMPARE(tekst(kwis, "VraagEdit"), QStringLiteral("chien"));
        typ(kwis, "AntwEdit", QStringLiteral("hond"));
        klik(kwis, "OKBtn");
        verwerk();
        QCOMPARE(tekst(kwis, "NumEdit"), QStringLiteral("2"));
        const WavInfo clip = leesWav(map.filePath(QStringLiteral("FransN2.wav")));
        QVERIFY(clip.leesbaar && clip.frames > 0);
        QElapsedTimer klok;
        klok.start();
        klik(kwis, "StrtWvBtn");
        QVERIFY(klok.elapsed() >= clip.frames * 1000 / clip.samplerate * 8 / 10);
        verwerk();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        typ(kwis, "AntwEdit", QStringLiteral("kat"));
        klik(kwis, "OKBtn");
        verwerk();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Dat was de laatste vraag")});
        QVERIFY(kw::FResultaten.bouw()->isVisible());
        QCOMPARE(tekst(kw::FResultaten.bouw(), "GoedEdit"), QStringLiteral("2"));
        QCOMPARE(tekst(kw::FResultaten.bouw(), "FoutEdit"), QStringLiteral("0"));
    }

    // A clip spoken by "Inspreken" plays at once in the editor, to its end, and is heard on the sound
    // server when "Start geluid" plays it in a quiz: the null sink's monitor, recorded meanwhile, hears
    // the speech.
    void ingesprokenInDeKwisGehoord()
    {
        f->GeschrevenRadio->click();
        typ(f, "VraagEdit", QStringLiteral("grenouille"));
        f->GeluidRadio->click();
        QFile::remove(map.filePath(QStringLiteral("FransN1.wav")));  // an earlier test may have left it
        f->InsprekenBtn->click();
        auto *d = f->findChild<kw::TFInspreken *>(QStringLiteral("FInspreken"));
        QVERIFY2(d && d->isVisible(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(d->TekstEdit->text(), QStringLiteral("grenouille"));
        d->StemCBox->setCurrentIndex(d->StemCBox->findData(QStringLiteral("roa/fr")));
        QElapsedTimer klok;
        klok.start();
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        const qint64 inEditor = klok.elapsed();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        const QString clip = map.filePath(QStringLiteral("FransN1.wav"));
        const WavInfo wav = leesWav(clip);
        QVERIFY(wav.leesbaar && wav.frames > 0);
        const qint64 lengte = wav.frames * 1000 / wav.samplerate;
        QVERIFY2(inEditor >= lengte * 8 / 10, qPrintable(QStringLiteral("%1 of %2 ms").arg(inEditor).arg(lengte)));
        typ(f, "AntwEdit", QStringLiteral("kikker"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, kw::vanQt(clip));

        QWidget *kwis = kwtest::startKwis(QStringLiteral("Frans"));
        QVERIFY(kwis->isVisible());

        const QString gehoord = map.filePath(QStringLiteral("gehoord.wav"));
        kw::MediaPlayer oor;
        oor.FileName = gehoord;
        oor.Open();
        oor.StartRecording();
        klok.restart();
        klik(kwis, "StrtWvBtn");
        QVERIFY(klok.elapsed() >= lengte * 8 / 10);
        QTest::qWait(300);
        oor.Stop();
        oor.Close();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        // Speech has pauses between its sounds: most of what the clip holds is heard.
        const double inClip = klinkt(clip), gehoordeTijd = klinkt(gehoord);
        QVERIFY2(inClip > 0.2 && gehoordeTijd >= inClip * 0.8,
                 qPrintable(QStringLiteral("%1 s heard of %2 s").arg(gehoordeTijd).arg(inClip)));
    }

    // Record, then "Opname laden" while recording, then Play: the recording is ended and kept first,
    // the loaded clip plays, and Stop is not left enabled on a player that is closed.
    void opnameLadenTijdensOpnameDanAfspelen()
    {
        const QString clip = map.filePath(QStringLiteral("FransN1.wav"));
        const QString geladen = maakWav(map.filePath(QStringLiteral("geladen.wav")), 0.4);
        QFile::remove(clip);  // an earlier test may have left it
        f->RecSpd->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(f->MPlayer->isRecording());
        QVERIFY(!f->OpnameTijd->text().isEmpty());
        QTest::qWait(300);

        kwtest::Wachtrij::bestand(geladen);
        f->OpnLadenBtn->click();
        QVERIFY(!f->MPlayer->isRecording());
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(f->OpnameTijd->text().isEmpty());
        QVERIFY(f->PlaySpd->isEnabled());
        const WavInfo opgenomen = leesWav(clip);
        QVERIFY(opgenomen.leesbaar && opgenomen.frames > 0);

        QElapsedTimer klok;
        klok.start();
        f->PlaySpd->click();
        QVERIFY(klok.elapsed() >= 300);
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        QVERIFY(!f->MPlayer->isOpen());
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(f->OpnameTijd->text().isEmpty());
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), kw::vanQt(geladen));
        // The recording is still whole after all this.
        QCOMPARE(leesWav(clip).frames, opgenomen.frames);
    }

    // A long clip does not hold the program: Escape, or a click on the button that started it, ends it
    // at once. Other keys and clicks meanwhile do nothing.
    void langeClipStoppen_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Escape bij het venster") << "Escape venster";
        QTest::newRow("klik op de afspeelknop") << "klik";
        QTest::newRow("klik op de afspeelknop bij het venster") << "klik venster";
    }
    void langeClipStoppen()
    {
        QFETCH(QString, hoe);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        kwtest::Wachtrij::bestand(maakWav(map.filePath(QStringLiteral("lang.wav")), 10.0));
        f->OpnLadenBtn->click();
        QVERIFY(f->PlaySpd->isEnabled());

        QElapsedTimer klok;
        qint64 gestuurd = -1;
        QTimer::singleShot(700, this, [&] {
            // Meanwhile typing and clicking elsewhere do nothing.
            QTest::keyClicks(f->AntwEdit, QStringLiteral("abc"));
            QTest::mouseClick(f->VlgBtn, Qt::LeftButton);
            QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, f->VlgBtn->mapTo(f, f->VlgBtn->rect().center()));
            gestuurd = klok.elapsed();
            if (hoe == QLatin1String("Escape"))
                QTest::keyClick(f->PlaySpd, Qt::Key_Escape);
            else if (hoe == QLatin1String("Escape venster"))
                QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
            else if (hoe == QLatin1String("klik"))
                QTest::mouseClick(f->PlaySpd, Qt::LeftButton);
            else
                QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {},
                                  f->PlaySpd->mapTo(f, f->PlaySpd->rect().center()));
        });
        klok.start();
        f->PlaySpd->click();
        const qint64 klaar = klok.elapsed();
        qInfo("clip ended %lld ms after the %s", klaar - gestuurd, qPrintable(hoe));
        QVERIFY(gestuurd >= 0);
        QVERIFY2(klaar < 6000, qPrintable(QString::number(klaar)));
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        QVERIFY(!f->MPlayer->isOpen());
        QVERIFY(f->AntwEdit->text().isEmpty());
        QCOMPARE(kwtest::bank().AantVragen(1), 0);

        // The player plays again afterwards, to its end.
        kwtest::Wachtrij::bestand(maakWav(map.filePath(QStringLiteral("kort.wav")), 0.4));
        f->OpnLadenBtn->click();
        klok.restart();
        f->PlaySpd->click();
        QVERIFY(klok.elapsed() >= 300);
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // A nested lesson's category keeps its name; its clip gets a name a file can have, in the folder.
    void clipInGenesteCategorie()
    {
        const QString clip = map.filePath(QStringLiteral("Thuis _ KeukenN1.wav"));
        QFile::remove(clip);
        kwtest::Wachtrij::tekst(QStringLiteral("Thuis / Keuken"));
        f->NwCatBtn->click();
        f->RecSpd->click();
        QVERIFY(f->MPlayer->isRecording());
        QTest::qWait(400);
        f->StopSpd->click();
        typ(f, "AntwEdit", QStringLiteral("fornuis"));
        f->VlgBtn->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QVERIFY(gestart.isEmpty());
        const WavInfo wav = leesWav(clip);
        QVERIFY(wav.leesbaar && wav.frames > 0);
        QCOMPARE(kwtest::bank().CatNaam(2), std::string("Thuis / Keuken"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 1).Wave, kw::vanQt(clip));
        QCOMPARE(QDir(map.path()).entryList({QStringLiteral("*Keuken*")}), QStringList{QFileInfo(clip).fileName()});
    }

    // Clip names repeat: a second category of the same name in this lesson, or a lesson loaded from the
    // same folder, names its first clip as the first lesson did. Recording over another question's clip
    // asks; Cancel keeps its bytes. The take just made for this question is made again without asking
    // as long as no question of the bank has it.
    void opnemenOverClipVanAndereVraag_data()
    {
        QTest::addColumn<bool>("andereLes");  // else: a second category "Frans" in this lesson
        QTest::addColumn<bool>("overschrijven");
        QTest::newRow("zelfde naam, Cancel") << false << false;
        QTest::newRow("zelfde naam, OK") << false << true;
        QTest::newRow("andere les, Cancel") << true << false;
        QTest::newRow("andere les, OK") << true << true;
    }
    void opnemenOverClipVanAndereVraag()
    {
        QFETCH(bool, andereLes);
        QFETCH(bool, overschrijven);
        const QString clip = map.filePath(QStringLiteral("FransN1.wav"));
        QFile::remove(clip);
        f->RecSpd->click();
        QTest::qWait(500);
        f->StopSpd->click();
        typ(f, "AntwEdit", QStringLiteral("hond"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, kw::vanQt(clip));
        const std::string vanHond = kwtest::leesBestand(clip);
        QVERIFY(leesWav(clip).frames > 0);

        if (andereLes) {
            kwtest::Wachtrij::bestand(kwtest::schrijfBestand(
                map, QStringLiteral("tweede.les"), kwtest::les({"jan", "geheim", "1", "Frans", "0"})));
            kw::FMain->findChild<QAction *>(QStringLiteral("MLaden"))->trigger();
            QCOMPARE(kwtest::bank().AantCat(), 1);
            f->hide();
            f->show();
            f->CatCBox->setFocus();
            QTest::keyClick(f->CatCBox, Qt::Key_Down);
        } else {
            kwtest::Wachtrij::tekst(QStringLiteral("Frans"));
            f->NwCatBtn->click();
        }
        QCOMPARE(f->CatCBox->currentText(), QStringLiteral("Frans"));
        QCOMPARE(f->NummerEdit->text(), QStringLiteral("1"));
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));

        kwtest::Wachtrij::antwoord(overschrijven ? MessageBox::OK : MessageBox::Cancel);
        f->RecSpd->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("File bestaat al, overschrijven?")});
        QVERIFY(gestart.isEmpty());
        if (!overschrijven) {
            QVERIFY(!f->MPlayer->isOpen());
            QVERIFY(!f->StopSpd->isEnabled());
            QTest::qWait(300);
            QCOMPARE(kwtest::leesBestand(clip), vanHond);
            return;
        }
        QVERIFY(f->MPlayer->isRecording());
        QTest::qWait(300);
        f->StopSpd->click();
        QVERIFY(kwtest::leesBestand(clip) != vanHond);
        QVERIFY(leesWav(clip).frames > 0);

        // The take just made, again: a question of this lesson still has the file as its clip, the
        // other lesson's question does not.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        f->RecSpd->click();
        QCOMPARE(kwtest::Wachtrij::teksten(),
                 andereLes ? QStringList{} : QStringList{QStringLiteral("File bestaat al, overschrijven?")});
        QCOMPARE(f->MPlayer->isRecording(), andereLes);
        if (andereLes)
            f->StopSpd->click();
    }

    // A recording that cannot be made (the working folder was removed) leaves no clip for "Opnemen".
    void mislukteOpnameGeeftGeenClipPad()
    {
        QTemporaryDir weg;
        kwtest::Wachtrij::bestand(weg.filePath(QStringLiteral("Kwistelenfile")));
        f->MapBtn->click();
        QVERIFY(weg.remove());
        f->RecSpd->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Kan file niet openen")});
        QVERIFY(gestart.isEmpty());
        QVERIFY(!f->MPlayer->isOpen());
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());

        kwtest::Wachtrij::wisBerichten();
        typ(f, "AntwEdit", QStringLiteral("hond"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Geen geluid opgenomen ")});
        QCOMPARE(kwtest::bank().AantVragen(1), 0);
    }

    // Without a sound server: this program again, in an environment where none can be found.
    // A clip path that holds something other than a regular file answers at once, on the real device:
    // the play button says it is not found, recording and speaking into it are refused, nothing is
    // stored, and the thing is left as it was.
    // (Not /dev/zero by its own name: the clip dialog gives a name without extension one.)
    void geenGewoonBestand_data() { kwtest::nietGewoneBestanden(false); }
    void geenGewoonBestand()
    {
        QFETCH(QString, soort);
        QTemporaryDir hier;
        const QString geladen = kwtest::maakNietGewoon(soort, hier.path(), QStringLiteral("geladen.wav"));
        kwtest::Wachtrij::bestand(geladen);
        f->OpnLadenBtn->click();
        QVERIFY(f->PlaySpd->isEnabled());
        kwtest::zonderWachten("the editor's play button", [&] { f->PlaySpd->click(); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Kan geluidsbestand niet vinden ")});
        QVERIFY(!f->MPlayer->isOpen());
        typ(f, "AntwEdit", QStringLiteral("hond"));
        f->VlgBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten().last(), QStringLiteral(" Geen geluid opgenomen "));
        QCOMPARE(kwtest::bank().aantal(1), 0);

        // The clip name of the question being made, for Record and "Inspreken".
        kwtest::Wachtrij::wisBerichten();
        const QString clip = map.filePath(QStringLiteral("FransN1.wav"));
        QFile::remove(clip);  // an earlier test may have left it
        kwtest::maakNietGewoon(soort, map.path(), QStringLiteral("FransN1.wav"));
        const auto opruimen = qScopeGuard([&] {
            if (!QFile::remove(clip))
                QDir(clip).removeRecursively();
        });
        const unsigned voor = kwtest::soortVan(clip);
        kwtest::zonderWachten("the record button", [&] { f->RecSpd->click(); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Kan geluidsbestand niet opnemen ")});
        QVERIFY(!f->MPlayer->isOpen());
        QVERIFY(!f->StopSpd->isEnabled() && !f->PlaySpd->isEnabled());
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(gestart.isEmpty());
        QCOMPARE(kwtest::soortVan(clip), voor);

        kwtest::Wachtrij::wisBerichten();
        f->InsprekenBtn->click();
        auto *d = f->findChild<kw::TFInspreken *>(QStringLiteral("FInspreken"));
        QVERIFY2(d && d->isVisible(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        d->TekstEdit->setText(QStringLiteral("chat"));
        kwtest::zonderWachten("speaking into the clip", [&] { QTest::mouseClick(d->OKBtn, Qt::LeftButton); });
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("Kan file niet openen")});
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(!f->MPlayer->isOpen());
        QCOMPARE(kwtest::soortVan(clip), voor);
        if (soort == QLatin1String("map"))
            QVERIFY(QFile::exists(clip + QStringLiteral("/binnen.txt")));
        f->VlgBtn->click();
        QCOMPARE(kwtest::bank().aantal(1), 0);
    }

    void zonderGeluidserver()
    {
        QString uitvoer;
        QVERIFY2(kwtest::draaiZonderGeluidserver(zonderServerVlag, &uitvoer), qPrintable(uitvoer));
        QVERIFY2(uitvoer.contains(QStringLiteral("PASS   : MakenZonderGeluidserver::opnemenGaatNaarHetSysteem()")),
                 qPrintable(uitvoer));
    }
};

// Runs in the child process started above: no sound server is there.
class MakenZonderGeluidserver : public Basis {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QMediaDevices::audioInputs().isEmpty() && QMediaDevices::audioOutputs().isEmpty()); }
    void init() { begin(); }
    void cleanup() { einde(); }

    // The system's own program gets a fresh, empty clip file to record into; no message.
    void opnemenGaatNaarHetSysteem()
    {
        const QString clip = map.filePath(QStringLiteral("FransN1.wav"));
        f->RecSpd->click();
        QCOMPARE(gestart, QStringList{clip});
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QVERIFY(QFileInfo::exists(clip));
        QCOMPARE(QFileInfo(clip).size(), 0);
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), kw::vanQt(clip));
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(!f->PlaySpd->isEnabled());
        QVERIFY(!f->MPlayer->isOpen());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(zonderServerVlag)) {
        MakenZonderGeluidserver t;
        return QTest::qExec(&t, argc, argv);
    }
    TstTFMakenGeluid t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tfmaken_geluid.moc"
