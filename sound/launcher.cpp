#include "launcher.h"

#include "messagebox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>

namespace kw {

namespace {

std::function<void(const QString &)> s_starter;

bool isGeluidType(const QMimeType &type)
{
    if (!type.isValid())
        return false;
    if (type.name().startsWith(QLatin1String("audio/")))
        return true;
    const QStringList ouders = type.allAncestors();
    return std::any_of(ouders.begin(), ouders.end(),
                       [](const QString &o) { return o.startsWith(QLatin1String("audio/")); });
}

} // namespace

void setTestStarter(std::function<void(const QString &pad)> starter) { s_starter = std::move(starter); }

bool isGeluidsbestand(const QString &pad)
{
    const QFileInfo info(pad);
    if (!info.isFile())
        return false;
    const QMimeDatabase db;
    if (!isGeluidType(db.mimeTypeForFile(info, QMimeDatabase::MatchExtension)))
        return false;
    if (info.size() == 0)
        return true;
    return isGeluidType(db.mimeTypeForFile(info, QMimeDatabase::MatchContent));
}

bool openMetSysteem(const QString &pad)
{
    if (!QFileInfo::exists(pad)) {
        MessageBox::bericht(QStringLiteral(" Dit geluidsbestand bestaat niet en wordt niet geopend: ") + pad);
        return false;
    }
    if (!isGeluidsbestand(pad)) {
        MessageBox::bericht(QStringLiteral(" Dit bestand is geen geluidsbestand en wordt niet geopend: ") + pad);
        return false;
    }
    if (s_starter) {
        s_starter(pad);
        return true;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pad).absoluteFilePath()));
    return true;
}

} // namespace kw
