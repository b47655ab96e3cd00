// The media player on a real sound server: the default output is a null sink whose monitor is the
// default input, so what is played can be recorded back. scripts/geluidserver.sh starts such a server.
#include "errors.h"
#include "geengewoonbestand.h"
#include "mediaplayer.h"
#include "toon.h"

#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <cmath>
#include <sys/stat.h>
#include <vector>

using kw::EMCIDeviceError;
using kw::MediaPlayer;

namespace {

struct WavInhoud {
    bool leesbaar = false;
    int formaat = 0;
    int kanalen = 0;
    double seconden = 0;
    double piek = 0;  // largest sample, 1.0 = full scale
    double toon = 0;  // seconds in which something sounds (10 ms pieces with a peak above 0.1)
};

WavInhoud leesWav(const QString &pad)
{
    WavInhoud w;
    SF_INFO info{};
    SNDFILE *sf = sf_open(QFile::encodeName(pad).constData(), SFM_READ, &info);
    if (!sf)
        return w;
    w.leesbaar = true;
    w.formaat = info.format;
    w.kanalen = info.channels;
    w.seconden = double(info.frames) / info.samplerate;
    const sf_count_t stuk = std::max(1, info.samplerate / 100);
    std::vector<float> buf(size_t(stuk) * size_t(info.channels));
    sf_count_t n;
    while ((n = sf_readf_float(sf, buf.data(), stuk)) > 0) {
        double p = 0;
        for (sf_count_t i = 0; i < n * info.channels; ++i)
            p = std::max(p, double(std::fabs(buf[size_t(i)])));
        w.piek = std::max(w.piek, p);
        if (p > 0.1)
            w.toon += double(n) / info.samplerate;
    }
    sf_close(sf);
    return w;
}

// A widget that counts how often it is painted.
class Teller : public QWidget {
public:
    int keren = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++keren;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

class TstMediaPlayer : public QObject {
    Q_OBJECT
    QTemporaryDir map;

private slots:
    void initTestCase()
    {
        MediaPlayer::setTestApparaat(nullptr);
        QVERIFY(map.isValid());
        if (QMediaDevices::defaultAudioOutput().isNull() || QMediaDevices::defaultAudioInput().isNull())
            QFAIL("No sound server with a default output and input: run the tests through "
                  "scripts/geluidserver.sh run ctest ...");
    }

