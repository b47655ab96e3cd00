/*
 * Helpers shared by the tests: one program state for the whole test process, a reset run before
 * each test, small file and lesson-text helpers, a way to rerun the test program with no sound
 * server reachable, and bank accessors that throw std::out_of_range rather than hand back a null
 * or wrong record. The accessors read and write the bank that begin() empties, through the state
 * that staat() holds.
 */
#include "testsupport.h"

#include <stdexcept>

#include "datum.h"
#include "lesbestand.h"
#include "vragenbank.h"

#include <QFile>
#include <QProcess>
#include <QLocale>
#include <memory>

namespace kwtest {

kw::Programmastaat &staat()
{
    // A function-local static, built on the first call and then shared by every test in the
    // process; begin() resets only its bank.
    static kw::Programmastaat s;
    return s;
}

void begin()
{
    // Every test starts with a state folder of its own, so that no recovery file of the machine's user
    // or of an earlier test is found (or left behind).
    static std::unique_ptr<QTemporaryDir> staat;
    // Assigning a new folder destroys the previous one, which removes the previous test's state
    // folder from disk.
    staat = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(staat->path()));
    Wachtrij::installeer();
    bank() = kw::TVragenbank{};
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kw::leesDatumPatroon();
}

QString schrijfBestand(const QTemporaryDir &map, const QString &naam, const std::string &bytes)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    // A failed open writes nothing and reports nothing; the path is still returned, so a later
    // read finds no file or an old one.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return pad;
}

std::string leesBestand(const QString &pad)
{
    QFile f(pad);
    // An unreadable file gives an empty string, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string metWachtwoord(const std::string &bestand, const std::string &wachtwoord)
{
    const size_t begin = bestand.find("\r\n");
    // For "x\r\nH\r\nrest", begin is 1 and eind is 4, so regel is "H"; with fewer than two CR LFs
    // the file is returned unchanged.
    const size_t eind = begin == std::string::npos ? begin : bestand.find("\r\n", begin + 2);
    if (eind == std::string::npos)
        return bestand;
    const std::string regel = bestand.substr(begin + 2, eind - begin - 2);
    if (!regel.starts_with(kw::wachtwoordHashBegin) || !kw::wachtwoordKlopt(regel, wachtwoord))
        return bestand;
    return bestand.substr(0, begin + 2) + wachtwoord + bestand.substr(eind);
}

std::string les(std::initializer_list<std::string> regels)
{
    std::string s;
    for (const auto &r : regels)
        s += r + "\r\n";
    return s;
}

bool draaiZonderGeluidserver(const char *vlag, QString *uitvoer)
{
    QTemporaryDir leeg;
    QFile instelling(leeg.filePath(QStringLiteral("client.conf")));
    if (!leeg.isValid() || !instelling.open(QIODevice::WriteOnly))
        return false;
    // Keeps a PulseAudio client from starting a server of its own.
    instelling.write("autospawn = no\n");
    instelling.close();

    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QString::fromLatin1(vlag), QStringLiteral("1"));
    omgeving.insert(QStringLiteral("XDG_RUNTIME_DIR"), leeg.path());
    omgeving.insert(QStringLiteral("PULSE_RUNTIME_PATH"), leeg.path());
    // A socket path inside the empty folder, where nothing listens.
    omgeving.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + leeg.filePath(QStringLiteral("geen")));
    omgeving.insert(QStringLiteral("PULSE_CLIENTCONFIG"), instelling.fileName());
    omgeving.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess kind;
    kind.setProcessEnvironment(omgeving);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // The same executable, started with no arguments; only the flag in its environment makes it
    // run the case without sound.
    kind.start(QCoreApplication::applicationFilePath(), {});
    // Waits at most 120000 ms; a child that hangs counts as a failure, and its output so far is
    // still returned.
    const bool klaar = kind.waitForStarted() && kind.waitForFinished(120000);
    *uitvoer = QString::fromLocal8Bit(kind.readAll());
    return klaar && kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0;
}

const kw::Opgave &vraag(const kw::TVragenbank &b, int64_t c, int64_t q)
{
    const kw::Opgave *o = b.opgave(c, q);
    if (!o)
        throw std::out_of_range("no question " + std::to_string(q) + " in category " + std::to_string(c));
    return *o;
}

// The writable overload lets a test fill in a bank's fields, as categorie() in opgaven.h does.
kw::Opgave &vraag(kw::TVragenbank &b, int64_t c, int64_t q)
{
    kw::Opgave *o = b.opgave(c, q);
    if (!o)
        throw std::out_of_range("no question " + std::to_string(q) + " in category " + std::to_string(c));
    return *o;
}

std::vector<kw::Opgave> vragen(const kw::TVragenbank &b, int64_t c)
{
    const kw::Categorie *cat = b.categorie(c);
    if (!cat)
        throw std::out_of_range("no category " + std::to_string(c));
    // Returns a copy, so changing the result leaves the bank as it is.
    return cat->Vragen;
}

std::vector<kw::Opgave> vragen(const kw::TVragenbank &b, std::string_view naam)
{
    for (const kw::Categorie &cat : b.Categorieen)
        if (cat.Naam == naam)
            return cat.Vragen;
    throw std::out_of_range("no category " + std::string(naam));
}

void zetAantal(kw::TVragenbank &b, int64_t c, int64_t n)
{
    kw::Categorie *cat = b.categorie(c);
    if (!cat)
        throw std::out_of_range("no category " + std::to_string(c));
    // Shrinking drops questions from the end; growing appends default-constructed ones.
    cat->Vragen.resize(size_t(n));
}

std::vector<std::string> namen(const kw::TVragenbank &b)
{
    std::vector<std::string> uit;
    for (const kw::Categorie &cat : b.Categorieen)
        uit.push_back(cat.Naam);
    return uit;
}

std::vector<int32_t> aantallen(const kw::TVragenbank &b)
{
    std::vector<int32_t> uit;
    for (const kw::Categorie &cat : b.Categorieen)
        uit.push_back(int32_t(cat.Vragen.size()));
    return uit;
}

} // namespace kwtest
