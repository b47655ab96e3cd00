#include "bureaublad.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <utility>
#include <vector>

namespace kw {

QString programmaVersie() { return QStringLiteral(KW_VERSIE); }

namespace {

// The program's icon drawn from its SVG at the size asked for, when it is asked for: the window
// system takes only a few sizes of a window's icon, and each size is drawn once per icon.
class SvgIcoon : public QIconEngine {
public:
    explicit SvgIcoon(QString pad) : m_pad(std::move(pad)) {}

    QIconEngine *clone() const override { return new SvgIcoon(*this); }
    QString key() const override { return QStringLiteral("kwistelen-svg"); }
    bool isNull() override { return !geldig(); }
    // Scalable: no fixed sizes, so the window system asks for the ones it wants.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }

    void paint(QPainter *p, const QRect &vak, QIcon::Mode mode, QIcon::State state) override
    {
        p->drawPixmap(vak, pixmap(vak.size(), mode, state));
    }

    QPixmap pixmap(const QSize &maat, QIcon::Mode mode, QIcon::State) override
    {
        if (maat.isEmpty() || !geldig())
            return {};
        const auto sleutel = std::make_pair(mode, std::make_pair(maat.width(), maat.height()));
        for (const auto &[s, pm] : m_getekend)
            if (s == sleutel)
                return pm;
        QImage beeld(maat, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::transparent);
        {
            QSvgRenderer svg(m_pad);
            QPainter p(&beeld);
            p.setRenderHint(QPainter::Antialiasing);
            svg.render(&p);
        }
        QPixmap pm = QPixmap::fromImage(std::move(beeld));
        if (mode != QIcon::Normal && qApp && QApplication::style()) {
            QStyleOption optie;
            optie.palette = QApplication::palette();
            const QPixmap anders = QApplication::style()->generatedIconPixmap(mode, pm, &optie);
            if (!anders.isNull())
                pm = anders;
        }
        m_getekend.emplace_back(sleutel, pm);
        return pm;
    }

private:
    bool geldig()
    {
        if (m_geldig < 0)
            m_geldig = QSvgRenderer(m_pad).isValid() ? 1 : 0;
        return m_geldig == 1;
    }

    QString m_pad;
    int m_geldig = -1;
    std::vector<std::pair<std::pair<QIcon::Mode, std::pair<int, int>>, QPixmap>> m_getekend;
};

} // namespace

QIcon programmaIcoon()
{
    return QIcon(new SvgIcoon(QStringLiteral(":/kwistelen/nl.kwistelen.Kwistelen.svg")));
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
