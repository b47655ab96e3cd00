#include "herstel.h"

#include "codec.h"
#include "errorhandler.h"
#include "errors.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "veiligbestand.h"
#include "vragenbank.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

int s_naLaatste = 5000;
int s_hoogstens = 55000;
std::function<QDateTime()> s_klok;

QDateTime nu() { return s_klok ? s_klok() : QDateTime::currentDateTimeUtc(); }

// The first line of every recovery file.
constexpr std::string_view merk = "Kwistelen herstel 1";

// The header before the lesson's lines: the mark, the lesson file (percent-encoded, so that any name
// fits one line) and the time in UTC.
std::string kopTekst(const QString &lesBestand, const QDateTime &tijd)
{
    std::string s(merk);
    s += "\r\n";
    s += QUrl::toPercentEncoding(lesBestand).toStdString();
    s += "\r\n";
    s += tijd.toUTC().toString(Qt::ISODate).toStdString();
    s += "\r\n";
    return s;
}

// Splits the header off; nullopt when the bytes are no recovery file. `rest` is the lesson.
std::optional<Herstel::Kop> leesKop(std::string_view data, std::string_view &rest)
{
    std::string_view regels[3];
    for (auto &r : regels) {
        const size_t eind = data.find("\r\n");
        if (eind == std::string_view::npos)
            return std::nullopt;
        r = data.substr(0, eind);
        data.remove_prefix(eind + 2);
    }
    if (regels[0] != merk)
        return std::nullopt;
    Herstel::Kop kop;
    kop.lesBestand = QUrl::fromPercentEncoding(QByteArray(regels[1].data(), qsizetype(regels[1].size())));
    kop.tijd = QDateTime::fromString(QString::fromLatin1(regels[2].data(), qsizetype(regels[2].size())), Qt::ISODate);
    if (!kop.tijd.isValid())
        return std::nullopt;
    rest = data;
    return kop;
}

std::string gevouwen(std::string naam)
{
    for (char &c : naam)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return naam;
}

// The folder, made when it is not there: only this user may look into it.
bool maakMap(const QString &map)
{
    const QFileInfo info(map);
    if (info.isDir())
        return true;
    QDir().mkpath(info.absolutePath());
    return ::mkdir(QFile::encodeName(map).constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

QString herstelVraagTekst(const QDateTime &tijd)
{
    return QStringLiteral("Kwistelen is de vorige keer niet netjes afgesloten. Niet bewaarde wijzigingen van %1 "
                          "terugzetten?")
        .arg(QLocale().toString(tijd.toLocalTime(), QLocale::ShortFormat));
}

Herstel::Herstel(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { bewaakt([this] { schrijfNu(); }); });
    // One thread, so that writes and removals reach the disk in the order they were asked for.
    m_schrijver.setMaxThreadCount(1);
    m_schrijver.setExpiryTimeout(-1);
}

Herstel::~Herstel() { wacht(); }

QString Herstel::map()
{
    QString staat = qEnvironmentVariable("XDG_STATE_HOME");
    // Only an absolute path counts, as the desktop's rules for these variables say.
    if (staat.isEmpty() || !QDir::isAbsolutePath(staat))
        staat = QDir::homePath() + QStringLiteral("/.local/state");
    return staat + QStringLiteral("/kwistelen");
}

QString Herstel::bestandVoor(const std::string &naam, int plek)
{
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(gevouwen(naam)), QCryptographicHash::Sha256).toHex().left(20);
    QString naamDeel = QStringLiteral("herstel-") + QString::fromLatin1(hash);
    if (plek > 1)
        naamDeel += QStringLiteral("-%1").arg(plek);
    return map() + QLatin1Char('/') + naamDeel + QStringLiteral(".les");
}

void Herstel::setVertraging(int naLaatste, int hoogstens)
{
    s_naLaatste = naLaatste;
    s_hoogstens = hoogstens;
}

void Herstel::setKlok(std::function<QDateTime()> klok) { s_klok = std::move(klok); }

