#include "plaatje.h"

#include "codec.h"
#include "errors.h"
#include "metafileproces.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace kw {

namespace {

// Larger metafiles than this are refused as invalid instead of filling the memory. A bitmap or icon is
// held to a like bound by Qt's own image reader.
constexpr qint64 grootsteMetafile = 256ll << 20;

enum class Soort { Onbekend, Bitmap, Icoon, Wmf, Emf };

Soort soortVan(const QString &pad)
{
    const QString ext = QFileInfo(pad).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return Soort::Bitmap;
    if (ext == QLatin1String("ico"))
        return Soort::Icoon;
    if (ext == QLatin1String("wmf"))
        return Soort::Wmf;
    if (ext == QLatin1String("emf"))
        return Soort::Emf;
    return Soort::Onbekend;
}

[[noreturn]] void kanNietOpenen(const QString &pad)
{
    throw EInOutError(QFileInfo::exists(pad) ? "File access denied" : "File not found");
}

void openVoorLezen(QFile &f)
{
    if (QFileInfo(f.fileName()).isDir() || !f.open(QIODevice::ReadOnly))
        kanNietOpenen(f.fileName());
}

std::optional<QImage> leesMetQt(QFile &f, const char *formaat)
{
    // Read from the file itself, with the kind fixed by the extension: a PNG renamed to .bmp is not a
    // valid bitmap.
    QImageReader lezer(&f, formaat);
    lezer.setAutoDetectImageFormat(false);
    QImage beeld = lezer.read();
    if (beeld.isNull())
        return std::nullopt;
    return beeld;
}

std::optional<QImage> leesMetafile(QFile &f, Soort soort)
{
    if (f.size() > grootsteMetafile)
        return std::nullopt;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError("I/O error: " + f.errorString().toStdString());

    return tekenBuitenProces(data, soort == Soort::Wmf ? MetafileSoort::Wmf : MetafileSoort::Emf);
}

} // namespace

std::optional<QImage> laadPlaatje(const QString &pad)
{
    const Soort soort = soortVan(pad);
    if (soort == Soort::Onbekend)
        return std::nullopt;
    QFile f(pad);
    openVoorLezen(f);
    switch (soort) {
    case Soort::Bitmap:
        return leesMetQt(f, "bmp");
    case Soort::Icoon:
        return leesMetQt(f, "ico");
    case Soort::Wmf:
    case Soort::Emf:
        return leesMetafile(f, soort);
    case Soort::Onbekend:
        break;
    }
    return std::nullopt;
}

} // namespace kw