    void speeltElkeWavSoortTotHetEinde_data()
    {
        QTest::addColumn<int>("formaat");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("kanalen");
        QTest::newRow("16-bit mono 44.1 kHz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 1;
        QTest::newRow("8-bit stereo 8 kHz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 8000 << 2;
        QTest::newRow("24-bit stereo 48 kHz") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 48000 << 2;
        QTest::newRow("32-bit float 22.05 kHz") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 22050 << 1;
        QTest::newRow("mu-law 8 kHz") << (SF_FORMAT_WAV | SF_FORMAT_ULAW) << 8000 << 1;
        QTest::newRow("IMA ADPCM 11.025 kHz") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 11025 << 1;
        QTest::newRow("WAVE_FORMAT_EXTENSIBLE") << (SF_FORMAT_WAVEX | SF_FORMAT_PCM_16) << 44100 << 2;
    }
    void speeltElkeWavSoortTotHetEinde()
    {
        QFETCH(int, formaat);
        QFETCH(int, rate);
        QFETCH(int, kanalen);
        const QString pad = kwtest::maakToon(map.filePath(QStringLiteral("soort.wav")), 0.5, formaat, rate, kanalen);

        MediaPlayer speler;
        speler.FileName = pad;
        speler.Wait = true;
        speler.Open();
        QVERIFY(speler.isOpen());
        QVERIFY(qAbs(speler.lengteMs() - 500) <= 10);
        QElapsedTimer klok;
        klok.start();
        speler.Play();
        QVERIFY2(klok.elapsed() >= 400, qPrintable(QStringLiteral("returned after %1 ms").arg(klok.elapsed())));
        speler.Close();
        QVERIFY(!speler.isOpen());
        QCOMPARE(speler.lengteMs(), 0);
    }

    // A WAV without a single sample (what a failed recording elsewhere may leave) plays as nothing.
    void wavZonderGeluid()
    {
        const QString pad = kwtest::maakToon(map.filePath(QStringLiteral("stil.wav")), 0.0);
        MediaPlayer speler;
        speler.FileName = pad;
        speler.Wait = true;
        speler.Open();
        QCOMPARE(speler.lengteMs(), 0);
        speler.Play();
        speler.Close();
    }

    // What is played reaches the output, whole: the null sink's monitor, recorded at the same time,
    // hears it. Played twice on one player: each Play starts from the beginning.
    void afspelenKomtUitDeUitgang()
    {
        const QString clip = kwtest::maakToon(map.filePath(QStringLiteral("toon.wav")), 0.5);
        const QString opname = map.filePath(QStringLiteral("gehoord.wav"));

        MediaPlayer oor;
        oor.FileName = opname;
        oor.Open();
        oor.StartRecording();

        MediaPlayer speler;
        speler.FileName = clip;
        speler.Wait = true;
        speler.Open();
        QElapsedTimer klok;
        klok.start();
        speler.Play();
        speler.Play();
        QVERIFY(klok.elapsed() >= 800);
        speler.Close();
        QTest::qWait(300);
        oor.Stop();
        oor.Close();

        const WavInhoud w = leesWav(opname);
        QVERIFY(w.leesbaar);
        QVERIFY2(w.piek > 0.25, qPrintable(QStringLiteral("peak %1").arg(w.piek)));
        // Both plays are heard to their end: stopping the output must not cut off what it still held.
        QVERIFY2(w.toon >= 0.95, qPrintable(QStringLiteral("%1 s heard of 1 s played").arg(w.toon)));
    }

    // While a clip plays with wait, windows go on painting.
    void vensterTekentTijdensAfspelen()
    {
        Teller venster;
        venster.resize(100, 100);
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        const QString clip = kwtest::maakToon(map.filePath(QStringLiteral("lang.wav")), 1.0);

        MediaPlayer speler;
        speler.FileName = clip;
        speler.Wait = true;
        speler.Open();
        int getekendTijdensAfspelen = -1;
        QTimer::singleShot(200, &venster, [&] { venster.update(); });
        QTimer::singleShot(600, &venster, [&] { getekendTijdensAfspelen = venster.keren; });
        const int voor = venster.keren;
        speler.Play();
        QVERIFY(getekendTijdensAfspelen > voor);
        speler.Close();
    }

    // Without wait Play returns at once; Stop ends the clip and keeps the player open.
    void zonderWachtenEnStop()
    {
        const QString clip = kwtest::maakToon(map.filePath(QStringLiteral("stop.wav")), 3.0);
        MediaPlayer speler;
        speler.FileName = clip;
        speler.Open();
        QElapsedTimer klok;
        klok.start();
        speler.Play();
        QVERIFY(klok.elapsed() < 2000);
        QTest::qWait(200);
        speler.Stop();
        QVERIFY(speler.isOpen());
        speler.Wait = true;
        klok.restart();
        speler.Play();  // from the start again, to the end
        QVERIFY(klok.elapsed() >= 2400);
        speler.Close();
    }

    void openWeigertWatGeenGeluidIs_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::newRow("text named .wav") << "tekst.wav" << QByteArray("[Desktop Entry]\nExec=xterm\n");
        QTest::newRow("empty file") << "leeg.wav" << QByteArray();
        QTest::newRow("WAV header cut off") << "kapot.wav" << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16);
    }
    void openWeigertWatGeenGeluidIs()
    {
        QFETCH(QString, naam);
        QFETCH(QByteArray, inhoud);
        QFile f(map.filePath(naam));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        f.close();

        MediaPlayer speler;
        speler.FileName = f.fileName();
        speler.Wait = true;
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.Open());
        QVERIFY(!speler.isOpen());
        QCOMPARE(f.size(), inhoud.size());  // nothing written into it
    }

