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
#include <limits>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

// The time one slice of the copy of the bank may take on the user-interface thread.
qint64 s_stapBudgetNs = 4'000'000;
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

// A copy of the bank made a slice at a time on the user-interface thread, so that typing and quiz steps
// go on in between. Each slice copies the questions of one category from where the last one stopped;
// the writing thread then puts the copy together as a bank and hands it to the lesson writer. A change
// made between slices may reach one category and not another: every change restarts the wait for the
// next write, which then holds it. A category whose number of questions changes half-way is copied
// again from its start, and a lesson that is replaced (load, merge) ends the copy.
class Momentopname {
public:
    explicit Momentopname(const TVragenbank &b)
        : m_gebruiker(b.Gebruiker), m_utf8(b.Utf8), m_generatie(b.Generatie), m_aantCat(b.AantCat())
    {
        m_cats.reserve(size_t(m_aantCat));
        for (const Categorie &cat : b.Categorieen)
            m_cats.push_back(Categorie{cat.Naam, {}});
    }

    // Whether the bank is still the lesson this copy began from.
    bool geldig(const TVragenbank &b) const { return b.Generatie == m_generatie && b.AantCat() >= m_aantCat; }
    bool klaar() const { return m_c > m_aantCat; }

    // Copies questions until `budget` has passed (at least one question, and at most to the end of a
    // category). Returns false when the bank is no longer the lesson the copy began from.
    bool stap(const TVragenbank &b, const QElapsedTimer &klok, qint64 budgetNs)
    {
        if (!geldig(b))
            return false;
        while (!klaar()) {
            const int32_t c = m_c;
            Categorie &kopie = m_cats[size_t(c - 1)];
            const std::vector<Opgave> &vragen = b.categorie(c)->Vragen;
            // The category's name as it stands now; a new count copies it again from the start.
            if (m_q != 1 && vragen.size() != m_aantal)
                m_q = 1;
            kopie.Naam = b.CatNaam(c);
            if (m_q == 1) {
                m_aantal = vragen.size();
                kopie.Vragen.clear();
                kopie.Vragen.reserve(m_aantal);
            }
            for (int32_t stapje = 0; size_t(m_q) <= m_aantal; ++m_q, ++stapje) {
                if ((stapje & 1023) == 1023 && klok.nsecsElapsed() > budgetNs)
                    return true;
                Opgave &o = kopie.Vragen.emplace_back(vragen[size_t(m_q - 1)]);
                o.Gehad = false;
            }
            ++m_c;
            m_q = 1;
            if (klok.nsecsElapsed() > budgetNs)
                return true;
        }
        return true;
    }

    // The copy as a bank of its own, for the lesson writer (on the writing thread).
    TVragenbank bank() &&
    {
        TVragenbank b;
        b.Gebruiker = m_gebruiker;
        b.Utf8 = m_utf8;
        b.Categorieen = std::move(m_cats);
        return b;
    }

private:
    TGebruiker m_gebruiker;
    bool m_utf8;
    uint64_t m_generatie;
    int32_t m_aantCat;
    std::vector<Categorie> m_cats;
    size_t m_aantal = 0;  // questions of category m_c when its copy began
    int32_t m_c = 1, m_q = 1;
};

QString herstelVraagTekst(const QDateTime &tijd)
{
    return QStringLiteral("Kwistelen is de vorige keer niet netjes afgesloten. Niet bewaarde wijzigingen van %1 "
                          "terugzetten?")
        .arg(QLocale().toString(tijd.toLocalTime(), QLocale::ShortFormat));
}

Herstel::Herstel(TVragenbank &bank, QObject *parent) : QObject(parent), m_bank(bank)
{
    // The copy of the bank goes on whenever the thread has nothing else to do, a few milliseconds at a time.
    m_stapTimer.setInterval(0);
    connect(&m_stapTimer, &QTimer::timeout, this, [this] { bewaakt([this] { volgendeStap(s_stapBudgetNs); }); });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { bewaakt([this] { schrijfNu(); }); });
    // One thread, so that writes and removals reach the disk in the order they were asked for.
    m_schrijver.setMaxThreadCount(1);
    m_schrijver.setExpiryTimeout(-1);
}

Herstel::~Herstel()
{
    // What is not on disk yet is not started any more; a write under way ends first.
    m_opname.reset();
    m_schrijver.waitForDone();
}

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

