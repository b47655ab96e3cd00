// The overview window "Resultaten": a category's questions and statistics in an editable grid that
// "Wijzigen" writes back into the bank.
#include "venstertest.h"
#include "codec.h"
#include "filedialog.h"
#include "klok.h"
#include "makenregels.h"
#include "quizstaat.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "errorhandler.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmain.h"
#include "tfresalg.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QClipboard>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <ctime>

using namespace kw;

namespace {

struct Vraag {
    std::string vraag, antwoord;
    int32_t goed, fout;
    std::string wave;
    bool gehad;
};

void voegToe(const std::string &naam, const std::vector<Vraag> &vragen)
{
    TVragenbank &b = kwtest::bank();
    const int32_t c = b.nieuweCategorie(naam);
    kwtest::zetAantal(b, c, static_cast<int32_t>(vragen.size()));
    for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
        const Vraag &v = vragen[q - 1];
        kwtest::vraag(b, c, q).Vraag = v.vraag;
        kwtest::vraag(b, c, q).Antwoord = v.antwoord;
        kwtest::vraag(b, c, q).HerkomstCat = naam;
        kwtest::vraag(b, c, q).Goed = v.goed;
        kwtest::vraag(b, c, q).Fout = v.fout;
        kwtest::vraag(b, c, q).Laatst = "0" + std::to_string(q) + "-02-2024";
        kwtest::vraag(b, c, q).Wave = v.wave;
        kwtest::vraag(b, c, q).Gehad = v.gehad;
    }
}

// Dieren (3 questions), Leeg (none), Getallen (5).
void standaardBank()
{
    voegToe("Dieren", {{"hond", "dog", 3, 1, "", false},
                       {"-geluid-", "cat", -2, 0, "/klank/kat.wav", true},
                       {"koe", "cow", 0, 12, "", false}});
    voegToe("Leeg", {});
    voegToe("Getallen", {{"een", "one", 1, 1, "", false},
                         {"twee", "two", 2, 2, "", false},
                         {"drie", "three", 3, 3, "", false},
                         {"vier", "four", 4, 4, "", false},
                         {"vijf", "five", 5, 5, "", false}});
}

// The bank as a lesson text plus its asked flags: what "Wijzigen" may change.
std::string stand()
{
    std::string s = lesTekst(kwtest::bank());
    for (int32_t c = 1; c <= kwtest::bank().AantCat(); ++c)
        for (int32_t q = 1; q <= kwtest::bank().AantVragen(c); ++q)
            s += kwtest::vraag(kwtest::bank(), c, q).Gehad ? 'x' : 'o';
    return s;
}

QTableView *grid() { return FResAlg.bouw()->ResAlgGrid; }
int rijen() { return grid()->model()->rowCount(); }
QString cel(int rij, int kolom) { return grid()->model()->index(rij, kolom).data().toString(); }

QStringList rij(int r)
{
    QStringList s;
    for (int k = 0; k < 7; ++k)
        s << cel(r, k);
    return s;
}

// Types into a cell as a user does: F2, the old text replaced, Enter. The keys carry their
// characters, also those beyond Latin-1.
void tik(int rij, int kolom, const QString &tekst)
{
    const QModelIndex idx = grid()->model()->index(rij, kolom);
    grid()->setCurrentIndex(idx);
    QTest::keyClick(grid(), Qt::Key_F2);
    auto *editor = grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor"));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    for (const QChar ch : tekst) {
        QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &druk);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &los);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor")));
}

// Picks a category in the drop-down with the keyboard, as a user does.
void kies(int positie)
{
    QComboBox *cb = FResAlg.bouw()->CatCBox;
    while (cb->currentIndex() < positie)
        QTest::keyClick(cb, Qt::Key_Down);
    while (cb->currentIndex() > positie)
        QTest::keyClick(cb, Qt::Key_Up);
}

void open()
{
    FMain->Algemeenoverzicht1->trigger();
    QVERIFY(FResAlg.bouw()->isVisible());
}

// `uur`:`minuut` local time, `dag` days after 2 March 2026.
int64_t lokaal(int dag, int uur, int minuut = 0)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 2 + dag;
    t.tm_hour = uur;
    t.tm_min = minuut;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// "hond" answered right as made and wrong the other way round on 2 March 2026; "koe" never asked.
// Today is 3 March, midday.
void metHerhalingen()
{
    Opgave &hond = kwtest::vraag(kwtest::bank(), 1, 1);
    QVERIFY(hond.Herhalingen[0].voegToe({lokaal(0, 12), Cijfer::Goed}));
    QVERIFY(hond.Herhalingen[1].voegToe({lokaal(0, 12, 5), Cijfer::Opnieuw}));
    zetKlok(lokaal(1, 12));
}

