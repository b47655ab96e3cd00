#include "bureaublad.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace kw {

QString programmaVersie() { return QStringLiteral(KW_VERSIE); }

QIcon programmaIcoon()
{
    QIcon icoon;
    QSvgRenderer svg(QStringLiteral(":/kwistelen/nl.kwistelen.Kwistelen.svg"));
    if (!svg.isValid())
        return icoon;
    for (int maat : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage beeld(maat, maat, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        QPainter p(&beeld);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        icoon.addPixmap(QPixmap::fromImage(beeld));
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
