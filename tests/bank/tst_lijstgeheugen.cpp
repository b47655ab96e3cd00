// The memory a word list takes while it is imported through the main window: read, shown in the
// preview, and merged after OK. Every allocation is counted, malloc's as well as operator new's (Qt's
// strings and its XML reader allocate with malloc), so that the peak is what the process really took.
// No list may make the import take more than 32 times the file's size; a list that would is refused
// with a message before it grows so far, and real lists still import as before.
#include "codec.h"
#include "filedialog.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfimporteren.h"
#include "tfmain.h"
#include "vensters.h"
#include "vragenbank.h"
#include "woordenlijstopslag.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <functional>

#include <malloc.h>

using namespace kw;

// ---- Counting every allocation ------------------------------------------------------------------
// Live bytes (as malloc_usable_size reports them) and the highest value since the last reset.
namespace {
std::atomic<long long> s_levend{0};
std::atomic<long long> s_piek{0};

inline void erbij(size_t n)
{
    const long long nu = s_levend.fetch_add(static_cast<long long>(n), std::memory_order_relaxed) + static_cast<long long>(n);
    for (long long piek = s_piek.load(std::memory_order_relaxed);
         nu > piek && !s_piek.compare_exchange_weak(piek, nu, std::memory_order_relaxed);) {
    }
}
inline void eraf(size_t n) { s_levend.fetch_sub(static_cast<long long>(n), std::memory_order_relaxed); }
} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer its allocator serves every allocation; it reports them through its hooks
// (declared here: GCC installs no header for them).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t), void (*)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *);
}
namespace {
void bijMalloc(const volatile void *, size_t n) { erbij(n); }
void bijFree(const volatile void *p) { eraf(__sanitizer_get_allocated_size(p)); }
const int s_haken = __sanitizer_install_malloc_and_free_hooks(bijMalloc, bijFree);
} // namespace
#else
// Otherwise the program's malloc family stands in front of the C library's, for Qt and the C++
// library alike.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t n)
{
    void *p = __libc_malloc(n);
    if (p)
        erbij(malloc_usable_size(p));
    return p;
}
void *calloc(size_t n, size_t m)
{
    void *p = __libc_calloc(n, m);
    if (p)
        erbij(malloc_usable_size(p));
    return p;
}
void *realloc(void *oud, size_t n)
{
    const size_t was = oud ? malloc_usable_size(oud) : 0;
    void *p = __libc_realloc(oud, n);
    if (p) {
        eraf(was);
        erbij(malloc_usable_size(p));
    } else if (n == 0 && oud) {
        eraf(was);
    }
    return p;
}
void free(void *p)
{
    if (p)
        eraf(malloc_usable_size(p));
    __libc_free(p);
}
void *memalign(size_t a, size_t n)
{
    void *p = __libc_memalign(a, n);
    if (p)
        erbij(malloc_usable_size(p));
    return p;
}
void *aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void **uit, size_t a, size_t n)
{
    void *p = memalign(a, n);
    if (!p)
        return 12;  // ENOMEM
    *uit = p;
    return 0;
}
void *valloc(size_t n) { return memalign(4096, n); }
void *pvalloc(size_t n) { return memalign(4096, (n + 4095) & ~size_t(4095)); }
}
#endif

namespace {

// The most memory taken at once while `werk` runs, above what was taken before.
long long piekToename(const std::function<void()> &werk)
{
    const long long voor = s_levend;
    s_piek = voor;
    werk();
    return s_piek - voor;
}

QAction *actie(const char *naam)
{
    return FMain->findChild<QAction *>(QLatin1String(naam));
}

// What the user saw of an import: the preview's total (empty when none was shown) and the messages.
struct Uitkomst {
    QString totaal;
    QString eersteVraag;  // the first question as the preview shows it
    QStringList meldingen;
};

// "Woordenlijst importeren..." of the file at `pad`, its preview read and then OK pressed.
Uitkomst importeer(const QString &pad)
{
    Uitkomst u;
    bool getoond = false;
    kwtest::Wachtrij::wisBerichten();
    kwtest::Wachtrij::dialoog<kw::TFImporteren>([&](TFImporteren &d) {
        getoond = true;
        u.totaal = d.TotaalLabel->text();
        if (d.VoorbeeldGrid->rowCount() > 0)
            u.eersteVraag = d.VoorbeeldGrid->item(0, 0)->text();
        kwtest::kind<QPushButton>(&d, "OKBtn")->click();
    });
    kwtest::Wachtrij::bestand(pad);
    actie("Woordenlijstimporteren1")->trigger();
    if (!getoond)
        kwtest::Wachtrij::wisDialogen();
    u.meldingen = kwtest::Wachtrij::teksten();
    return u;
}

QByteArray kvtml(const QByteArray &woorden, const QByteArray &lessen)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>"
           "<identifier id=\"0\"><name>Nederlands</name></identifier><identifier id=\"1\"><name>Engels</name>"
           "</identifier></identifiers>\n<entries>\n" +
           woorden + "</entries>\n<lessons>\n" + lessen + "</lessons>\n</kvtml>\n";
}