// Picks the direction of the schedule's columns with the keyboard.
void kiesRichting(int positie)
{
    QComboBox *cb = FResAlg.bouw()->findChild<QComboBox *>(QStringLiteral("RichtingCBox"));
    QVERIFY(cb);
    while (cb->currentIndex() < positie)
        QTest::keyClick(cb, Qt::Key_Down);
    while (cb->currentIndex() > positie)
        QTest::keyClick(cb, Qt::Key_Up);
}

QStringList schemaCellen(int r)
{
    QStringList s;
    for (int k = 7; k < 11; ++k)
        s << cel(r, k);
    return s;
}

QStringList foutmeldingen()
{
    QStringList s;
    for (const auto &g : kwtest::Wachtrij::berichten())
        if (g.soort == MessageBox::Foutmelding)
            s << g.tekst;
    return s;
}

} // namespace

class TestTFResAlg : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        kwtest::beginVensters();
        standaardBank();
    }

    void cleanup()
    {
        kwtest::eindVensters();
        systeemklok();
    }

    void initTestCase()
    {
        setenv("TZ", "Europe/Amsterdam", 1);
        tzset();
    }

    // The next day in the short date format, stability and difficulty with two decimals, the chance of
    // recall today as a whole percentage; nothing for a question never asked in the direction.
    void schema_data()
    {
        QTest::addColumn<int>("richting");
        QTest::addColumn<int>("rij");
        QTest::addColumn<QStringList>("cellen");
        QTest::newRow("goed, zoals gemaakt") << 0 << 0 << QStringList{"04-03-2026", "2,31", "2,12", "95%"};
        QTest::newRow("fout, andersom") << 1 << 0 << QStringList{"03-03-2026", "0,21", "6,41", "77%"};
        QTest::newRow("nooit gevraagd, zoals gemaakt") << 0 << 2 << QStringList{"", "", "", ""};
        QTest::newRow("nooit gevraagd, andersom") << 1 << 2 << QStringList{"", "", "", ""};
    }
    void schema()
    {
        QFETCH(int, richting);
        QFETCH(int, rij);
        QFETCH(QStringList, cellen);
        metHerhalingen();
        kwtest::bank().HuidigeCat = 1;
        open();
        auto *cb = FResAlg.bouw()->findChild<QComboBox *>(QStringLiteral("RichtingCBox"));
        QVERIFY(cb);
        QCOMPARE(cb->count(), 2);
        QCOMPARE(cb->itemText(0), QStringLiteral("Zoals gemaakt"));
        QCOMPARE(cb->itemText(1), QStringLiteral("Andersom"));
        // The other direction first, so that the choice is seen to switch the columns.
        kiesRichting(1 - richting);
        const QStringList ander = schemaCellen(0);
        kiesRichting(richting);
        QCOMPARE(schemaCellen(rij), cellen);
        QVERIFY(schemaCellen(0) != ander);
        // The schedule is shown, never edited.
        QVERIFY(!grid()->model()->setData(grid()->model()->index(rij, 8), QStringLiteral("9")));
        QCOMPARE(schemaCellen(rij), cellen);
    }

    // A question whose texts are changed in the grid keeps its reviews, and so its schedule.
    void tekstWijzigenHoudtSchema()
    {
        metHerhalingen();
        kwtest::bank().HuidigeCat = 1;
        open();
        const QStringList voor = schemaCellen(0);
        QCOMPARE(voor, (QStringList{"04-03-2026", "2,31", "2,12", "95%"}));
        tik(0, 0, QStringLiteral("hondje"));
        tik(0, 1, QStringLiteral("doggy"));
        FResAlg.bouw()->OKBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("hondje"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Herhalingen[0].aantal(), size_t(1));
        QCOMPARE(schemaCellen(0), voor);
        // Opened again, the same.
        FResAlg.bouw()->close();
        open();
        QCOMPARE(cel(0, 0), QStringLiteral("hondje"));
        QCOMPARE(schemaCellen(0), voor);
    }

    void toontCategorie()
    {
        kwtest::bank().HuidigeCat = 1;
        open();
        QCOMPARE(FResAlg.bouw()->windowTitle(), QStringLiteral("Resultaten"));
        // the title row and three question rows
        QCOMPARE(rijen(), 3);
        QStringList titels;
        for (int k = 0; k < grid()->model()->columnCount(); ++k)
            titels << grid()->model()->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(titels, (QStringList{"Probleem", "Oplossing", "Goed", "Fout", "Wave", "Gehad", "Laatst", "Volgende keer", "Stabiliteit", "Moeilijkheid", "Kans nu"}));
        QVERIFY(grid()->horizontalHeader()->isVisible());
        // Every column at least as wide as designed and as its title, the counts and the date columns
        // wide enough for a ten-digit count and a date with a four-digit year; every row at least
        // 18 pixels and as high as the font; the window as wide as all columns together.
        const QList<int> ontwerp{83, 88, 36, 35, 79, 37, 64};
        const QFontMetrics fm(grid()->font());
        int samen = 0;
        for (int k = 0; k < 7; ++k) {
            QVERIFY2(grid()->columnWidth(k) >= ontwerp[k], qPrintable(titels[k]));
            QVERIFY2(grid()->columnWidth(k) >= grid()->horizontalHeader()->sectionSizeHint(k), qPrintable(titels[k]));
            samen += grid()->columnWidth(k);
        }
        for (int k : {2, 3})
            QVERIFY(grid()->columnWidth(k) > fm.horizontalAdvance(QStringLiteral("2147483647")));
        QVERIFY(grid()->columnWidth(6) > fm.horizontalAdvance(QStringLiteral("28-12-2026")));
        QVERIFY(grid()->columnWidth(6) >
                fm.horizontalAdvance(QLocale::system().toString(QDate(2026, 12, 28), QLocale::ShortFormat)));
        QVERIFY(grid()->rowHeight(0) >= 18);
        QVERIFY(grid()->rowHeight(0) > fm.height());
        QCOMPARE(grid()->rowHeight(2), grid()->rowHeight(0));
        QVERIFY(grid()->viewport()->width() >= samen);
        QCOMPARE(rij(0), (QStringList{"hond", "dog", "3", "1", "", "o", "01-02-2024"}));
        QCOMPARE(rij(1), (QStringList{"-geluid-", "cat", "-2", "0", "/klank/kat.wav", "x", "02-02-2024"}));
        QCOMPARE(rij(2), (QStringList{"koe", "cow", "0", "12", "", "o", "03-02-2024"}));
        QCOMPARE(FResAlg.bouw()->AantalEdit->text(), QStringLiteral("3"));
        QVERIFY(FResAlg.bouw()->AantalEdit->isReadOnly());
        QComboBox *cb = FResAlg.bouw()->CatCBox;
        QStringList namen;
        for (int i = 0; i < cb->count(); ++i)
            namen << cb->itemText(i);
        QCOMPARE(namen, (QStringList{"Dieren", "Leeg", "Getallen"}));
        QCOMPARE(cb->currentIndex(), 0);
        QVERIFY(!cb->isEditable());
        QCOMPARE(FResAlg.bouw()->OverzichtCat, 1);

        auto *label1 = FResAlg.bouw()->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *label2 = FResAlg.bouw()->findChild<QLabel *>(QStringLiteral("Label2"));
        QCOMPARE(label1->text(), QStringLiteral("Categorie"));
        QCOMPARE(label1->buddy(), cb);
        QCOMPARE(label2->text(), QStringLiteral("Aantal vragen"));
        QCOMPARE(label2->buddy(), FResAlg.bouw()->AantalEdit);
        QCOMPARE(FResAlg.bouw()->findChild<QPushButton *>(QStringLiteral("OKBtn"))->text(), QStringLiteral("Wijzigen"));
        auto *sluit = FResAlg.bouw()->findChild<QPushButton *>(QStringLiteral("SluitBtn"));
        QCOMPARE(sluit->text(), QStringLiteral("Niet wijzigen"));
        QVERIFY(sluit->isDefault());
        QVERIFY(FResAlg.bouw()->findChild<QTableView *>(QStringLiteral("ResAlgGrid")));
    }

    void zonderVragen_data()
    {
        QTest::addColumn<int>("huidigeCat");
        QTest::addColumn<int>("keuze");
        QTest::newRow("empty category") << 2 << 1;
        QTest::newRow("no quiz begun") << 0 << -1;
        QTest::newRow("quiz category of a bigger lesson") << 7 << -1;
    }

    // The title row and one blank row, "0", and "Wijzigen" writes nothing.
    void zonderVragen()
    {
        QFETCH(int, huidigeCat);
        QFETCH(int, keuze);
        kwtest::bank().HuidigeCat = huidigeCat;
        const std::string voor = stand();
        open();
        QCOMPARE(FResAlg.bouw()->CatCBox->currentIndex(), keuze);
        QCOMPARE(rijen(), 1);
        QCOMPARE(rij(0), QStringList(7, QString()));
        QCOMPARE(FResAlg.bouw()->AantalEdit->text(), QStringLiteral("0"));
        tik(0, 0, QStringLiteral("iets"));
        tik(0, 2, QStringLiteral("5"));
        FResAlg.bouw()->OKBtn->click();
        QCOMPARE(stand(), voor);
        QCOMPARE(kwtest::bank().HuidigeCat, huidigeCat);
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
    }

    // Picking a category refills every cell; the quiz category stays; dragged widths stay.
    void andereCategorie()
    {
        kwtest::bank().HuidigeCat = 1;
        open();
        grid()->horizontalHeader()->resizeSection(0, 150);
        tik(0, 0, QStringLiteral("getypt"));
        kies(1);
        QCOMPARE(FResAlg.bouw()->OverzichtCat, 2);
        QCOMPARE(rijen(), 1);
        QCOMPARE(rij(0), QStringList(7, QString()));
        QCOMPARE(FResAlg.bouw()->AantalEdit->text(), QStringLiteral("0"));
        kies(2);
        QCOMPARE(rijen(), 5);
        QCOMPARE(rij(4), (QStringList{"vijf", "five", "5", "5", "", "o", "05-02-2024"}));
        QCOMPARE(FResAlg.bouw()->AantalEdit->text(), QStringLiteral("5"));
        kies(0);
        QCOMPARE(cel(0, 0), QStringLiteral("hond"));  // the edit was never written
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("hond"));
        QCOMPARE(kwtest::bank().HuidigeCat, 1);
        QCOMPARE(grid()->columnWidth(0), 150);
        QCOMPARE(grid()->columnWidth(1), 88);
    }

    void terugschrijven_data()
    {
        QTest::addColumn<int>("rij");
        QTest::addColumn<int>("kolom");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("inBank");    // the field afterwards, as text
        QTest::addColumn<QString>("opnieuw");   // the cell when the window is opened again
        QTest::newRow("Goed negative") << 0 << 2 << "-3" << "-3" << "-3";
        QTest::newRow("Goed with a leading blank") << 0 << 2 << " 7" << "7" << "7";
        QTest::newRow("Goed hexadecimal") << 0 << 2 << "$10" << "16" << "16";
        QTest::newRow("Fout hexadecimal") << 2 << 3 << "0x1F" << "31" << "31";
        QTest::newRow("Fout plus sign") << 2 << 3 << "+4" << "4" << "4";
        QTest::newRow("Gehad x sets") << 0 << 5 << "x" << "1" << "x";
        QTest::newRow("Gehad capital X clears") << 1 << 5 << "X" << "0" << "o";
        QTest::newRow("Gehad blank and x clears") << 1 << 5 << " x" << "0" << "o";
        QTest::newRow("Gehad empty clears") << 1 << 5 << "" << "0" << "o";
        QTest::newRow("Probleem kept with its blanks") << 0 << 0 << " kat " << " kat " << " kat ";
        QTest::newRow("Oplossing emptied") << 2 << 1 << "" << "" << "";
        QTest::newRow("Wave") << 0 << 4 << "/klank/hond.wav" << "/klank/hond.wav" << "/klank/hond.wav";
    }

    void terugschrijven()
    {
        QFETCH(int, rij);
        QFETCH(int, kolom);
        QFETCH(QString, getypt);
        QFETCH(QString, inBank);
        QFETCH(QString, opnieuw);
        kwtest::bank().HuidigeCat = 1;
        open();
        tik(rij, kolom, getypt);
        FResAlg.bouw()->OKBtn->click();
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QVERIFY(FResAlg.bouw()->isVisible());
        QCOMPARE(cel(rij, kolom), getypt);  // the grid keeps the text as typed

        const int q = rij + 1;
        const TVragenbank &b = kwtest::bank();
        const QString velden[] = {naarQt(kwtest::vraag(b, 1, q).Vraag),  naarQt(kwtest::vraag(b, 1, q).Antwoord),     QString::number(kwtest::vraag(b, 1, q).Goed),
                                  QString::number(kwtest::vraag(b, 1, q).Fout), naarQt(kwtest::vraag(b, 1, q).Wave), QString::number(kwtest::vraag(b, 1, q).Gehad),
                                  naarQt(kwtest::vraag(b, 1, q).Laatst)};
        QCOMPARE(velden[kolom], inBank);

        FResAlg.bouw()->SluitBtn->click();
        QVERIFY(!FResAlg.bouw()->isVisible());
        open();
        QCOMPARE(cel(rij, kolom), opnieuw);
    }

    // "abc" in a number cell: the rows above are written, of the failing row only what comes
    // before the cell, and nothing after it.
    void fouteCel_data()
    {
        QTest::addColumn<int>("kolom");
        QTest::newRow("Fout") << 3;
        QTest::newRow("Goed") << 2;
    }

    void fouteCel()
    {
        QFETCH(int, kolom);
        kwtest::bank().HuidigeCat = 3;
        open();
        QCOMPARE(rijen(), 5);
        for (int r = 0; r < 5; ++r) {
            const QString n = QString::number(r + 1);
            tik(r, 0, "V" + n);
            tik(r, 1, "A" + n);
            tik(r, 2, n + "0");
            tik(r, 3, n + "1");
            tik(r, 4, "w" + n);
            tik(r, 5, QStringLiteral("x"));
        }
        tik(1, kolom, QStringLiteral("abc"));
        FResAlg.bouw()->OKBtn->click();

        QCOMPARE(foutmeldingen(), QStringList{QStringLiteral("'abc' is not a valid integer value.")});
        QCOMPARE(kwtest::Wachtrij::berichten().constFirst().titel, QStringLiteral("Kwistelen"));
        QVERIFY(FResAlg.bouw()->isVisible());
        QCOMPARE(cel(1, kolom), QStringLiteral("abc"));
        const TVragenbank &b = kwtest::bank();
        auto vraag = [&](int q) {
            return QStringList{naarQt(kwtest::vraag(b, 3, q).Vraag), naarQt(kwtest::vraag(b, 3, q).Antwoord), QString::number(kwtest::vraag(b, 3, q).Goed),
                               QString::number(kwtest::vraag(b, 3, q).Fout), naarQt(kwtest::vraag(b, 3, q).Wave), QString::number(kwtest::vraag(b, 3, q).Gehad)};
        };
        QCOMPARE(vraag(1), (QStringList{"V1", "A1", "10", "11", "w1", "1"}));
        if (kolom == 3)
            QCOMPARE(vraag(2), (QStringList{"V2", "A2", "20", "2", "", "0"}));
        else
            QCOMPARE(vraag(2), (QStringList{"V2", "A2", "2", "2", "", "0"}));
        QCOMPARE(vraag(3), (QStringList{"drie", "three", "3", "3", "", "0"}));
        QCOMPARE(vraag(5), (QStringList{"vijf", "five", "5", "5", "", "0"}));

        // corrected, the next "Wijzigen" writes everything
        tik(1, kolom, QStringLiteral("7"));
        kwtest::Wachtrij::wisBerichten();
        FResAlg.bouw()->OKBtn->click();
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QCOMPARE(vraag(5), (QStringList{"V5", "A5", "50", "51", "w5", "1"}));
    }

    // A quiz in reverse ("Andersom") taken while the overview is open leaves the category as made: the
    // overview still shows it so, its "Wijzigen" is not refused, and it writes what was typed into the
    // column it was typed in.
    void kwisAndersomTerwijlOpen()
    {
        kwtest::bank().HuidigeCat = 1;
        open();
        tik(0, 0, QStringLiteral("hound"));

        FKwistInstel.bouw()->show();
        kwtest::kiesCategorie(FKwistInstel.bouw(), 0);
        kwtest::kiesRadio(FKwistInstel.bouw(), "HoeRadio", "In volgorde");
        kwtest::kiesRadio(FKwistInstel.bouw(), "AndersomRadio", "Andersom");
        kwtest::klik(FKwistInstel.bouw(), "BeginBtn");
        kwtest::verwerk();
        // The sound question is not asked in reverse: dog, then cow.
        QCOMPARE(kwtest::tekst(FKwistelen.bouw(), "VraagEdit"), QStringLiteral("dog"));
        for (const char *antwoord : {"hond", "kuh"}) {
            kwtest::typ(FKwistelen.bouw(), "AntwEdit", QString::fromLatin1(antwoord));
            kwtest::klik(FKwistelen.bouw(), "OKBtn");
            kwtest::verwerk();
        }
        QVERIFY(!FKwistelen.bouw()->isVisible());
        QCOMPARE(kwtest::beurt().AantGoed, 1);
        QCOMPARE(kwtest::beurt().AantFout, 1);
        kwtest::Wachtrij::wisBerichten();

        FResAlg.bouw()->OKBtn->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        const TVragenbank &b = kwtest::bank();
        QCOMPARE(kwtest::vraag(b, 1, 1).Vraag, std::string("hound"));
        QCOMPARE(kwtest::vraag(b, 1, 1).Antwoord, std::string("dog"));
        QCOMPARE(kwtest::vraag(b, 1, 1).Goed, 4);
        QCOMPARE(kwtest::vraag(b, 1, 3).Fout, 13);
        const QString dag = naarQt(kwtest::vraag(b, 1, 1).Laatst);
        QCOMPARE(rij(0), (QStringList{"hound", "dog", "4", "1", "", "x", dag}));
        QCOMPARE(rij(1), (QStringList{"-geluid-", "cat", "-2", "0", "/klank/kat.wav", "o", "02-02-2024"}));
        QCOMPARE(rij(2), (QStringList{"koe", "cow", "0", "13", "", "x", dag}));
    }

    // Every script can be typed into a cell and goes into the bank as typed.
    void elkSchrift()
    {
        kwtest::bank().HuidigeCat = 1;
        open();
        tik(0, 0, QStringLiteral("a\u0142\u20AC \u03c3\u03ba\u03cd\u03bb\u03bf\u03c2"));
        tik(0, 1, QStringLiteral("\u0643\u0644\u0628 \u72d7"));
        QCOMPARE(cel(0, 0), QStringLiteral("a\u0142\u20AC \u03c3\u03ba\u03cd\u03bb\u03bf\u03c2"));
        FResAlg.bouw()->OKBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("a\u0142\u20AC \u03c3\u03ba\u03cd\u03bb\u03bf\u03c2"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord, std::string("\u0643\u0644\u0628 \u72d7"));
    }

    // A text pasted into a cell loses its control characters, a line end included, and the lesson saves.
    void geplakteTekstZonderBesturingstekens()
    {
        kwtest::bank().HuidigeCat = 1;
        open();
        const QModelIndex idx = grid()->model()->index(0, 1);
        grid()->setCurrentIndex(idx);
        QTest::keyClick(grid(), Qt::Key_F2);
        auto *editor = grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor"));
        QVERIFY(editor);
        editor->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("hou\tnd\r\n"));
        editor->paste();
        QCOMPARE(editor->text(), QStringLiteral("hound"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor")));
        // What reaches the grid by another way is cleaned too.
        grid()->model()->setData(grid()->model()->index(0, 4), QStringLiteral("/clips/hond.wav\n"));
        FResAlg.bouw()->OKBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord, std::string("hound"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, std::string("/clips/hond.wav"));
        QTemporaryDir map;
        kw::bewaakt([&] { kw::Bewaren(kwtest::bank(), map.filePath(QStringLiteral("les.les"))); });
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
    }

    // Enter ends an edit in the grid; elsewhere it presses "Niet wijzigen".
    void enterEnSluiten()
    {
        kwtest::bank().HuidigeCat = 1;
        const std::string voor = stand();
        open();
        tik(0, 2, QStringLiteral("99"));
        QVERIFY(FResAlg.bouw()->isVisible());
        QCOMPARE(cel(0, 2), QStringLiteral("99"));
        // on a cell that is not being edited Enter opens the editor
        grid()->setCurrentIndex(grid()->model()->index(1, 0));
        QTest::keyClick(grid(), Qt::Key_Return);
        QVERIFY(FResAlg.bouw()->isVisible());
        auto *editor = grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor"));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor")));
        QTest::keyClick(FResAlg.bouw()->CatCBox, Qt::Key_Return);
        QVERIFY(!FResAlg.bouw()->isVisible());
        QCOMPARE(stand(), voor);
        open();
        QTest::keyClick(FResAlg.bouw()->AantalEdit, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!FResAlg.bouw()->isVisible());
        open();
        QCOMPARE(cel(0, 2), QStringLiteral("3"));  // closing dropped the edit
        tik(0, 2, QStringLiteral("98"));
        FResAlg.bouw()->SluitBtn->click();
        QVERIFY(!FResAlg.bouw()->isVisible());
        QCOMPARE(stand(), voor);
    }

    // The bank changes while the window is open. "Wijzigen" then writes nothing when the grid's rows
    // may stand for other questions, says so, and fills the window from the bank as it now stands,
    // with what the user typed back in the rows of the questions that are still there, ready to be
    // written with the next "Wijzigen"; a change elsewhere leaves the grid valid.
    void veranderdTerwijlOpen_data()
    {
        QTest::addColumn<QString>("wat");
        QTest::addColumn<int>("getoond");
        QTest::addColumn<bool>("geweigerd");
        QTest::addColumn<QString>("keuze");        // the drop-down afterwards
        QTest::addColumn<QStringList>("eersteRij");  // row 1, first three columns, afterwards
        QTest::addColumn<QString>("aantal");
        QTest::newRow("lesson loaded, same name at the same number")
            << "laden:Dieren" << 1 << true << "Dieren" << QStringList{"nieuw", "new", "1"} << "2";
        QTest::newRow("lesson loaded, another category at the number")
            << "laden:Kleuren|Dieren" << 1 << true << "Kleuren" << QStringList{"nieuw", "new", "1"} << "2";
        QTest::newRow("lesson loaded, the category gone")
            << "laden:Kleuren" << 3 << true << "" << QStringList{"", "", ""} << "0";
        QTest::newRow("lesson merged") << "bijladen:Dieren" << 1 << true << "Dieren"
                                       << QStringList{"hondje", "dog", "42"} << "5";
        QTest::newRow("question made in the category")
            << "maken:1" << 1 << true << "Dieren" << QStringList{"hondje", "dog", "42"} << "4";
        QTest::newRow("question made in another category")
            << "maken:3" << 1 << false << "Dieren" << QStringList{"hondje", "dog", "42"} << "3";
    }
    void veranderdTerwijlOpen()
    {
        QFETCH(QString, wat);
        QFETCH(int, getoond);
        QFETCH(bool, geweigerd);
        QFETCH(QString, keuze);
        QFETCH(QStringList, eersteRij);
        QFETCH(QString, aantal);
        kwtest::bank().Gebruiker = {"Jan", "-algemeen-"};
        kwtest::bank().HuidigeCat = getoond;
        open();
        tik(0, 0, QStringLiteral("hondje"));
        tik(0, 2, QStringLiteral("42"));

        const QString soort = wat.section(QLatin1Char(':'), 0, 0);
        const QString arg = wat.section(QLatin1Char(':'), 1);
        QTemporaryDir map;
        if (soort == "laden" || soort == "bijladen") {
            // A lesson file with these categories, two questions each.
            TVragenbank f;
            f.Gebruiker = {"Jan", "-algemeen-"};
            for (const QString &naam : arg.split(QLatin1Char('|'))) {
                const int32_t c = f.nieuweCategorie(naam.toStdString());
                kwtest::zetAantal(f, c, 2);
                for (int q = 1; q <= 2; ++q) {
                    kwtest::vraag(f, c, q).Vraag = "nieuw";
                    kwtest::vraag(f, c, q).Antwoord = "new";
                    kwtest::vraag(f, c, q).Goed = 1;
                    kwtest::vraag(f, c, q).Fout = 1;
                }
            }
            kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, "andere.les", lesTekst(f)));
            if (soort == "laden")
                FMain->MLadenClick();
            else
                FMain->Bijladen1Click();
        } else {
            vraagToevoegen(kwtest::bank(), arg.toInt(), "paard", "horse", "", "");
        }
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        const std::string voor = stand();

        FResAlg.bouw()->OKBtn->click();
        QVERIFY(FResAlg.bouw()->isVisible());
        if (geweigerd) {
            QCOMPARE(stand(), voor);
            QCOMPARE(kwtest::Wachtrij::teksten(),
                     QStringList{"De vragen zijn veranderd sinds het overzicht werd gevuld (een andere les geladen of "
                                 "bijgeladen, of de categorie aangepast). Er is niets gewijzigd. Het overzicht toont nu "
                                 "de vragen zoals ze nu zijn, met wat je had getypt bij de vragen die er nog zijn: kijk "
                                 "het na en kies opnieuw Wijzigen."});
            QCOMPARE(kwtest::Wachtrij::berichten().constFirst().soort, MessageBox::Eigen);
            QCOMPARE(FResAlg.bouw()->CatCBox->count(), kwtest::bank().AantCat());
            QCOMPARE(FResAlg.bouw()->CatCBox->itemText(0), naarQt(kwtest::bank().CatNaam(1)));
            QCOMPARE(FResAlg.bouw()->CatCBox->currentText(), keuze);
            QCOMPARE((QStringList{cel(0, 0), cel(0, 1), cel(0, 2)}), eersteRij);
            QCOMPARE(FResAlg.bouw()->AantalEdit->text(), aantal);
            // Written again now, the grid goes into the questions it shows: what was kept and what
            // is typed now.
            kwtest::Wachtrij::wisBerichten();
            if (kwtest::bank().aantal(FResAlg.bouw()->OverzichtCat) > 0) {
                tik(0, 3, QStringLiteral("17"));
                FResAlg.bouw()->OKBtn->click();
                QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
                const int32_t c = FResAlg.bouw()->OverzichtCat;
                QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), c, 1).Vraag), eersteRij[0]);
                QCOMPARE(naarQt(kwtest::vraag(kwtest::bank(), c, 1).Antwoord), eersteRij[1]);
                QCOMPARE(QString::number(kwtest::vraag(kwtest::bank(), c, 1).Goed), eersteRij[2]);
                QCOMPARE(kwtest::vraag(kwtest::bank(), c, 1).Fout, 17);
            }
        } else {
            QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("hondje"));
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Goed, 42);
            QCOMPARE(FResAlg.bouw()->CatCBox->currentText(), keuze);
            QCOMPARE((QStringList{cel(0, 0), cel(0, 1), cel(0, 2)}), eersteRij);
            QCOMPARE(FResAlg.bouw()->AantalEdit->text(), aantal);
        }
    }

    // A quiz taken while the overview is open changes statistics the grid still shows from before.
    // "Wijzigen" then writes only the cells the user changed: the quiz's Goed, Fout, Gehad and Laatst
    // stay, a typo corrected in the grid is written, and so is a figure the user typed over on
    // purpose. Afterwards the cells the user left alone show the bank as it is.
    void kwisTerwijlOpen()
    {
        kwtest::bank().HuidigeCat = 3;
        open();
        tik(1, 2, QStringLiteral("20"));  // before the quiz: Goed of "twee" from 2 to 20

        // The quiz, through the settings and the quiz window: Getallen in order, wrong on 2 and 5.
        QVERIFY(kwtest::startKwis(QStringLiteral("Getallen"), {{}, {{"HoeRadio", "In volgorde"}}})->isVisible());
        for (const char *antwoord : {"one", "zwei", "three", "four", "vyf"}) {
            kwtest::typ(FKwistelen.bouw(), "AntwEdit", QString::fromLatin1(antwoord));
            kwtest::klik(FKwistelen.bouw(), "OKBtn");
            kwtest::verwerk();
        }
        QVERIFY(!FKwistelen.bouw()->isVisible());
        const TVragenbank &b = kwtest::bank();
        const QList<int> goedNaKwis{2, 2, 4, 5, 5}, foutNaKwis{1, 3, 3, 4, 6};
        for (int q = 1; q <= 5; ++q) {
            QCOMPARE(kwtest::vraag(b, 3, q).Goed, goedNaKwis[q - 1]);
            QCOMPARE(kwtest::vraag(b, 3, q).Fout, foutNaKwis[q - 1]);
        }
        const std::string vandaag = kwtest::vraag(b, 3, 1).Laatst;
        QVERIFY(vandaag != "01-02-2024");
        QVERIFY(FResAlg.bouw()->isVisible());
        QCOMPARE(rij(0), (QStringList{"een", "one", "1", "1", "", "o", "01-02-2024"}));  // as it was filled
        kwtest::Wachtrij::wisBerichten();

        tik(0, 0, QStringLiteral("\u00e9\u00e9n"));
        FResAlg.bouw()->OKBtn->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kwtest::vraag(b, 3, 1).Vraag, std::string("\u00e9\u00e9n"));
        QCOMPARE(kwtest::vraag(b, 3, 2).Goed, 20);
        for (int q = 1; q <= 5; ++q) {
            QCOMPARE(kwtest::vraag(b, 3, q).Fout, foutNaKwis[q - 1]);
            QCOMPARE(kwtest::vraag(b, 3, q).Gehad, uint8_t(1));
            QCOMPARE(kwtest::vraag(b, 3, q).Laatst, vandaag);
            if (q != 2)
                QCOMPARE(kwtest::vraag(b, 3, q).Goed, goedNaKwis[q - 1]);
        }
        QCOMPARE(kwtest::vraag(b, 3, 1).Antwoord, std::string("one"));
        const QString dag = naarQt(vandaag);
        QCOMPARE(rij(0), (QStringList{"\u00e9\u00e9n", "one", "2", "1", "", "x", dag}));
        QCOMPARE(rij(1), (QStringList{"twee", "two", "20", "3", "", "x", dag}));
        QCOMPARE(rij(4), (QStringList{"vijf", "five", "5", "6", "", "x", dag}));

        // A second quiz, and "Wijzigen" with nothing typed since: nothing goes back, not even the
        // 20 written before.
        kwtest::startKwis(QStringLiteral("Getallen"));
        for (const char *antwoord : {"one", "two", "three", "four", "five"}) {
            kwtest::typ(FKwistelen.bouw(), "AntwEdit", QString::fromLatin1(antwoord));
            kwtest::klik(FKwistelen.bouw(), "OKBtn");
            kwtest::verwerk();
        }
        QCOMPARE(kwtest::vraag(b, 3, 2).Goed, 21);
        FResAlg.bouw()->OKBtn->click();
        QCOMPARE(kwtest::vraag(b, 3, 2).Goed, 21);
        QCOMPARE(kwtest::vraag(b, 3, 1).Goed, 3);
        QCOMPARE(kwtest::vraag(b, 3, 1).Vraag, std::string("\u00e9\u00e9n"));
        QCOMPARE(cel(1, 2), QStringLiteral("21"));
    }

    // "Laatst" cannot be edited: no edit pretends to succeed.
    void laatstAlleenLezen()
    {
        kwtest::bank().HuidigeCat = 1;
        open();
        const QModelIndex idx = grid()->model()->index(0, 6);
        QVERIFY(!(grid()->model()->flags(idx) & Qt::ItemIsEditable));
        QVERIFY(grid()->model()->flags(grid()->model()->index(0, 5)) & Qt::ItemIsEditable);
        grid()->setCurrentIndex(idx);
        for (const int toets : {int(Qt::Key_F2), int(Qt::Key_Return), int(Qt::Key_3)})
            QTest::keyClick(grid(), Qt::Key(toets));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(idx).center());
        QVERIFY(!grid()->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor")));
        QVERIFY(!grid()->model()->setData(idx, QStringLiteral("31-12-1999")));
        QCOMPARE(cel(0, 6), QStringLiteral("01-02-2024"));
    }

    void groteCategorie()
    {
        std::vector<Vraag> veel(100000, Vraag{"v", "a", 0, 0, "", false});
        veel.back().vraag = "laatste";
        voegToe("Groot", veel);
        kwtest::bank().HuidigeCat = 4;
        open();
        QCOMPARE(rijen(), 100000);
        QCOMPARE(cel(99999, 0), QStringLiteral("laatste"));
        QCOMPARE(FResAlg.bouw()->AantalEdit->text(), QStringLiteral("100000"));
        QCOMPARE(grid()->rowHeight(99999), grid()->rowHeight(0));
        // The last row written back: only it changes.
        tik(99999, 1, QStringLiteral("antwoord"));
        FResAlg.bouw()->OKBtn->click();
        QCOMPARE(kwtest::vraag(kwtest::bank(), 4, 100000).Antwoord, std::string("antwoord"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 4, 99999).Antwoord, std::string("a"));
    }
};

QTEST_MAIN(TestTFResAlg)
#include "tst_tfresalg.moc"
