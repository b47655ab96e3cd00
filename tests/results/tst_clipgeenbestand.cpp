// A lesson whose clip is not a regular file (a FIFO, a folder, a device, a link to one of these), as a
// lesson unpacked from an archive may carry: "Start geluid" in the quiz and a click in the mistake
// review answer at once with " Kan geluidsbestand niet vinden ", on the real sound device (a private
// sound server, scripts/geluidserver.sh), where opening a FIFO to read it would wait for ever.
#include "venstertest.h"
#include "../sound/geengewoonbestand.h"

#include "codec.h"
#include "lesopslag.h"
#include "tffouten.h"
#include "tfkwistelen.h"
#include "vragenbank.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kw;
using namespace kwtest;

class TstClipGeenBestand : public QObject {
    Q_OBJECT
    QTemporaryDir map;
    QStringList gestart;
    QString clip;
    int32_t c = 0;

    // The lesson "dieren.les", as a file on disk, whose second question has the clip at `wave`.
    void laadLesMetClip(const QString &wave)
    {
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        const QString les = schrijfBestand(map, QStringLiteral("dieren.les"),
                                           kwtest::les({"jan", "geheim", "1", "Frans", "2",
                                                        "chien", "hond", "Frans", "0", "0", "", "",
                                                        "-geluid-", "kat", "Frans", "0", "0", "", vanQt(wave)}));
        QVERIFY(laadLes(kwtest::bank(), les));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Wave, vanQt(wave));
        c = 1;
    }

private slots:
    void initTestCase()
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            QFAIL("No sound server: run the tests through scripts/geluidserver.sh run ctest ...");
    }
    void init()
    {
        beginVensters();
        gestart.clear();
        setTestStarter([this](const QString &pad) { gestart << pad; });
    }
    void cleanup() { eindVensters(); }
    // The sound server's client library ends its streams on a thread of its own after a clip was
    // played; a program that exits while that is under way can abort in Qt's own sound teardown. The
    // test program gives it that moment, as a program the user closes has it.
    void cleanupTestCase() { QTest::qWait(300); }

    void mistakeReview_data() { nietGewoneBestanden(); }
    void mistakeReview()
    {
        QFETCH(QString, soort);
        QTemporaryDir hier;
        clip = maakNietGewoon(soort, hier.path(), QStringLiteral("x.wav"));
        const unsigned voor = soortVan(clip);
        laadLesMetClip(clip);
        kwtest::beurt().Generatie = kwtest::bank().Generatie;
        ++kwtest::beurt().AantFout;
        kwtest::beurt().Foutenlijst.push_back({c, 2, "poes"});
        TFFouten *fouten = FFouten.bouw();
        fouten->show();
        auto *grid = kind<QTableWidget>(fouten, "FoutGrid");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("-geluid-"));

        zonderWachten("a click in the mistake review", [&] {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(0, 0)).center());
        });
        QCOMPARE(boxen(), QStringList{QStringLiteral(" Kan geluidsbestand niet vinden ")});
        QVERIFY(gestart.isEmpty());
        QVERIFY(fouten->isVisible());
        QCOMPARE(soortVan(clip), voor);
    }

    void startGeluid_data() { nietGewoneBestanden(); }
    void startGeluid()
    {
        QFETCH(QString, soort);
        QTemporaryDir hier;
        clip = maakNietGewoon(soort, hier.path(), QStringLiteral("x.wav"));
        laadLesMetClip(clip);
        TFKwistelen *kw =
            startKwis(naarQt(kwtest::bank().CatNaam(c)), {QStringLiteral("2"), {{"HoeRadio", "In volgorde"}}});
        typ(kw, "AntwEdit", QStringLiteral("hond"));
        klik(kw, "OKBtn");
        verwerk();
        kwtest::Wachtrij::wisBerichten();
        QCOMPARE(kwtest::beurt().HuidigeVraag, 2);
        QCOMPARE(tekst(kw, "VraagEdit"), QStringLiteral("-geluid-"));

        zonderWachten("Start geluid", [&] { klik(kw, "StrtWvBtn"); });
        QCOMPARE(boxen(), QStringList{QStringLiteral(" Kan geluidsbestand niet vinden ")});
        QVERIFY(gestart.isEmpty());
        QCOMPARE(kwtest::beurt().HuidigeVraag, 2);
        QVERIFY(kw->isVisible());
    }

    // A good clip of the same lesson still plays, on the same device, to its end.
    void gewoonBestandSpeelt()
    {
        // Half a second of silence, 8 kHz 8-bit mono.
        auto le = [](uint32_t v, int n) {
            std::string s;
            for (int i = 0; i < n; ++i)
                s += char((v >> (8 * i)) & 0xff);
            return s;
        };
        const std::string data(4000, char(0x80));
        clip = schrijfBestand(map, QStringLiteral("kat.wav"),
                              "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                                  le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(data.size(), 4) + data);
        laadLesMetClip(clip);
        kwtest::beurt().Generatie = kwtest::bank().Generatie;
        ++kwtest::beurt().AantFout;
        kwtest::beurt().Foutenlijst.push_back({c, 2, "poes"});
        TFFouten *fouten = FFouten.bouw();
        fouten->show();
        auto *grid = kind<QTableWidget>(fouten, "FoutGrid");
        QElapsedTimer klok;
        klok.start();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QVERIFY2(klok.elapsed() >= 400, qPrintable(QString::number(klok.elapsed())));
        QVERIFY(boxen().isEmpty());
        QVERIFY(gestart.isEmpty());
    }
};

QTEST_MAIN(TstClipGeenBestand)
#include "tst_clipgeenbestand.moc"
