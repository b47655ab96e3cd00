#include "testsupport.h"

#include "datum.h"
#include "lesbestand.h"
#include "vragenbank.h"

#include <QFile>
#include <QProcess>
#include <QLocale>
#include <memory>

namespace kwtest {

void begin()
{
    // Every test starts with a state folder of its own, so that no recovery file of the machine's user
    // or of an earlier test is found (or left behind).
    static std::unique_ptr<QTemporaryDir> staat;
    staat = std::make_unique<QTemporaryDir>();
    qputenv("XDG_STATE_HOME", QFile::encodeName(staat->path()));
    Wachtrij::installeer();
    kw::Vragenbank = kw::TVragenbank{};
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kw::leesDatumPatroon();
}

QString schrijfBestand(const QTemporaryDir &map, const QString &naam, const std::string &bytes)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return pad;
}

std::string leesBestand(const QString &pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string metWachtwoord(const std::string &bestand, const std::string &wachtwoord)
{
    const size_t begin = bestand.find("\r\n");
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
    instelling.write("autospawn = no\n");
    instelling.close();

    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QString::fromLatin1(vlag), QStringLiteral("1"));
    omgeving.insert(QStringLiteral("XDG_RUNTIME_DIR"), leeg.path());
    omgeving.insert(QStringLiteral("PULSE_RUNTIME_PATH"), leeg.path());
    omgeving.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + leeg.filePath(QStringLiteral("geen")));
    omgeving.insert(QStringLiteral("PULSE_CLIENTCONFIG"), instelling.fileName());
    omgeving.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess kind;
    kind.setProcessEnvironment(omgeving);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {});
    const bool klaar = kind.waitForStarted() && kind.waitForFinished(120000);
    *uitvoer = QString::fromLocal8Bit(kind.readAll());
    return klaar && kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0;
}

} // namespace kwtest