void Herstel::setStapBudget(qint64 ns) { s_stapBudgetNs = ns; }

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
    if (m_bank.Gebruiker.Naam.empty() || !maakMap(map()))
        return;
    // First a place that an instance which did not end normally left a file of this user in (any of
    // them: it may have been a second instance), then the first free place.
    for (const bool achtergelaten : {true, false}) {
        for (int plek = 1; plek <= 9; ++plek) {
            const QString pad = bestandVoor(m_bank.Gebruiker.Naam, plek);
            if (QFileInfo::exists(pad) != achtergelaten || (achtergelaten && !bieden))
                continue;
            auto slot = std::make_unique<QLockFile>(pad + QStringLiteral(".lock"));
            // Held for the whole run; a lock whose process is gone is taken over.
            slot->setStaleLockTime(0);
            if (!slot->tryLock(0))
                continue;  // a running instance of this user writes here
            if (!achtergelaten) {
                m_slot = std::move(slot);
                m_bestand = pad;
                return;
            }
            const std::string data = leesBestand(QFile::encodeName(pad).toStdString());
            std::string_view lesDeel;
            const std::optional<Kop> kop = leesKop(data, lesDeel);
            RegelLezer lezer(lesDeel);
            // Another user's file (the same name with another password) is neither offered nor removed.
            if (!kop || eigenaarControle(lezer, m_bank.Gebruiker) != Eigenaar::Toegestaan)
                continue;
            m_slot = std::move(slot);
            m_bestand = pad;
            if (MessageBox::herstelVraag(herstelVraagTekst(kop->tijd)) == MessageBox::Weggooien) {
                QFile::remove(pad);
                return;
            }
            // Refused at the question on a schedule that breaks its rules: the lesson stays as it is.
            if (!vervangLes(m_bank, lezer))
                return;
            if (!kop->lesBestand.isEmpty())
                neemLesMap(m_bank, kop->lesBestand);
            m_lesBestand = kop->lesBestand;
            // What comes back was never saved.
            m_bank.markeerGewijzigd();
            terug(kop->lesBestand);
            return;
        }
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
    if (m_bank.gewijzigd())
        schrijfNu();
    else
        verwijder();
}

void Herstel::schrijfNu()
{
    m_timer.stop();
    m_eersteWijziging.invalidate();
    if (m_bestand.isEmpty() || !m_bank.gewijzigd())
        return;
    // A copy under way starts again from the bank as it is now.
    m_opname = std::make_unique<Momentopname>(m_bank);
    m_opnameTijd = nu();
    m_stapTimer.start();
}

void Herstel::volgendeStap(qint64 budgetNs)
{
    if (!m_opname)
        return;
    QElapsedTimer klok;
    klok.start();
    const bool geldig = m_opname->stap(m_bank, klok, budgetNs);
    const qint64 ns = klok.nsecsElapsed();
    m_stappen.aantal += 1;
    m_stappen.totaalNs += ns;
    m_stappen.langsteNs = std::max(m_stappen.langsteNs, ns);
    if (!geldig) {
        // Another lesson came in: what it needs is written (or removed) by bijwerken.
        m_opname.reset();
        m_stapTimer.stop();
        return;
    }
    if (!m_opname->klaar())
        return;
    m_stapTimer.stop();
    auto opname = std::shared_ptr<Momentopname>(std::move(m_opname));
    auto kop = std::make_shared<const std::string>(kopTekst(m_lesBestand, m_opnameTijd));
    const QString pad = m_bestand;
    m_schrijver.start([this, opname, kop, pad] {
        QString fout;
        try {
            const TVragenbank bank = std::move(*opname).bank();
            SchrijfOpties opties;
            opties.modus = 0600;
            opties.opZijnPlaats = false;
            veiligSchrijven(
                pad,
                [&](const std::function<void(std::string_view)> &uit) {
                    uit(*kop);
                    schrijfLes(bank, uit);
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

bool Herstel::bezig() const { return m_opname != nullptr; }

void Herstel::verwijder()
{
    m_timer.stop();
    m_eersteWijziging.invalidate();
    m_opname.reset();
    m_stapTimer.stop();
    if (m_bestand.isEmpty())
        return;
    const QByteArray pad = QFile::encodeName(m_bestand);
    m_schrijver.start([pad] { ::unlink(pad.constData()); });
}

void Herstel::wacht()
{
    // A copy under way is finished at once.
    while (m_opname)
        volgendeStap(std::numeric_limits<qint64>::max());
    m_schrijver.waitForDone();
}

} // namespace kw
