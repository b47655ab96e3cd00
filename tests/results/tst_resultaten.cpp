// The results window and the mistake review, through their real controls.
#include "opgaven.h"
#include "venstertest.h"

#include "errors.h"
#include "lesopslag.h"
#include "filedialog.h"
#include "tfkwistelen.h"
#include "tffouten.h"
#include "tfimporteren.h"

#include <QPushButton>
#include "tfmain.h"
#include "tfresultaten.h"
#include "vragenbank.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace kw;
using namespace kwtest;

namespace {

// A short, valid wave file: 8 kHz, 8 bit, mono, 16 samples.
std::string golf()
{
    // Writes v as n little-endian bytes, as RIFF stores its numbers.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xff);
        return s;
    };
    // Sixteen bytes of 0x80, the midpoint of unsigned 8-bit samples. The RIFF size is 36 + 16 =
    // 52, and the format fields are PCM (1), one channel, 8000 Hz, 8000 bytes per second, a block
    // of 1 byte and 8 bits.
    const std::string data(16, char(0x80));
    return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
           le(8000, 4) + le(1, 2) + le(8, 2) + "data" + le(data.size(), 4) + data;
}

void fout(int32_t c, int32_t q, const std::string &gegeven)
{
    // The count and the list grow together, as a quiz records a mistake.
    ++kwtest::beurt().AantFout;
    kwtest::beurt().Foutenlijst.push_back({c, q, gegeven});
}

// Only messages of the error kind, so the other queued boxes do not count.
QStringList foutmeldingen()
{
    QStringList l;
    for (const auto &g : kwtest::Wachtrij::berichten())
        if (g.soort == MessageBox::Foutmelding)
            l << g.tekst;
    return l;
}

} // namespace

class TstResultaten : public QObject {
    Q_OBJECT
    QTableWidget *grid = nullptr;

    QStringList rij(int r)
    {
        QStringList l;
        for (int k = 0; k < 3; ++k)
            l << (grid->item(r, k) ? grid->item(r, k)->text() : QStringLiteral("<geen>"));
        return l;
    }

    void klikCel(int r, int k, Qt::MouseButton knop = Qt::LeftButton)
    {
        // Clicks the centre of cell (r, k) on the viewport, where the table takes its mouse input.
        QTest::mouseClick(grid->viewport(), knop, {}, grid->visualRect(grid->model()->index(r, k)).center());
    }

private slots:
    void init()
    {
        beginVensters();
        // The grid is looked up once per test, on the review window bouw() builds.
        grid = kind<QTableWidget>(FFouten.bouw(), "FoutGrid");
        // A name with an accented letter checks that the results window keeps it intact.
        kwtest::bank().Gebruiker = {"Marie-Jos\u00e9", "-algemeen-"};
    }
    void cleanup() { eindVensters(); }

    void resultaten_data()
    {
        QTest::addColumn<int>("goed");
        QTest::addColumn<int>("fouten");
        QTest::addColumn<QString>("perc");
        // Zero answers show "0" rather than dividing by zero; 1 of 8, 23 of 40 and 59 of 200 are
        // exact halves (12.5, 57.5, 29.5 %), and the expected texts fix how the program rounds
        // them.
        QTest::newRow("nog geen kwis") << 0 << 0 << "0";
        QTest::newRow("3 goed 1 fout") << 3 << 1 << "75";
        QTest::newRow("2 van 3") << 2 << 1 << "67";
        QTest::newRow("1 van 8") << 1 << 7 << "12";
        QTest::newRow("23 van 40") << 23 << 17 << "58";
        QTest::newRow("59 van 200") << 59 << 141 << "29";
        QTest::newRow("twee fout") << 0 << 2 << "0";
    }
    void resultaten()
    {
        QFETCH(int, goed);
        QFETCH(int, fouten);
        QFETCH(QString, perc);
        // The mistakes below are all recorded against question 1 of category 1.
        kwtest::bank().HuidigeCat = categorie(kwtest::bank(), "Dieren", genummerd(3));
        kwtest::beurt().AantGoed = goed;
        for (int i = 0; i < fouten; ++i)
            fout(1, 1, "x");
        FResultaten.bouw()->show();
        QCOMPARE(kind<QLabel>(FResultaten.bouw(), "NaamLBL")->text(), QString::fromUtf8("Marie-Jos\u00e9"));
        QVERIFY(kind<QLabel>(FResultaten.bouw(), "NaamLBL")->font().bold());
        QCOMPARE(tekst(FResultaten.bouw(), "AantEdit"), QString::number(goed + fouten));
        QCOMPARE(tekst(FResultaten.bouw(), "CatEdit"), QStringLiteral("Dieren"));
        QCOMPARE(tekst(FResultaten.bouw(), "GoedEdit"), QString::number(goed));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QString::number(fouten));
        QCOMPARE(tekst(FResultaten.bouw(), "PercEdit"), perc);
        // Each of the five result fields must be read-only.
        for (const char *naam : {"AantEdit", "CatEdit", "GoedEdit", "FoutEdit", "PercEdit"})
            QVERIFY(kind<QLineEdit>(FResultaten.bouw(), naam)->isReadOnly());

