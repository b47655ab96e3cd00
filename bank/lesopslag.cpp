#include "lesopslag.h"

#include "codec.h"
#include "errors.h"
#include "lesbestand.h"
#include "messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kw {

std::string mapVan(const QString &pad)
{
    return vanQt(QFileInfo(pad).absolutePath());
}

void neemLesMap(const QString &pad)
{
    const QString map = QFileInfo(pad).absolutePath();
    if (isBewaarbaar(map)) {
        Vragenbank.WerkMap = vanQt(map);
        return;
    }
    // A control character in the name would end the line of a clip's path in the lesson file.
    MessageBox::bericht(QStringLiteral("De map van deze les heeft een naam met tekens die Kwistelen niet kan "
                                       "bewaren, zodat er geen opnames in kunnen. Kies in \"Kwisteling maken\" "
                                       "met \"Map instellen\" een andere map voor de opnames."));
}

bool laadLes(const QString &pad)
{
    const std::string bestand = QFile::encodeName(pad).toStdString();
    // The owner lines first: a file that is not this user's lesson is refused before its bulk is read.
    if (const Eigenaar vooraf = eigenaarVanBestand(bestand, Vragenbank.Gebruiker); vooraf != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(vooraf)));
        return false;
    }
    const std::string data = leesBestand(bestand);
    // Checked again on what was read, in case the file changed in between.
    RegelLezer lezer(data);
    const Eigenaar e = eigenaarControle(lezer, Vragenbank.Gebruiker);
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    TVragenbank nieuw;
    leesLesInhoud(lezer, nieuw);
    nieuw.Gebruiker = Vragenbank.Gebruiker;
    nieuw.HuidigeCat = Vragenbank.HuidigeCat;
    nieuw.WerkMap = Vragenbank.WerkMap;
    nieuw.Generatie = Vragenbank.Generatie + 1;
    nieuw.markeerBewaard();  // the bank is what the file holds
    Vragenbank = std::move(nieuw);
    neemLesMap(pad);
    return true;
}

namespace {

using Schrijver = std::function<void(const std::function<void(std::string_view)> &)>;

bool schijfVol(int fout) noexcept { return fout == ENOSPC || fout == EFBIG || fout == EDQUOT; }

[[noreturn]] void schrijfFout(const QSaveFile &f, int fout)
{
    if (schijfVol(fout))
        throw EInOutError("Disk full");
    switch (f.error()) {
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        throw EInOutError(fout == ENOENT || fout == ENOTDIR ? "Path not found" : "File access denied");
    case QFileDevice::ResourceError:
        throw EInOutError("Disk full");
    default:
        throw EInOutError("I/O error: " + vanQt(f.errorString()));
    }
}

// Hands every piece that `schrijf` makes to the file, up to the first that fails. Returns whether all
// were written; `fout` then holds the errno of the failed write.
bool schrijfAlles(QFileDevice &f, const Schrijver &schrijf, int &fout)
{
    bool gelukt = true;
    fout = 0;
    schrijf([&](std::string_view deel) {
        if (!gelukt)
            return;
        errno = 0;
        if (f.write(deel.data(), static_cast<qint64>(deel.size())) != static_cast<qint64>(deel.size())) {
            gelukt = false;
            fout = errno;
        }
    });
    return gelukt;
}

// Writes over the existing file itself, for a folder that refuses the new file beside it. The room the
// new contents need is claimed before the first byte is written, so a full disk leaves the former file as
// it was; only a fault of the disk half-way can still spoil it.
void schrijfOpZijnPlaats(const QString &pad, const Schrijver &schrijf)
{
    // The length first: this also refuses a text the file cannot hold before the file is touched.
    qint64 lengte = 0;
    schrijf([&](std::string_view deel) { lengte += static_cast<qint64>(deel.size()); });

    QFile f(pad);
    errno = 0;
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        throw EInOutError(errno == ENOENT || errno == ENOTDIR ? "Path not found" : "File access denied");
    const qint64 oudeLengte = f.size();
    const int ruimte = ::posix_fallocate(f.handle(), 0, static_cast<off_t>(lengte));
    if (ruimte != 0 && ruimte != EOPNOTSUPP && ruimte != EINVAL) {
        // Whatever was claimed before the disk ran out is given back; the contents were not touched.
        if (f.size() != oudeLengte)
            f.resize(oudeLengte);
        throw EInOutError(schijfVol(ruimte) ? "Disk full" : "I/O error");
    }
    int fout = 0;
    bool gelukt = schrijfAlles(f, schrijf, fout);
    errno = 0;
    if (gelukt && (!f.flush() || !f.resize(lengte) || ::fsync(f.handle()) != 0)) {
        gelukt = false;
        fout = errno;
    }
    if (!gelukt)
        throw EInOutError(schijfVol(fout) ? "Disk full" : "I/O error: " + vanQt(f.errorString()));
}

} // namespace

void veiligSchrijven(const QString &pad, const Schrijver &schrijf)
{
    QSaveFile f(pad);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int fout = errno;
        // A file that may not be overwritten is refused before anything is written.
        const QFileInfo bestaand(pad);
        if (bestaand.exists() && !bestaand.isWritable())
            throw EInOutError("File access denied");
        // The folder takes no new file, but the file that is there may be written: it is written in
        // place.
        if ((fout == EACCES || fout == EPERM) && bestaand.isFile()) {
            schrijfOpZijnPlaats(pad, schrijf);
            return;
        }
        schrijfFout(f, fout);
    }
    int fout = 0;
    if (!schrijfAlles(f, schrijf, fout)) {
        f.cancelWriting();
        schrijfFout(f, fout);
    }
    errno = 0;
    if (!f.commit())
        schrijfFout(f, errno);
}

void Bewaren(const QString &pad)
{
    veiligSchrijven(pad, [](const std::function<void(std::string_view)> &uit) { schrijfLes(Vragenbank, uit); });
    Vragenbank.markeerBewaard();
}

} // namespace kw