QByteArray woord(const QByteArray &id, const QByteArray &vraag, const QByteArray &antwoord)
{
    return "<entry id=\"" + id + "\"><translation id=\"0\"><text>" + vraag + "</text></translation><translation id=\"1\"><text>" +
           antwoord + "</text></translation></entry>\n";
}

// A fingerprint of the bank: every category with its questions, answers and origins.
QByteArray vingerafdruk(const TVragenbank &b)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        h.addData(QByteArray::fromStdString(b.CatNaam(c) + '\n'));
        for (int32_t q = 1; q <= b.AantVragen(c); ++q)
            h.addData(QByteArray::fromStdString(kwtest::vraag(b, c, q).Vraag + '\t' + kwtest::vraag(b, c, q).Antwoord + '\t' + kwtest::vraag(b, c, q).HerkomstCat +
                                                '\t' + kwtest::vraag(b, c, q).Wave + '\n'));
    }
    return h.result().toHex().left(16);
}

} // namespace

class TstLijstgeheugen : public QObject {
    Q_OBJECT
    QTemporaryDir map;

    // The windows and the preview are made once, so that what they take the first time (fonts, styles)
    // is not counted against the list.
    void warmDraaien()
    {
        const Uitkomst u = importeer(kwtest::schrijfBestand(map, QStringLiteral("warm.csv"), "hond;dog\nkat;cat\n"));
        QCOMPARE(u.meldingen, QStringList());
        kwtest::bank() = TVragenbank{};
        kwtest::bank().Gebruiker = {"jan", "geheim"};
    }

