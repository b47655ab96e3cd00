#include "bureaublad.h"

#include <QDir>
#include <QFileInfo>

namespace kw {

QString programmaVersie() { return QStringLiteral(KW_VERSIE); }

QIcon programmaIcoon()
{
    // The bitmaps that the build renders from the scalable icon, one per size in the resource folder as
    // <size>x<size>/apps/<name>.png. QIcon reads every file as it is added and draws other sizes from
    // the nearest one, so the SVG is never drawn at run time: the program needs no SVG code. The windows
    // share the one icon the program gives the application at start.
    QIcon icoon;
    const QDir map(QStringLiteral(":/kwistelen/icoon"));
    for (const QString &naam : map.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QStringList zijden = naam.split(QLatin1Char('x'));
        bool ok = zijden.size() == 2 && zijden[0] == zijden[1];
        const int zijde = ok ? zijden[0].toInt(&ok) : 0;
        if (ok && zijde > 0)
            icoon.addFile(map.filePath(naam + QStringLiteral("/apps/") + QLatin1String(appId) + QStringLiteral(".png")),
                          QSize(zijde, zijde));
    }
    return icoon;
}

QString helpBestand(const QString &programmaMap)
{
    const QDir map(programmaMap);
    const QString geinstalleerd =
        QDir::cleanPath(map.filePath(QStringLiteral(KW_HULP_RELATIEF "/Kwistelen.html")));
    const QString bouwmap = QDir::cleanPath(map.filePath(QStringLiteral("Help/Kwistelen.html")));
    for (const QString &pad : {geinstalleerd, bouwmap})
        if (QFileInfo(pad).isFile())
            return pad;
    return geinstalleerd;
}

} // namespace kw
