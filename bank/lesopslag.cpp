#include "lesopslag.h"

#include "codec.h"
#include "errors.h"
#include "lesbestand.h"
#include "messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace kw {

std::string mapVan(const QString &pad)
{
    return naarAnsi(QFileInfo(pad).absolutePath());
}

bool laadLes(const QString &pad)
{
    const std::string data = leesBestand(QFile::encodeName(pad).toStdString());
    RegelLezer lezer(data);
    const std::string_view naam = lezer.volgende();
    const std::string_view wachtwoord = lezer.volgende();
    const Eigenaar e = eigenaarControle(naam, wachtwoord, Vragenbank.Gebruiker);
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    TVragenbank nieuw;
    leesLesInhoud(lezer, nieuw);
    nieuw.Gebruiker = Vragenbank.Gebruiker;
    nieuw.HuidigeCat = Vragenbank.HuidigeCat;
    nieuw.WerkMap = mapVan(pad);
    nieuw.Generatie = Vragenbank.Generatie + 1;
    Vragenbank = std::move(nieuw);
    return true;
}

namespace {

[[noreturn]] void schrijfFout(const QSaveFile &f, int fout)
{
    if (fout == ENOSPC || fout == EFBIG || fout == EDQUOT)
        throw EInOutError("Disk full");
    switch (f.error()) {
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        throw EInOutError(fout == ENOENT || fout == ENOTDIR ? "Path not found" : "File access denied");
    case QFileDevice::ResourceError:
        throw EInOutError("Disk full");
    default:
        throw EInOutError("I/O error: " + naarAnsi(f.errorString()));
    }
}

} // namespace

void Bewaren(const QString &pad)
{
    QSaveFile f(pad);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int fout = errno;
        // A file that may not be overwritten is refused before anything is written.
        const QFileInfo bestaand(pad);
        if (bestaand.exists() && !bestaand.isWritable())
            throw EInOutError("File access denied");
        schrijfFout(f, fout);
    }
    bool gelukt = true;
    int fout = 0;
    schrijfLes(Vragenbank, [&](std::string_view deel) {
        if (!gelukt)
            return;
        errno = 0;
        if (f.write(deel.data(), static_cast<qint64>(deel.size())) != static_cast<qint64>(deel.size())) {
            gelukt = false;
            fout = errno;
        }
    });
    if (!gelukt) {
        f.cancelWriting();
        schrijfFout(f, fout);
    }
    errno = 0;
    if (!f.commit())
        schrijfFout(f, errno);
}

} // namespace kw
