// Metafiles drawn by the helper program: the checks of EMF records before libemf2svg reads them, and
// what the user sees when the helper fails (it aborts, runs over a limit, or writes something that is
// no picture): the program's message for a picture it cannot load, with the main window and its
// unsaved lesson as they were, and windows that keep painting while the helper works.
#include "emfcontrole.h"
#include "makenregels.h"
#include "messagebox.h"
#include "metabouw.h"
#include "metafileproces.h"
#include "module.h"
#include "plaatje.h"
#include "testsupport.h"
#include "tfmain.h"
#include "wachtrij.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using kw::FMain;
using kw::MessageBox;
using namespace metabouw;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool metAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool metAsan = true;
#else
constexpr bool metAsan = false;
#endif
#else
constexpr bool metAsan = false;
#endif

QLabel *totaalImg() { return FMain->findChild<QLabel *>(QStringLiteral("TotaalImg")); }

// Counts the paint events of a widget while it is switched on.
class Verfteller : public QObject {
public:
    bool aan = false;
    int keren = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (aan && e->type() == QEvent::Paint)
            ++keren;
        return false;
    }
};

} // namespace

class TstTekenaar : public QObject {
    Q_OBJECT
    QTemporaryDir map;

    QString bestand(const QString &naam, const QByteArray &data)
    {
        return kwtest::schrijfBestand(map, naam, data.toStdString());
    }

    // The main window with a lesson of two questions that was never saved.
    void hoofdvensterMetLes()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        FMain->show();
        const int32_t c = kwtest::bank().nieuweCategorie("Frans");
        kw::vraagToevoegen(kwtest::bank(), c, "chien", "hond", "", "01-01-2025");
        kw::vraagToevoegen(kwtest::bank(), c, "chat", "kat", "", "01-01-2025");
        QVERIFY(kwtest::bank().gewijzigd());
    }

    void kiesAchtergrond(const QString &pad)
    {
        kwtest::Wachtrij::bestand(pad);
        FMain->findChild<QAction *>(QStringLiteral("MAchtergrond"))->trigger();
    }

    // The message for a picture that cannot be loaded, the built-in background still there, and the
    // lesson as it was, unsaved.
    void verwachtWeigering()
    {
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral(" Geen geldig plaatjes bestand")});
        QCOMPARE(totaalImg()->size(), QSize(800, 566));
        QVERIFY(FMain->isVisible());
        QVERIFY(kwtest::bank().gewijzigd());
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(kwtest::bank().CatNaam(1), "Frans");
        QCOMPARE(kwtest::bank().aantal(1), 2);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Antwoord, "kat");
    }