        // The review opens beside the results, which stay visible until StpBtn hides them.
        klik(FResultaten.bouw(), "BekijkBtn");
        QVERIFY(FFouten.bouw()->isVisible());
        QVERIFY(FResultaten.bouw()->isVisible());
        QCOMPARE(grid->rowCount(), fouten);
        klik(FResultaten.bouw(), "StpBtn");
        QVERIFY(!FResultaten.bouw()->isVisible());
    }

    void categorieDieErNietMeerIs_data()
    {
        QTest::addColumn<int>("cat");
        // 0 is no category and 3 lies past the lesson's one category; either way the name stays
        // empty and the percentage reads 0.
        QTest::newRow("geen") << 0;
        QTest::newRow("na een kleinere les") << 3;
    }
    void categorieDieErNietMeerIs()
    {
        QFETCH(int, cat);
        categorie(kwtest::bank(), "Dieren", genummerd(3));
        kwtest::bank().HuidigeCat = cat;
        FResultaten.bouw()->show();
        QCOMPARE(tekst(FResultaten.bouw(), "CatEdit"), QString());
        QCOMPARE(tekst(FResultaten.bouw(), "PercEdit"), QStringLiteral("0"));
    }

    void overzichtVanDeFouten_data()
    {
        QTest::addColumn<bool>("goedeTonen");
        QTest::newRow("zonder goede antwoorden") << false;
        QTest::newRow("met goede antwoorden") << true;
    }
    void overzichtVanDeFouten()
    {
        QFETCH(bool, goedeTonen);
        // The mistakes are made in reverse question order, plus one for question 9, which is not
        // in the bank, and one for category 7, which does not exist.
        const int32_t c = categorie(kwtest::bank(), "c", {{"huis", "house"}, {"-geluid-", "cat"}, {"boom", "tree"}});
        fout(c, 3, "three");
        fout(c, 2, "");
        fout(c, 1, "House");
        fout(c, 9, "weg");   // a question the bank no longer has
        fout(7, 1, "ook weg");
        kwtest::instellingen().GoedeTonen = goedeTonen;
        FFouten.bouw()->show();

        auto *kop = grid->horizontalHeader();
        QCOMPARE(grid->columnCount(), 3);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vraag"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Foute antwoord"));
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Goede antwoord"));
        // Columns are 120 pixels wide, so the header is 240 with the third column hidden and 360
        // with it, and the window is less than 40 pixels wider than that.
        QCOMPARE(grid->columnWidth(0), 120);
        QCOMPARE(kop->isSectionHidden(2), !goedeTonen);
        QCOMPARE(kop->length(), goedeTonen ? 360 : 240);
        QVERIFY(FFouten.bouw()->width() >= kop->length());
        QVERIFY(FFouten.bouw()->width() < kop->length() + 40);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

        QCOMPARE(grid->rowCount(), 5);
        // Rows follow the order the mistakes were made, with question text and correct answer from
        // the bank; where the question is missing, both cells hold empty text, not "<geen>".
        QCOMPARE(rij(0), (QStringList{"boom", "three", "tree"}));
        QCOMPARE(rij(1), (QStringList{"-geluid-", "", "cat"}));
        QCOMPARE(rij(2), (QStringList{"huis", "House", "house"}));
        QCOMPARE(rij(3), (QStringList{"", "weg", ""}));
        QCOMPARE(rij(4), (QStringList{"", "ook weg", ""}));

        // Opened again after a shorter quiz: the rows left over go.
        FFouten.bouw()->hide();
        // A fresh TBeurt with one mistake: showing the window again must drop the four rows left
        // over.
        kwtest::beurt() = TBeurt{};
        fout(c, 1, "h");
        FFouten.bouw()->show();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rij(0).first(), QStringLiteral("huis"));
    }

    void klikOpEenVraagSpeeltHaarGeluid()
    {
        QTemporaryDir map;
        const std::string wav = schrijfBestand(map, "kat.wav", golf()).toStdString();
        const int32_t c = categorie(kwtest::bank(), "c",
                                    {{"huis", "house"}, {"-geluid-", "cat", 0, 0, "", wav}, {"boom", "tree"}});
        fout(c, 1, "x");
        fout(c, 2, "y");
        kwtest::instellingen().GoedeTonen = true;
        QStringList gespeeld;
        // The test device records each operation: Open with the path, then Play and Close.
        MediaPlayer::setTestApparaat([&](const QString &op) { gespeeld << op; });
        FFouten.bouw()->show();

        // A written question, the other two columns of the sound row, and the empty area below the
        // rows must play nothing.
        klikCel(0, 0);  // a written question: no clip
        klikCel(1, 1);
        klikCel(1, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, grid->viewport()->height() - 2));
        QVERIFY(gespeeld.isEmpty());

        klikCel(1, 0);
        QCOMPARE(gespeeld, (QStringList{"Open " + QString::fromStdString(wav), "Play", "Close"}));
        gespeeld.clear();
        // The right button plays the clip as well.
        klikCel(1, 0, Qt::RightButton);
        QCOMPARE(gespeeld.size(), 3);
        QVERIFY(boxen().isEmpty());
        QVERIFY(FFouten.bouw()->isVisible());

        // The device cannot play it: the system's player gets the file.
        QStringList gestart;
        setTestStarter([&](const QString &pad) { gestart << pad; });
        // When opening the device throws EMCIDeviceError, the file is handed to the system's
        // player instead.
        MediaPlayer::setTestApparaat([](const QString &op) {
            if (op.startsWith("Open"))
                throw EMCIDeviceError("geen apparaat");
        });
        klikCel(1, 0);
        QCOMPARE(gestart, QStringList{QString::fromStdString(wav)});
    }

    // A mistake review left open follows the quizzes: filled again when a quiz opens, ends or is
    // stopped, so that its rows and the clips a click plays belong to the same quiz; after another
    // lesson is loaded (here without the menu, which would fill it again at once), a click reads the
    // rows afresh instead of playing a clip of the new lesson, and the old quiz's rows are gone.
    void openOverzichtVolgtDeKwis()
    {
        QTemporaryDir map;
        const QString w1 = schrijfBestand(map, "kat.wav", golf());
        const QString w2 = schrijfBestand(map, "hond.wav", golf());
        const int32_t c = categorie(kwtest::bank(), "c",
                                    {{"-geluid-", "kat", 0, 0, "", w1.toStdString()},
                                     {"-geluid-", "hond", 0, 0, "", w2.toStdString()}});
        QStringList gespeeld;
        MediaPlayer::setTestApparaat([&](const QString &op) {
            if (op.startsWith("Open"))
                gespeeld << op.mid(5);
        });
        kwtest::instellingen().GoedeTonen = true;
        kwtest::instellingen().InVolgorde = true;
        // InVolgorde asks the two questions in order, and Hoeveel 2 ends the quiz after both.
        kwtest::instellingen().Wat = 1;
        kwtest::instellingen().Hoeveel = 2;
        kwtest::bank().HuidigeCat = c;
        const auto kwis = [&](const QStringList &antwoorden, bool stoppen) {
            FKwistelen.bouw()->begin();
            verwerk();
            for (const QString &a : antwoorden) {
                typ(FKwistelen.bouw(), "AntwEdit", a);
                klik(FKwistelen.bouw(), "OKBtn");
                verwerk();
            }
            if (stoppen)
                klik(FKwistelen.bouw(), "StopBtn");
            verwerk();
        };

        // The first quiz misses kat and gets hond right, and the results window opens at its end.
        kwis({"x", "hond"}, false);
        QVERIFY(FResultaten.bouw()->isVisible());
        klik(FResultaten.bouw(), "BekijkBtn");
        QVERIFY(FFouten.bouw()->isVisible());
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rij(0), (QStringList{"-geluid-", "x", "kat"}));

        // The next quiz opens: the review shows it, with no mistakes yet.
        FKwistelen.bouw()->begin();
        verwerk();
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(tekst(FResultaten.bouw(), "AantEdit"), QStringLiteral("0"));
        for (const QString &a : {QStringLiteral("kat"), QStringLiteral("y")}) {
            typ(FKwistelen.bouw(), "AntwEdit", a);
            klik(FKwistelen.bouw(), "OKBtn");
            verwerk();
        }
        QVERIFY(!FKwistelen.bouw()->isVisible());
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rij(0), (QStringList{"-geluid-", "y", "hond"}));
        // The click plays the clip of the current quiz's mistake, hond's w2.
        klikCel(0, 0);
        QCOMPARE(gespeeld, QStringList{w2});

        // Stopped after one wrong answer: that quiz.
        kwis({"z"}, true);
        QVERIFY(!FKwistelen.bouw()->isVisible());
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rij(0), (QStringList{"-geluid-", "z", "kat"}));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QStringLiteral("1"));
        gespeeld.clear();
        klikCel(0, 0);
        QCOMPARE(gespeeld, QStringList{w1});

        // Another lesson loaded: the first click reads the rows again and plays nothing.
        const QString w3 = schrijfBestand(map, "vis.wav", golf());
        // The new lesson has one sound question, with clip w3, in the same row position.
        const QString pad = schrijfBestand(
            map, "ander.les",
            les({"Jan", "-algemeen-", "1", "d", "1", "-geluid-", "vis", "d", "0", "0", "", w3.toStdString()}));
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        // laadLes is called directly, so no menu action refills the review.
        QVERIFY(laadLes(kwtest::bank(), pad));
        gespeeld.clear();
        // The first click finds the rows out of date, empties the grid and plays nothing.
        klikCel(0, 0);
        QVERIFY(gespeeld.isEmpty());
        QCOMPARE(grid->rowCount(), 0);
    }

    // Mistakes belong to the lesson they were made in. Once another lesson is loaded, merged or
    // imported, the results and the review say nothing of the quiz on the lesson before, left open or
    // opened afterwards, and a click in the review plays none of its clips; a quiz on the lesson as it
    // now is shows its own.
    void oudeKwisNaAndereLes_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::newRow("laden") << "laden";
        QTest::newRow("bijladen") << "bijladen";
        QTest::newRow("woordenlijst") << "woordenlijst";
    }
    void oudeKwisNaAndereLes()
    {
        QFETCH(QString, hoe);
        QTemporaryDir map;
        const QString kat = schrijfBestand(map, "kat.wav", golf());
        const QString vis = schrijfBestand(map, "vis.wav", golf());
        QStringList gespeeld;
        MediaPlayer::setTestApparaat([&](const QString &op) {
            if (op.startsWith("Open"))
                gespeeld << op.mid(5);
        });
        kwtest::instellingen().GoedeTonen = true;
        kwtest::instellingen().InVolgorde = true;
        kwtest::instellingen().Wat = 1;
        kwtest::instellingen().Hoeveel = 1;
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        const auto kwis = [&](int32_t c, const QString &antwoord) {
            kwtest::bank().HuidigeCat = c;
            FKwistelen.bouw()->begin();
            verwerk();
            typ(FKwistelen.bouw(), "AntwEdit", antwoord);
            klik(FKwistelen.bouw(), "OKBtn");
            verwerk();
            QVERIFY(FResultaten.bouw()->isVisible());
            klik(FResultaten.bouw(), "BekijkBtn");
            QVERIFY(FFouten.bouw()->isVisible());
        };
        const auto resultaten = [&] {
            return QStringList{tekst(FResultaten.bouw(), "AantEdit"), tekst(FResultaten.bouw(), "CatEdit"),
                               tekst(FResultaten.bouw(), "GoedEdit"), tekst(FResultaten.bouw(), "FoutEdit"),
                               tekst(FResultaten.bouw(), "PercEdit")};
        };

        // The queued file answers the open dialog the menu action shows.
        kwtest::Wachtrij::bestand(schrijfBestand(
            map, "dieren.les",
            les({"Jan", "-algemeen-", "1", "Dieren", "1", "-geluid-", "kat", "Dieren", "0", "0", "", kat.toStdString()})));
        FMain->MLaden->trigger();
        kwis(1, QStringLiteral("x"));
        QCOMPARE(rij(0), (QStringList{"-geluid-", "x", "kat"}));
        QCOMPARE(resultaten(), (QStringList{"1", "Dieren", "0", "1", "0"}));
        // The cell's position is kept so that a later click lands where the row was.
        const QRect cel = grid->visualRect(grid->model()->index(0, 0));

        // The other lesson has a sound question at the same place.
        if (hoe == QLatin1String("woordenlijst")) {
            // A word list of one tab-separated sound question, accepted in the import dialog by
            // clicking OK.
            kwtest::Wachtrij::bestand(schrijfBestand(map, "Vissen.txt", "-geluid-\tvis\r\n"));
            kwtest::Wachtrij::dialoog<kw::TFImporteren>([](TFImporteren &d) { d.OKBtn->click(); });
            FMain->Woordenlijstimporteren1->trigger();
        } else {
            kwtest::Wachtrij::bestand(schrijfBestand(
                map, "vissen.les",
                les({"Jan", "-algemeen-", "1", "Vissen", "1", "-geluid-", "vis", "Vissen", "0", "0", "",
                     vis.toStdString()})));
            kwtest::Wachtrij::antwoord(MessageBox::OK);  // "Laden wist huidige gegevens, doorgaan?"
            (hoe == QLatin1String("laden") ? FMain->MLaden : FMain->Bijladen1)->trigger();
        }
        verwerk();
        QVERIFY2(foutmeldingen().isEmpty(), qPrintable(foutmeldingen().join('|')));
        // In all three ways, the bank's last category must be Vissen.
        QCOMPARE(kwtest::bank().naam(kwtest::bank().AantCat()), std::string("Vissen"));

        // Left open, both windows show so at once; a click where the row was plays nothing.
        QCOMPARE(grid->rowCount(), 0);
        // The results read zero answers and an empty category, as after no quiz.
        QCOMPARE(resultaten(), (QStringList{"0", "", "0", "0", "0"}));
        gespeeld.clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
        QVERIFY(gespeeld.isEmpty());
        // Closed and opened again: the same.
        FFouten.bouw()->close();
        klik(FResultaten.bouw(), "StpBtn");
        FMain->MResultaten->trigger();
        QCOMPARE(resultaten(), (QStringList{"0", "", "0", "0", "0"}));
        klik(FResultaten.bouw(), "BekijkBtn");
        QCOMPARE(grid->rowCount(), 0);

        // A quiz on the lesson as it now is.
        kwis(kwtest::bank().AantCat(), QStringLiteral("y"));
        QCOMPARE(resultaten(), (QStringList{"1", "Vissen", "0", "1", "0"}));
        QCOMPARE(rij(0), (QStringList{"-geluid-", "y", "vis"}));
    }

    // A lesson loaded while a quiz is open: the answers after it are judged on the new lesson's
    // questions, and the quiz counts only those.
    void lesGeladenTijdensKwis()
    {
        QTemporaryDir map;
        kwtest::instellingen().GoedeTonen = true;
        kwtest::instellingen().InVolgorde = true;
        kwtest::instellingen().Wat = 1;
        kwtest::instellingen().Hoeveel = 2;
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        // The first lesson has two questions, hond/dog and kat/cat, in one category.
        kwtest::Wachtrij::bestand(schrijfBestand(map, "een.les",
                                                 les({"Jan", "-algemeen-", "1", "Dieren", "2", "hond", "dog", "Dieren",
                                                      "0", "0", "", "", "kat", "cat", "Dieren", "0", "0", "", ""})));
        FMain->MLaden->trigger();
        kwtest::bank().HuidigeCat = 1;
        FKwistelen.bouw()->begin();
        verwerk();
        typ(FKwistelen.bouw(), "AntwEdit", "x");
        klik(FKwistelen.bouw(), "OKBtn");
        verwerk();
        // One wrong answer on hond is counted before the other lesson is loaded.
        QCOMPARE(kwtest::beurt().AantFout, 1);

        kwtest::Wachtrij::bestand(schrijfBestand(map, "twee.les",
                                                 les({"Jan", "-algemeen-", "1", "Kleuren", "2", "rood", "red", "Kleuren",
                                                      "0", "0", "", "", "groen", "green", "Kleuren", "0", "0", "", ""})));
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        FMain->MLaden->trigger();
        verwerk();
        // The quiz goes on with the new lesson's second question.
        QCOMPARE(tekst(FKwistelen.bouw(), "VraagEdit"), QStringLiteral("groen"));
        typ(FKwistelen.bouw(), "AntwEdit", "y");
        klik(FKwistelen.bouw(), "OKBtn");
        verwerk();
        QVERIFY(FResultaten.bouw()->isVisible());
        // Only the answer given after the load counts: one answer, one mistake, category Kleuren.
        QCOMPARE(tekst(FResultaten.bouw(), "AantEdit"), QStringLiteral("1"));
        QCOMPARE(tekst(FResultaten.bouw(), "CatEdit"), QStringLiteral("Kleuren"));
        QCOMPARE(tekst(FResultaten.bouw(), "FoutEdit"), QStringLiteral("1"));
        klik(FResultaten.bouw(), "BekijkBtn");
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(rij(0), (QStringList{"groen", "y", "green"}));
        // Category 1's Fout counts show the mistake on groen, and none on rood.
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Fout), (std::vector<int32_t>{0, 1}));
    }
};

QTEST_MAIN(TstResultaten)
#include "tst_resultaten.moc"