    void apparaatFoutenBijVerkeerdGebruik()
    {
        MediaPlayer speler;
        // Stop and play on a player that is not open.
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.Stop());
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.Play());
        // No file name, and a folder in place of a file.
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.Open());
        speler.FileName = map.path();
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.Open());
        // A file that is not there opens (to record into) but does not play.
        speler.FileName = map.filePath(QStringLiteral("nog-niet.wav"));
        speler.Open();
        QVERIFY(speler.isOpen());
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.Play());
        QVERIFY(!QFile::exists(speler.FileName));
        speler.Close();
        // Recording into a folder that does not exist.
        speler.FileName = map.filePath(QStringLiteral("geen-map/FransN1.wav"));
        speler.Open();
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, speler.StartRecording());
        QVERIFY(!speler.isRecording());
        speler.Close();
    }

    // Record about a second; the file is a 16-bit PCM WAV of about that length, readable already while
    // recording, and it can be played back on the same player.
    void opnemenGeeftEenWav()
    {
        const QString pad = map.filePath(QStringLiteral("FransN1.wav"));
        QFile::remove(pad);
        MediaPlayer speler;
        QList<qint64> tijden;
        connect(&speler, &MediaPlayer::opnameTijd, this, [&](qint64 ms) { tijden << ms; });
        speler.FileName = pad;
        speler.Open();
        speler.StartRecording();
        QVERIFY(speler.isRecording());
        QTest::qWait(500);
        const WavInhoud halverwege = leesWav(pad);
        QVERIFY(halverwege.leesbaar);
        QTest::qWait(500);
        speler.Stop();
        QVERIFY(!speler.isRecording());
        QVERIFY(speler.isOpen());

        const WavInhoud w = leesWav(pad);
        QVERIFY(w.leesbaar);
        QCOMPARE(w.formaat, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QVERIFY2(w.seconden >= 0.6 && w.seconden <= 1.6, qPrintable(QString::number(w.seconden)));
        QVERIFY(halverwege.seconden < w.seconden);
        QVERIFY(tijden.size() >= 3);
        QVERIFY(std::is_sorted(tijden.begin(), tijden.end()));
        QVERIFY(tijden.last() >= 500);

        speler.Wait = true;
        QElapsedTimer klok;
        klok.start();
        speler.Play();
        QVERIFY(klok.elapsed() >= qint64(w.seconden * 800));
        speler.Close();
    }

    // Close during a recording completes the file: nothing recorded is lost. Recording again over an
    // existing clip replaces it.
    void sluitenTijdensOpnemenBewaartDeOpname()
    {
        const QString pad = kwtest::maakToon(map.filePath(QStringLiteral("oud.wav")), 3.0);
        MediaPlayer speler;
        speler.FileName = pad;
        speler.Open();
        QCOMPARE(speler.lengteMs(), 3000);
        speler.StartRecording();
        QTest::qWait(600);
        speler.Close();
        QVERIFY(!speler.isOpen());
        const WavInhoud w = leesWav(pad);
        QVERIFY(w.leesbaar);
        QVERIFY2(w.seconden >= 0.3 && w.seconden <= 1.5, qPrintable(QString::number(w.seconden)));
    }

    // The device opens only a regular file as a clip, to play or to record into, and answers at once
    // with its device error, as for a file it cannot decode.
    void geenGewoonBestand_data() { kwtest::nietGewoneBestanden(); }
    void geenGewoonBestand()
    {
        QFETCH(QString, soort);
        QTemporaryDir hier;
        const QString pad = kwtest::maakNietGewoon(soort, hier.path(), QStringLiteral("x.wav"));
        const unsigned voor = kwtest::soortVan(pad);
        MediaPlayer speler;
        speler.FileName = pad;
        speler.Wait = true;
        bool apparaatFout = false;
        bool andereFout = false;
        kwtest::zonderWachten("Open", [&] {
            try {
                speler.Open();
            } catch (const EMCIDeviceError &) {
                apparaatFout = true;
            } catch (const kw::Fout &) {
                andereFout = true;
            }
        });
        QVERIFY(apparaatFout);
        QVERIFY(!andereFout);
        QVERIFY(!speler.isOpen());
        QCOMPARE(kwtest::soortVan(pad), voor);
    }

    // The file is read and written through a descriptor the device opened itself: a FIFO that takes the
    // place of a clip after Open (while the player waits to record into it, or between a recording and
    // its playing) is refused at once and left alone.
    void fifoNaOpen_data()
    {
        QTest::addColumn<bool>("opnemen");
        QTest::newRow("Play") << false;
        QTest::newRow("StartRecording") << true;
    }
    void fifoNaOpen()
    {
        QFETCH(bool, opnemen);
        QTemporaryDir hier;
        const QString pad = hier.filePath(QStringLiteral("x.wav"));
        MediaPlayer speler;
        speler.FileName = pad;
        speler.Wait = true;
        speler.Open();  // nothing there yet: to record into
        QVERIFY(speler.isOpen());
        QCOMPARE(::mkfifo(QFile::encodeName(pad).constData(), 0600), 0);
        bool apparaatFout = false;
        bool andereFout = false;
        kwtest::zonderWachten(opnemen ? "StartRecording" : "Play", [&] {
            try {
                if (opnemen)
                    speler.StartRecording();
                else
                    speler.Play();
            } catch (const EMCIDeviceError &) {
                apparaatFout = true;
            } catch (const kw::Fout &) {
                andereFout = true;
            }
        });
        QVERIFY(apparaatFout);
        QVERIFY(!andereFout);
        QVERIFY(!speler.isRecording());
        QCOMPARE(kwtest::soortVan(pad), unsigned(S_IFIFO));
        speler.Close();
    }
};

QTEST_MAIN(TstMediaPlayer)
#include "tst_mediaplayer.moc"