void Herstel::neemPlek(bool bieden, const std::function<void(const QString &)> &terug)
{
    // A place held before (another name was given) is given up: its file was this instance's own.
    if (m_slot) {
        verwijder();
        wacht();
        m_slot.reset();
        m_bestand.clear();
    }
    if (Vragenbank.Gebruiker.Naam.empty() || !maakMap(map()))
        return;
    for (int plek = 1; plek <= 9; ++plek) {
        const QString pad = bestandVoor(Vragenbank.Gebruiker.Naam, plek);
        auto slot = std::make_unique<QLockFile>(pad + QStringLiteral(".lock"));
        // Held for the whole run; a lock whose process is gone is taken over.
        slot->setStaleLockTime(0);
        if (!slot->tryLock(0))
            continue;  // a running instance of this user writes here
        if (!QFileInfo::exists(pad)) {
            m_slot = std::move(slot);
            m_bestand = pad;
            return;
        }
        const std::string data = leesBestand(QFile::encodeName(pad).toStdString());
        std::string_view lesDeel;
        const std::optional<Kop> kop = leesKop(data, lesDeel);
        RegelLezer lezer(lesDeel);
        // Another user's file (the same name with another password) is neither offered nor removed.
        if (!bieden || !kop || eigenaarControle(lezer, Vragenbank.Gebruiker) != Eigenaar::Toegestaan)
            continue;
        m_slot = std::move(slot);
        m_bestand = pad;
        if (MessageBox::herstelVraag(herstelVraagTekst(kop->tijd)) == MessageBox::Weggooien) {
            QFile::remove(pad);
            return;
        }
        TVragenbank nieuw;
        leesLesInhoud(lezer, nieuw);
        nieuw.Gebruiker = Vragenbank.Gebruiker;
        nieuw.HuidigeCat = Vragenbank.HuidigeCat;
        nieuw.WerkMap = Vragenbank.WerkMap;
        nieuw.Generatie = Vragenbank.Generatie + 1;
        Vragenbank = std::move(nieuw);
        if (!kop->lesBestand.isEmpty())
            neemLesMap(kop->lesBestand);
        m_lesBestand = kop->lesBestand;
        // What comes back was never saved.
        Vragenbank.markeerGewijzigd();
        terug(kop->lesBestand);
        return;
    }
}

void Herstel::naWijziging()
{
    if (m_bestand.isEmpty())
        return;
    if (!m_timer.isActive() || !m_eersteWijziging.isValid())
        m_eersteWijziging.start();
    // Restarted by every change, but never beyond the longest wait after the first one: a steady
    // stream of changes is written too.
    const qint64 rest = qint64(s_hoogstens) - m_eersteWijziging.elapsed();
    m_timer.start(int(std::clamp<qint64>(rest, 0, s_naLaatste)));
}

void Herstel::bijwerken(const QString &lesBestand)
{
    m_lesBestand = lesBestand;
    if (Vragenbank.gewijzigd())
        schrijfNu();
    else
        verwijder();
}

void Herstel::schrijfNu()
{
    m_timer.stop();
    m_eersteWijziging.invalidate();
    if (m_bestand.isEmpty() || !Vragenbank.gewijzigd())
        return;
    // The one cost on this thread: a copy of the bank, which the writing thread has to itself.
    auto kopie = std::make_shared<const TVragenbank>(Vragenbank);
    auto kop = std::make_shared<const std::string>(kopTekst(m_lesBestand, nu()));
    const QString pad = m_bestand;
    m_schrijver.start([this, kopie, kop, pad] {
        QString fout;
        try {
            SchrijfOpties opties;
            opties.modus = 0600;
            opties.opZijnPlaats = false;
            veiligSchrijven(
                pad,
                [&](const std::function<void(std::string_view)> &uit) {
                    uit(*kop);
                    schrijfLes(*kopie, uit);
                },
                opties);
        } catch (const Fout &e) {
            fout = naarQt(e.tekst());
        } catch (const std::exception &e) {
            fout = QString::fromLocal8Bit(e.what());
        }
        // Told on the user-interface thread, once until a write succeeds again.
        QMetaObject::invokeMethod(this, [this, fout] {
            if (fout.isEmpty()) {
                m_foutGemeld = false;
            } else if (!m_foutGemeld) {
                m_foutGemeld = true;
                MessageBox::fout(foutTekst(fout));
            }
        }, Qt::QueuedConnection);
    });
}

void Herstel::verwijder()
{
    m_timer.stop();
    m_eersteWijziging.invalidate();
    if (m_bestand.isEmpty())
        return;
    const QByteArray pad = QFile::encodeName(m_bestand);
    m_schrijver.start([pad] { ::unlink(pad.constData()); });
}

void Herstel::wacht() { m_schrijver.waitForDone(); }

} // namespace kw
