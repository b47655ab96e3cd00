#include "plaatje.h"

#include "errors.h"

#include <QFile>
#include <QFileInfo>

namespace kw {

std::optional<QImage> laadPlaatje(const QString &pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QFileInfo::exists(pad) ? "File access denied" : "File not found");
    const QByteArray data = f.readAll();
    const QString ext = QFileInfo(pad).suffix().toLower();
    QImage beeld;
    if (ext == QLatin1String("bmp"))
        beeld.loadFromData(data, "BMP");
    else if (ext == QLatin1String("ico"))
        beeld.loadFromData(data, "ICO");
    if (beeld.isNull())
        return std::nullopt;
    return beeld;
}

} // namespace kw