    // Imports the file, checks what the user sees and the peak against 32 times the file's size.
    void importeerBinnenGrens(const QString &naam, const QByteArray &inhoud, const QString &totaal, const QString &melding)
    {
        warmDraaien();
        const QString pad = kwtest::schrijfBestand(map, naam, inhoud.toStdString());
        Uitkomst u;
        const long long genomen = piekToename([&] { u = importeer(pad); });
        const double maal = double(genomen) / double(inhoud.size());
        qInfo("%s: %lld bytes voor een bestand van %lld (%.1f maal)", qPrintable(naam), genomen,
              static_cast<long long>(inhoud.size()), maal);
        QCOMPARE(u.totaal, totaal);
        if (melding.isEmpty())
            QCOMPARE(u.meldingen, QStringList());
        else
            QVERIFY2(u.meldingen.size() == 1 && QRegularExpression(melding).match(u.meldingen.value(0)).hasMatch(),
                     qPrintable(u.meldingen.join(QLatin1Char('\n'))));
        QVERIFY2(maal <= 32.0, qPrintable(QStringLiteral("%1 maal de grootte van het bestand").arg(maal, 0, 'f', 1)));
        if (!melding.isEmpty())
            QCOMPARE(kwtest::bank().AantCat(), 0);
    }

private slots:
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        FMain->FormActivate();
    }
    void cleanup() { kw::ruimVenstersOp(); }

    // A KDE vocabulary document whose entries lessons name many times: each reference is a question
    // of its own, with its own copies of the texts. What fits goes in, what would not is refused.
    void kvtmlVeelVerwijzingen_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("totaal");  // the preview's total; empty when refused
        QTest::addColumn<QString>("melding");
        const QString teGroot = "^veel\\.kvtml: De les \"%1\" \\(regel %2\\) maakt de woordenlijst te groot: ze zou meer "
                                "geheugen innemen dan 32 maal de grootte van het bestand\\. Er is niets toegevoegd\\.$";
        const QByteArray kort = woord("0", "de hond", "the dog");
        const QByteArray lang = woord("0", QByteArray(6000, 'h'), QByteArray(6000, 'd'));
        const QByteArray ref = "<entry id=\"0\"/>\n";
        const auto eenLes = [&](const QByteArray &naam, int n) {
            return "<container><name>" + naam + "</name>\n" + ref.repeated(n) + "</container>\n";
        };
        QTest::newRow("een kort woord, 60000 keer in een les")
            << kvtml(kort, eenLes("Dieren", 60000)) << "In totaal: 60000 vragen in 1 categorie" << QString();
        // Texts just so long that the bank takes nearly all it may: still in.
        QTest::newRow("een woord van 60 tekens, 60000 keer in een les")
            << kvtml(woord("0", QByteArray(60, 'h'), QByteArray(60, 'd')), eenLes("Dieren", 60000))
            << "In totaal: 60000 vragen in 1 categorie" << QString();
        QTest::newRow("een kort woord in 20000 lessen")
            << kvtml(kort, eenLes("Dieren", 1).repeated(20000)) << "In totaal: 20000 vragen in 1 categorie" << QString();
        QByteArray lessen;
        for (int i = 0; i < 20000; ++i)
            lessen += eenLes("Les " + QByteArray::number(i), 1);
        QTest::newRow("een kort woord in 20000 verschillende lessen")
            << kvtml(kort, lessen) << "In totaal: 20000 vragen in 20000 categorie\u00ebn" << QString();
        QTest::newRow("een lang woord, 20000 keer in een les")
            << kvtml(lang, eenLes("Dieren", 20000)) << QString() << teGroot.arg("Dieren").arg(8);
        QTest::newRow("een lang woord in 20000 lessen")
            << kvtml(lang, eenLes("Dieren", 1).repeated(20000)) << QString() << teGroot.arg("Dieren", "\\d+");
        const QByteArray langeNaam(2000, 'L');
        QTest::newRow("een kort woord, 20000 keer in een les met een lange naam")
            << kvtml(kort, eenLes(langeNaam, 20000)) << QString() << teGroot.arg(QString(langeNaam)).arg(8);
    }
    // A long text the preview's first rows all show is shown cut short, not copied whole for every row.
    void voorbeeldKortLangeTeksten()
    {
        warmDraaien();
        const QByteArray lang(100000, 'h');
        const QByteArray inhoud = kvtml(woord("0", lang, QByteArray(100000, 'd')),
                                        "<container><name>Lang</name>\n" + QByteArray("<entry id=\"0\"/>\n").repeated(10) + "</container>\n");
        const QString pad = kwtest::schrijfBestand(map, QStringLiteral("lang.kvtml"), inhoud.toStdString());
        Uitkomst u;
        const long long genomen = piekToename([&] { u = importeer(pad); });
        QCOMPARE(u.meldingen, QStringList());
        QCOMPARE(u.totaal, QStringLiteral("In totaal: 10 vragen in 1 categorie"));
        QCOMPARE(u.eersteVraag, QString(1000, QLatin1Char('h')) + QChar(0x2026));
        // The bank holds the whole texts.
        QCOMPARE(kwtest::bank().AantVragen(1), 10);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 10).Vraag, lang.toStdString());
        QVERIFY2(double(genomen) <= 32.0 * double(inhoud.size()), qPrintable(QString::number(genomen)));
    }

    void kvtmlVeelVerwijzingen()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, totaal);
        QFETCH(QString, melding);
        importeerBinnenGrens(QStringLiteral("veel.kvtml"), inhoud, totaal, melding);
    }

    // Delimited lists in the shapes that cost the most for their size.
    void csvVormen_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("totaal");
        QTest::addColumn<QString>("melding");
        const QString teGroot = "^veel\\.csv: Regel \\d+ maakt de woordenlijst te groot: ze zou meer geheugen innemen dan "
                                "32 maal de grootte van het bestand\\. Er is niets toegevoegd\\.$";
        QTest::newRow("veel regels") << QByteArray("hond;dog\n").repeated(100000) << "In totaal: 100000 vragen in 1 categorie"
                                     << QString();
        QStringEncoder naarUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("veel regels in UTF-16") << QByteArray(naarUtf16(QString::fromUtf8("собака;de hond\n").repeated(40000)))
                                               << "In totaal: 40000 vragen in 1 categorie" << QString();
        QTest::newRow("veel regels met een categorie")
            << QByteArray("hond;dog;Dieren\n").repeated(60000) << "In totaal: 60000 vragen in 1 categorie" << QString();
        QByteArray cats;
        for (int i = 0; i < 40000; ++i)
            cats += "hond;dog;c" + QByteArray::number(i) + "\n";
        // Every line a category of its own: each costs far more than its few bytes.
        QTest::newRow("veel categorieen") << cats << QString() << teGroot;
        QTest::newRow("lange velden") << (QByteArray(200000, 'v') + ";" + QByteArray(200000, 'a') + "\n").repeated(4)
                                      << "In totaal: 4 vragen in 1 categorie" << QString();
        QTest::newRow("veel lege velden") << "hond;dog" + QByteArray(1000000, ';') + "\n"
                                          << "In totaal: 1 vraag in 1 categorie" << QString();
        QTest::newRow("veel lege velden op veel regels") << ("hond;dog" + QByteArray(1000, ';') + "\n").repeated(1000)
                                                         << "In totaal: 1000 vragen in 1 categorie" << QString();
        QTest::newRow("veel korte velden") << QByteArray("a;").repeated(500000) + "\n" << "In totaal: 1 vraag in 1 categorie"
                                           << QString();
        QTest::newRow("veel lege regels") << "hond;dog\n" + QByteArray(1000000, '\n') << "In totaal: 1 vraag in 1 categorie"
                                          << QString();
        QTest::newRow("veel regels van drie letters") << QByteArray("abc;def\n").repeated(125000)
                                                     << "In totaal: 125000 vragen in 1 categorie" << QString();
        QTest::newRow("veel regels van een letter") << QByteArray("a;b\n").repeated(250000) << QString() << teGroot;
    }
    void csvVormen()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, totaal);
        QFETCH(QString, melding);
        importeerBinnenGrens(QStringLiteral("veel.csv"), inhoud, totaal, melding);
    }

    // KDE's own vocabulary documents read exactly as before: the same categories, questions and
    // answers, or the same refusal, for every one of them.
    void kdeDocumentenOngewijzigd_data()
    {
        QTest::addColumn<QString>("bestand");  // under KDE's folder; empty: all of them together
        QTest::addColumn<QByteArray>("afdruk");
        QTest::newRow("Roemeens, lessen in lessen") << "ro/easy.kvtml" << QByteArray("146af41233ffb60c");
        QTest::newRow("Russisch") << "ru/animals.kvtml" << QByteArray("ee67d3fb5605c873");
        QTest::newRow("Duits") << "de/people.kvtml" << QByteArray("3fc5f077bc0153e1");
        QTest::newRow("Zweeds, geen UTF-8") << "sv/animals.kvtml" << QByteArray("67a8326abbcd7b8f");
        QTest::newRow("alle") << QString() << QByteArray("bfe63bd1ca38baf7");
    }
    void kdeDocumentenOngewijzigd()
    {
        QFETCH(QString, bestand);
        QFETCH(QByteArray, afdruk);
        const QString kdeMap = QStringLiteral("/usr/share/apps/kvtml");
        QStringList paden;
        if (bestand.isEmpty()) {
            for (QDirIterator it(kdeMap, {QStringLiteral("*.kvtml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
                paden << it.next();
            paden.sort();
            QVERIFY(paden.size() > 300);
        } else {
            paden << kdeMap + QLatin1Char('/') + bestand;
        }
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString &pad : paden) {
            QVERIFY2(QFileInfo::exists(pad), qPrintable(pad));
            QByteArray uit;
            try {
                const Woordenlijst l(pad);
                uit = vingerafdruk(l.bank());
                for (const LijstRij &r : l.eersteRijen())
                    uit += QByteArray::fromStdString(' ' + r.vraag + '=' + r.antwoord + '@' + r.categorie);
            } catch (const EWoordenlijst &e) {
                uit = QByteArray::fromStdString(e.tekst());
            }
            h.addData(pad.mid(kdeMap.size()).toUtf8() + ':' + uit + '\n');
        }
        const QByteArray gekregen = h.result().toHex().left(16);
        qInfo("%s: %s", qPrintable(bestand), gekregen.constData());
        QCOMPARE(gekregen, afdruk);
    }
};

QTEST_MAIN(TstLijstgeheugen)
#include "tst_lijstgeheugen.moc"