private slots:
    void initTestCase() { QVERIFY(map.isValid()); }
    void cleanup()
    {
        kw::setTekenLimieten({});
        kw::setModuleMappen({QStringLiteral(KW_MODULE_BOUWMAP)});
        kw::ruimVenstersOp();
    }

    // What the checks let through to libemf2svg and what they refuse.
    void emfControle_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("teLezen");
        QTest::addColumn<QString>("reden");

        QTest::newRow("LibreOffice") << plaatje("libreoffice.emf") << true << "";
        QTest::newRow("Inkscape") << plaatje("inkscape.emf") << true << "";
        QTest::newRow("tekst met afstanden") << emf({tekst(0)}) << true << "";
        QTest::newRow("kleine RLE8-bitmap") << emfMetRle8(16, 16, 16) << true << "";
        QTest::newRow("patroonkwast") << emf({patroonKwast(false)}) << true << "";

        QTest::newRow("glyph-nummers van LibreOffice")
            << metGlyphNummers(plaatje("libreoffice.emf")) << false << "tekst in glyph-nummers";
        QTest::newRow("glyph-nummers") << emf({tekst(0x10)}) << false << "tekst in glyph-nummers";
        QTest::newRow("tekens buiten het record") << emf({tekst(0, 4000)}) << false << "tekens buiten het tekstrecord";
        QTest::newRow("RLE8 van 20000 x 20000") << emfMetRle8(20000, 20000, 8) << false << "bitmap te groot";
        QTest::newRow("RLE8 van 4096 x 2048") << emfMetRle8(4096, 2048, 2) << false << "bitmap te groot";
        QTest::newRow("patroon met de kop na de bits")
            << emf({patroonKwast(true)}) << false << "bitmapkop na of in de bits";
        {
            QByteArray kort = emf({stretchDiBits(16, 16, bitmapKop(16, 16, 8, 0, 256), QByteArray(100, '\1'))});
            QTest::newRow("te weinig bits voor de rijen") << kort << false << "te weinig bits";
            QByteArray buiten = emf({stretchDiBits(16, 16, bitmapKop(16, 16, 8, 0, 256), QByteArray(256, '\1'))});
            zet32(buiten, 108 + 60, 100000);  // cbBitsSrc
            QTest::newRow("bits buiten het record") << buiten << false << "bitmap buiten zijn record";
        }
        QByteArray beschrijving = plaatje("libreoffice.emf");
        zet32(beschrijving, 60, 0x40000000);  // nDescription
        zet32(beschrijving, 64, 88);          // offDescription
        QTest::newRow("beschrijving buiten de kop") << beschrijving << false << "beschrijving buiten de kop";
        const QByteArray lo = plaatje("libreoffice.emf");
        QTest::newRow("zonder eindrecord") << lo.left(lo.size() - 20) << false << "geen eindrecord";
    }
    void emfControle()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, teLezen);
        QFETCH(QString, reden);
        QVERIFY(!data.isEmpty());
        std::string waarom;
        QCOMPARE(kw::meta::emfTeLezen(data, &waarom), teLezen);
        QCOMPARE(QString::fromStdString(waarom), reden);
    }

    // A bitmap that passes the checks is drawn, in its own colours, over the whole frame. (libemf2svg
    // draws no RLE bitmap at all: it refuses the file once it has unpacked one, so the checks keep
    // only its size within bounds.)
    void bitmapInEmf()
    {
        const QByteArray data =
            emf({stretchDiBits(16, 16, bitmapKop(16, 16, 8, 0, 256), QByteArray(256, '\1'))});
        const std::optional<QImage> beeld = kw::laadPlaatje(bestand("bitmap.emf", data));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), QSize(240, 120));
        QCOMPARE(beeld->pixelColor(120, 60), QColor(Qt::red));
        QCOMPARE(beeld->pixelColor(5, 5), QColor(Qt::red));
    }

    // A shape that reaches a little past the picture is drawn, and cut off at its edge.
    void vormOverDeRand()
    {
        const std::optional<QImage> beeld =
            kw::laadPlaatje(bestand("rand.emf", emf({emfKwast(), emfKies(), veelhoek(100, 600)})));
        QVERIFY(beeld.has_value());
        QCOMPARE(beeld->size(), QSize(240, 120));
        QCOMPARE(beeld->pixelColor(100, 20), QColor(Qt::red));
    }

    // Files that made libemf2svg end the program or fill the memory, loaded as the background of a
    // main window with an unsaved lesson; a good metafile loads after them.
    void gevaarlijkeMetafiles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("LibreOffice met glyph-nummers") << metGlyphNummers(plaatje("libreoffice.emf"));
        QTest::newRow("RLE8 van 20000 x 20000") << emfMetRle8(20000, 20000, 8);
        QTest::newRow("patroon met de kop na de bits") << emf({patroonKwast(true)});
        // Qt took 13 s to fill one such shape, for the few pixels of it inside the picture.
        QTest::newRow("hoek ver buiten het plaatje")
            << emf({emfKwast(), emfKies(), veelhoek(100000000, 100000000)});
    }
    void gevaarlijkeMetafiles()
    {
        QFETCH(QByteArray, data);
        hoofdvensterMetLes();
        kiesAchtergrond(bestand("gevaarlijk.emf", data));
        verwachtWeigering();

        kwtest::Wachtrij::wisBerichten();
        kiesAchtergrond(QStringLiteral(KW_PLAATJES "/libreoffice.emf"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QCOMPARE(totaalImg()->size(), QSize(372, 272));
    }

    // A helper that fails in each way there is: the picture is refused and nothing else happens.
    void helperFaalt_data()
    {
        QTest::addColumn<QByteArray>("opdracht");
        QTest::addColumn<QString>("log");
        // The wall clock is given time enough for a second of processor time on a busy machine,
        // except where it is the limit that stops the helper.
        QTest::newRow("afbreken") << QByteArray("afbreken") << "kwistelen: kwistelen-metafile is afgebroken";
        QTest::newRow("rekent te lang") << QByteArray("rekenen") << "kwistelen: kwistelen-metafile is afgebroken";
        QTest::newRow("te veel geheugen") << QByteArray("geheugen") << "kwistelen: kwistelen-metafile is afgebroken";
        QTest::newRow("slaapt") << QByteArray("slapen") << "kwistelen: kwistelen-metafile duurde te lang en is gestopt";
        QTest::newRow("schrijft zonder eind")
            << QByteArray("veel") << "kwistelen: kwistelen-metafile schreef te veel en is gestopt";
        QTest::newRow("geen plaatje") << QByteArray("rommel") << "kwistelen: kwistelen-metafile schreef geen geldig plaatje";
        QTest::newRow("half plaatje") << QByteArray("kort") << "kwistelen: kwistelen-metafile schreef geen geldig plaatje";
    }
    void helperFaalt()
    {
        QFETCH(QByteArray, opdracht);
        QFETCH(QString, log);
        if (opdracht == "geheugen" && metAsan)
            QSKIP("AddressSanitizer needs more address space than the helper is given: no limit in this build");
        hoofdvensterMetLes();
        kw::setModuleMappen({QStringLiteral(KW_PROEFHELPER)});
        kw::setTekenLimieten({1, 512ll << 20, opdracht == "slapen" ? 1000 : 30000, 1 << 20});
        QTest::ignoreMessage(QtWarningMsg, qPrintable(log));
        kiesAchtergrond(bestand("faalt.wmf", opdracht));
        verwachtWeigering();
    }

    // The stand-in helper's picture is what the program shows: the tests above fail for the reason
    // they name, and the limits the program sets are in force in the helper.
    void helperTekent_data()
    {
        QTest::addColumn<QByteArray>("opdracht");
        QTest::newRow("goed") << QByteArray("goed");
        QTest::newRow("grenzen") << QByteArray(metAsan ? "grenzen 0" : "grenzen 512");
    }
    void helperTekent()
    {
        QFETCH(QByteArray, opdracht);
        hoofdvensterMetLes();
        kw::setModuleMappen({QStringLiteral(KW_PROEFHELPER)});
        kiesAchtergrond(bestand("goed.emf", opdracht));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QCOMPARE(totaalImg()->size(), QSize(2, 2));
        QCOMPARE(totaalImg()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
        QVERIFY(kwtest::bank().gewijzigd());
    }

    // While the helper works the main window keeps painting: an update asked for during the wait is
    // painted before the picture is refused.
    void vensterVerftTijdensWachten()
    {
        hoofdvensterMetLes();
        kw::setModuleMappen({QStringLiteral(KW_PROEFHELPER)});
        kw::setTekenLimieten({1, 512ll << 20, 1500, 1 << 20});
        Verfteller teller;
        totaalImg()->installEventFilter(&teller);
        kwtest::verwerk();
        teller.aan = true;
        QTimer::singleShot(300, totaalImg(), [] { totaalImg()->update(); });
        QTest::ignoreMessage(QtWarningMsg, "kwistelen: kwistelen-metafile duurde te lang en is gestopt");
        kiesAchtergrond(bestand("slapen.wmf", "slapen"));
        teller.aan = false;
        QVERIFY2(teller.keren >= 1, qPrintable(QString::number(teller.keren)));
        verwachtWeigering();
    }
};

QTEST_MAIN(TstTekenaar)
#include "tst_tekenaar.moc"
