// Saves that fail and files with hostile counts: the user sees the error box, nothing is lost, the
// bank stays as it was and memory does not grow. Each case runs in a child process: a child can
// give up root's rights, hit a file-size limit, and measure its own peak memory.
#include "bijlaadopslag.h"
#include "errorhandler.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "testsupport.h"
#include "vragenbank.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include <malloc.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


// Every allocation through operator new is counted, so a test can see how much memory a reader takes
// at its peak, whether or not it ever touches it.
namespace {
std::atomic<size_t> s_levend{0};
std::atomic<size_t> s_piek{0};
} // namespace

void *operator new(size_t n)
{
    void *p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    const size_t nu = s_levend += malloc_usable_size(p);
    for (size_t piek = s_piek; nu > piek && !s_piek.compare_exchange_weak(piek, nu);) {
    }
    return p;
}
void operator delete(void *p) noexcept
{
    if (p) {
        s_levend -= malloc_usable_size(p);
        std::free(p);
    }
}
void operator delete(void *p, size_t) noexcept { operator delete(p); }

namespace {

const std::string oudeLes = kwtest::les({"jan", "geheim", "1", "Oud", "1", "hond", "dog", "Oud", "3", "1", "01-12-2025", ""});

// A lesson of a few hundred questions: far more than the few kilobytes a full disk allows below.
std::string groteLes()
{
    std::string s = "jan\r\ngeheim\r\n1\r\nWoorden\r\n400\r\n";
    for (int q = 1; q <= 400; ++q)
        s += "vraag " + std::to_string(q) + "\r\nantwoord " + std::to_string(q) + "\r\nWoorden\r\n1\r\n2\r\n01-01-2026\r\n\r\n";
    return s;
}

struct KindUitkomst {
    bool gelukt = false;   // the child ran to its end
    QString uitvoer;       // what it reported
};

// Runs `werk` in a child process; what it returns comes back over a pipe.
KindUitkomst inKind(const std::function<QString()> &werk)
{
    int buis[2];
    if (::pipe(buis) != 0)
        return {};
    const pid_t kind = ::fork();
    if (kind < 0)
        return {};
    if (kind == 0) {
        ::close(buis[0]);
        QString uit;
        try {
            uit = werk();
        } catch (...) {
            uit = QStringLiteral("onverwachte fout in het kindproces");
        }
        const QByteArray bytes = uit.toUtf8();
        qsizetype gedaan = 0;
        while (gedaan < bytes.size()) {
            const ssize_t n = ::write(buis[1], bytes.constData() + gedaan, size_t(bytes.size() - gedaan));
            if (n <= 0)
                break;
            gedaan += n;
        }
        ::_exit(0);
    }
    ::close(buis[1]);
    QByteArray bytes;
    char buf[4096];
    for (ssize_t n; (n = ::read(buis[0], buf, sizeof buf)) > 0;)
        bytes.append(buf, n);
    ::close(buis[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(bytes)};
}

long piekKiB()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// The most memory taken at once through operator new while `werk` runs, above what was taken before.
size_t piekToename(const std::function<void()> &werk)
{
    const size_t voor = s_levend;
    s_piek = voor;
    werk();
    return s_piek - voor;
}

// "Bijladen" or "Laden" of the file, its errors shown as the program shows them.
void laadOfBijlaad(bool bijladen, const QString &pad)
{
    kw::bewaakt([&] {
        if (bijladen)
            kw::bijlaadLes(kwtest::bank(), pad);
        else
            kw::laadLes(kwtest::bank(), pad);
    });
}

enum Oorzaak { MapAlleenLezen = 1, BestandAlleenLezen = 2, SchijfVol = 4 };

QStringList allesInMap(const QString &map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TstRobuust : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
    }

    // A save that cannot be made shows the file error and loses nothing: the former file stays as it
    // was and no stray file is left. A folder that takes no new file but holds a lesson that may be
    // written gets the lesson written in place.
    void bewarenVerliestNiets_data()
    {
        QTest::addColumn<int>("oorzaak");
        QTest::addColumn<bool>("oudBestand");
        QTest::addColumn<QString>("melding");  // empty: the save succeeds
        QTest::addColumn<bool>("woordenlijst");  // the same safe save with other contents (an export)
        QTest::newRow("map zonder schrijfrecht: op zijn plaats") << int(MapAlleenLezen) << true << "" << false;
        QTest::newRow("map zonder schrijfrecht: een woordenlijst op zijn plaats")
            << int(MapAlleenLezen) << true << "" << true;
        QTest::newRow("map zonder schrijfrecht, nieuw bestand") << int(MapAlleenLezen) << false << "File access denied." << false;
        QTest::newRow("map zonder schrijfrecht, schijf vol") << int(MapAlleenLezen | SchijfVol) << true << "Disk full." << false;
        QTest::newRow("bestand zonder schrijfrecht") << int(BestandAlleenLezen) << true << "File access denied." << false;
        QTest::newRow("map en bestand zonder schrijfrecht")
            << int(MapAlleenLezen | BestandAlleenLezen) << true << "File access denied." << false;
        QTest::newRow("schijf vol") << int(SchijfVol) << true << "Disk full." << false;
        QTest::newRow("schijf vol, nieuw bestand") << int(SchijfVol) << false << "Disk full." << false;
    }
    void bewarenVerliestNiets()
    {
        QFETCH(int, oorzaak);
        QFETCH(bool, oudBestand);
        QFETCH(QString, melding);
        QFETCH(bool, woordenlijst);
        const bool schijfVol = oorzaak & SchijfVol;
        const std::string lijst = "\"Vraag\",\"Antwoord\"\r\n\"hond\",\"dog\"\r\n";

        QTemporaryDir tmp;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(tmp, "groot.les", groteLes())));
        QVERIFY(kwtest::leesBestand(tmp.filePath("groot.les")).size() > 8192);
        // The folder of the lesson: readable for everyone, so a child without root's rights reaches it.
        QVERIFY(QDir(tmp.path()).mkdir("lessen"));
        const QString map = tmp.filePath("lessen");
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 0755) == 0);
        const QString pad = map + "/les.les";
        if (oudBestand)
            kwtest::schrijfBestand(tmp, "lessen/les.les", oudeLes);
        const QStringList ervoor = allesInMap(map);
        const QByteArray mapNaam = QFile::encodeName(map), padNaam = QFile::encodeName(pad);
        if (oorzaak & MapAlleenLezen)
            QVERIFY(::chmod(mapNaam.constData(), 0555) == 0);
        if (oorzaak & BestandAlleenLezen)
            QVERIFY(::chmod(padNaam.constData(), 0444) == 0);

        const KindUitkomst uit = inKind([&]() -> QString {
            if (schijfVol) {
                // Room for a few kilobytes only; the signal that would end the process is ignored, so
                // the write itself fails as on a full disk.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit grens{4096, 4096};
                if (::setrlimit(RLIMIT_FSIZE, &grens) != 0)
                    return QStringLiteral("setrlimit mislukt");
            }
            if (oorzaak != SchijfVol && ::geteuid() == 0) {
                // Root writes everywhere: the save runs as an ordinary user who owns the folder and
                // the file, as the user who saved the lesson there would.
                if (::chown(mapNaam.constData(), 65534, 65534) != 0 ||
                    (oudBestand && ::chown(padNaam.constData(), 65534, 65534) != 0))
                    return QStringLiteral("chown mislukt");
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    return QStringLiteral("kan de rechten van root niet afstaan");
            }
            kwtest::Wachtrij::wisBerichten();
            kw::bewaakt([&] {
                if (woordenlijst)
                    kw::veiligSchrijven(pad, [&](const std::function<void(std::string_view)> &uit) { uit(lijst); });
                else
                    kw::Bewaren(kwtest::bank(), pad);
            });
            return kwtest::Wachtrij::teksten().join(QLatin1Char('\n'));
        });
        ::chmod(mapNaam.constData(), 0755);

        QVERIFY(uit.gelukt);
        QCOMPARE(uit.uitvoer, melding);
        QCOMPARE(allesInMap(map), ervoor);
        if (melding.isEmpty())
            QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(pad), "geheim"), woordenlijst ? lijst : groteLes());
        else if (oudBestand)
            QCOMPARE(kwtest::leesBestand(pad), oudeLes);
    }

    void vijandigeAantallen_data()
    {
        QTest::addColumn<bool>("bijladen");
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding");
        const auto les = [](std::initializer_list<std::string> r) { return QByteArray::fromStdString(kwtest::les(r)); };
        const QString geenGetal = "'' is not a valid integer value.";
        QTest::newRow("laden: 2147483647 categorieen") << false << les({"jan", "geheim", "2147483647"}) << geenGetal;
        QTest::newRow("laden: 2147483647 categorieen met koppen")
            << false << les({"jan", "geheim", "2147483647", "A", "0", "B", "2147483647"}) << geenGetal;
        QTest::newRow("laden: 2147483647 vragen") << false << les({"jan", "geheim", "1", "Dieren", "2147483647"}) << geenGetal;
        QTest::newRow("laden: 50000000 vragen met een vraag")
            << false << les({"jan", "geheim", "1", "Dieren", "50000000", "hond", "dog", "Dieren", "1", "0", "", ""})
            << geenGetal;
        QTest::newRow("laden: $7FFFFFFF vragen") << false << les({"jan", "geheim", "1", "Dieren", "$7FFFFFFF"}) << geenGetal;
        QTest::newRow("laden: -1 categorieen") << false << les({"jan", "geheim", "-1"})
                                              << "Ongeldig lesbestand: het aantal -1 is negatief.";
        QTest::newRow("laden: -2147483648 vragen") << false << les({"jan", "geheim", "1", "Dieren", "-2147483648"})
                                                  << "Ongeldig lesbestand: het aantal -2147483648 is negatief.";
        QTest::newRow("bijladen: 2147483647 categorieen")
            << true << les({"jan", "geheim", "2147483647"})
            << "Ongeldig lesbestand: het bestand houdt op na 0 van de 2147483647 categorieen.";
        QTest::newRow("bijladen: 2147483647 vragen") << true << les({"jan", "geheim", "1", "Dieren", "2147483647"})
                                                     << geenGetal;
        QTest::newRow("bijladen: 50000000 vragen in een bestaande categorie")
            << true << les({"jan", "geheim", "1", "Oud", "50000000", "kat", "cat", "Oud", "1", "0", "", ""}) << geenGetal;
        QTest::newRow("bijladen: -1 categorieen") << true << les({"jan", "geheim", "-1"})
                                                 << "Ongeldig lesbestand: het aantal -1 is negatief.";
        QTest::newRow("bijladen: $80000000 vragen") << true << les({"jan", "geheim", "1", "Oud", "$80000000"})
                                                    << "Ongeldig lesbestand: het aantal -2147483648 is negatief.";
    }
    void vijandigeAantallen()
    {
        QFETCH(bool, bijladen);
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);

        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "oud.les", oudeLes)));
        QDir(map.path()).mkdir("elders");
        const QString pad = kwtest::schrijfBestand(map, "elders/vijandig.les", inhoud.toStdString());

        const KindUitkomst uit = inKind([&]() -> QString {
            const std::string bankVoor = kw::lesTekst(kwtest::bank());
            const std::string werkMapVoor = kwtest::bank().WerkMap;
            kwtest::Wachtrij::wisBerichten();
            const long piekVoor = piekKiB();
            laadOfBijlaad(bijladen, pad);
            const long groei = piekKiB() - piekVoor;
            QStringList uit = kwtest::Wachtrij::teksten();
            if (kw::lesTekst(kwtest::bank()) != bankVoor || kwtest::bank().WerkMap != werkMapVoor)
                uit << QStringLiteral("de bank is veranderd");
            // Some room for the error's own texts (and, under AddressSanitizer, for the memory it keeps
            // back after each release); a table sized from the count would take gigabytes.
            if (groei > 16 * 1024)
                uit << QStringLiteral("het geheugen groeide met %1 KiB").arg(groei);
            return uit.join(QLatin1Char('\n'));
        });
        QVERIFY(uit.gelukt);
        QCOMPARE(uit.uitvoer, melding);
    }

    // A file picked under "Alle bestanden" that is no lesson of this user is refused on its two
    // owner lines, however large it is: the rest is never read.
    void vreemdBestandWordtNietGelezen_data()
    {
        QTest::addColumn<bool>("bijladen");
        QTest::addColumn<QByteArray>("begin");
        QTest::newRow("laden, regels vooraan") << false << QByteArray("iemand\r\nanders\r\n");
        QTest::newRow("laden, geen regeleinde") << false << QByteArray();
        QTest::newRow("bijladen, regels vooraan") << true << QByteArray("iemand\nanders\n");
        QTest::newRow("bijladen, geen regeleinde") << true << QByteArray("\x1f\x8b\x08");
    }
    void vreemdBestandWordtNietGelezen()
    {
        QFETCH(bool, bijladen);
        QFETCH(QByteArray, begin);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "oud.les", oudeLes)));
        // 200 MB: the named lines, then zero bytes (a sparse file takes no room on the disk).
        const QString pad = kwtest::schrijfBestand(map, "film.mp4", begin.toStdString());
        {
            QFile f(pad);
            QVERIFY(f.resize(200LL * 1024 * 1024));
        }
        const KindUitkomst uit = inKind([&]() -> QString {
            const std::string bankVoor = kw::lesTekst(kwtest::bank());
            kwtest::Wachtrij::wisBerichten();
            const long piekVoor = piekKiB();
            const size_t genomen = piekToename([&] { laadOfBijlaad(bijladen, pad); });
            const long groei = piekKiB() - piekVoor;
            QStringList uit = kwtest::Wachtrij::teksten();
            if (kw::lesTekst(kwtest::bank()) != bankVoor)
                uit << QStringLiteral("de bank is veranderd");
            if (genomen > 1024 * 1024 || groei > 16 * 1024)
                uit << QStringLiteral("%1 bytes genomen, piek %2 KiB hoger").arg(genomen).arg(groei);
            return uit.join(QLatin1Char('\n'));
        });
        QVERIFY(uit.gelukt);
        QCOMPARE(uit.uitvoer, QStringLiteral("Deze opgaves zijn voor iemand anders gemaakt"));
    }

    // Files shaped to make a reader take memory on the strength of a count: huge counts followed by
    // megabytes of lines that hold nothing. What the reader takes at its peak, counted allocation by
    // allocation, stays within twice the file's size; for a file that holds what it promises, within
    // 32 times.
    void geheugenVolgtHetBestand_data()
    {
        QTest::addColumn<bool>("bijladen");
        QTest::addColumn<QByteArray>("kop");
        QTest::addColumn<QByteArray>("vulling");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<double>("grens");  // the most memory taken, in times the file's size
        QTest::addColumn<int>("herhaal");   // times the filling comes; 0: as often as fits 8 MB
        const QString geenGetal = "'' is not a valid integer value.";
        const QByteArray leeg = "\n", leegCrLf = "\r\n";
        QTest::newRow("laden: veel vragen beloofd, lege regels")
            << false << QByteArray("jan\r\ngeheim\r\n1\r\nDieren\r\n2147483647\r\n") << leeg << geenGetal << 2.0 << 0;
        QTest::newRow("laden: veel categorieen beloofd, lege regels")
            << false << QByteArray("jan\r\ngeheim\r\n2147483647\r\n") << leegCrLf << geenGetal << 2.0 << 0;
        QTest::newRow("laden: kleine categorieen met vragen beloofd, lege regels")
            << false << "jan\r\ngeheim\r\n100000\r\n" + QByteArray("\n63\n").repeated(100000) << leeg << geenGetal << 2.0 << 0;
        QTest::newRow("bijladen: veel vragen beloofd, lege regels")
            << true << QByteArray("jan\r\ngeheim\r\n1\r\nOud\r\n2147483647\r\n") << leeg << geenGetal << 2.0 << 0;
        QTest::newRow("bijladen: veel nieuwe vragen beloofd, lege regels")
            << true << QByteArray("jan\r\ngeheim\r\n1\r\nNieuw\r\n2147483647\r\n") << leegCrLf << geenGetal << 2.0 << 0;
        // Files that hold what they promise, in the shapes that cost the most for their size: no file
        // makes the program take more than 32 times its size.
        const QByteArray geenVragen = "\n0\n", legeVraag = "\n\n\n0\n0\n\n\n";
        const QByteArray veelCategorieen =
            "jan\r\ngeheim\r\n" + QByteArray::number(8 * 1024 * 1024 / geenVragen.size()) + "\r\n";
        const QByteArray veelVragen = QByteArray::number(8 * 1024 * 1024 / legeVraag.size()) + "\r\n";
        const QString gelukt;
        QTest::newRow("laden: categorieen zonder vragen") << false << veelCategorieen << geenVragen << gelukt << 32.0 << 0;
        QTest::newRow("laden: vragen met lege teksten")
            << false << "jan\r\ngeheim\r\n1\r\nLeeg\r\n" + veelVragen << legeVraag << gelukt << 32.0 << 0;
        QTest::newRow("bijladen: nieuwe categorieen zonder vragen")
            << true << veelCategorieen << geenVragen << gelukt << 32.0 << 0;
        QTest::newRow("bijladen: lege vragen bij een categorie")
            << true << "jan\r\ngeheim\r\n1\r\nOud\r\n" + veelVragen << legeVraag << gelukt << 32.0 << 0;
        // Categories of one question with empty texts: 3 bytes of header and 9 of record each.
        const int eenVraag = 8 * 1024 * 1024 / 12;
        const QByteArray koppen = "jan\r\ngeheim\r\n" + QByteArray::number(eenVraag) + "\r\n" + QByteArray("\n1\n").repeated(eenVraag);
        QTest::newRow("laden: categorieen van een lege vraag") << false << koppen << legeVraag << gelukt << 32.0 << eenVraag;
        QTest::newRow("bijladen: nieuwe categorieen van een lege vraag")
            << true << koppen << legeVraag << gelukt << 32.0 << eenVraag;
    }
    void geheugenVolgtHetBestand()
    {
        QFETCH(bool, bijladen);
        QFETCH(QByteArray, kop);
        QFETCH(QByteArray, vulling);
        QFETCH(QString, melding);
        QFETCH(double, grens);
        QFETCH(int, herhaal);
        QTemporaryDir map;
        QVERIFY(kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(map, "oud.les", oudeLes)));
        const QByteArray inhoud = kop + vulling.repeated(herhaal > 0 ? herhaal : 8 * 1024 * 1024 / int(vulling.size()));
        const QString pad = kwtest::schrijfBestand(map, "vijandig.les", inhoud.toStdString());
        const KindUitkomst uit = inKind([&]() -> QString {
            kwtest::Wachtrij::wisBerichten();
            const size_t genomen = piekToename([&] { laadOfBijlaad(bijladen, pad); });
            QStringList uit = kwtest::Wachtrij::teksten();
            const double verhouding = double(genomen) / double(inhoud.size());
            if (verhouding > grens)
                uit << QStringLiteral("%1 bytes genomen voor een bestand van %2 (%3 maal)")
                           .arg(genomen).arg(inhoud.size()).arg(verhouding, 0, 'f', 1);
            return uit.join(QLatin1Char('\n'));
        });
        QVERIFY(uit.gelukt);
        QCOMPARE(uit.uitvoer, melding);
    }
};

QTEST_MAIN(TstRobuust)
#include "tst_robuust.moc"
