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
#include <algorithm>
#include <utility>
#include <vector>

namespace kw {

QString programmaVersie() { return QStringLiteral(KW_VERSIE); }

namespace {

// The program's icon, drawn from the bitmaps that the build renders from its SVG (16 to 256 pixels,
// in the resource folder `map` as <size>x<size>/apps/<name>.png): a size is drawn from the smallest
// bitmap at least that large, scaled down smoothly, only when that size is asked for. The SVG itself
// is not drawn at run time, so the program needs no SVG code to start.
class BitmapIcoon : public QIconEngine {
public:
    explicit BitmapIcoon(QString map) : m_map(std::move(map)) {}

    QIconEngine *clone() const override { return new BitmapIcoon(*this); }
    QString key() const override { return QStringLiteral("kwistelen-bitmaps"); }
    bool isNull() override { return bronnen().empty(); }
    // Scalable: no fixed sizes, so the window system asks for the ones it wants.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }

    void paint(QPainter *p, const QRect &vak, QIcon::Mode mode, QIcon::State state) override
    {
        p->drawPixmap(vak, pixmap(vak.size(), mode, state));
    }

    QPixmap pixmap(const QSize &maat, QIcon::Mode mode, QIcon::State) override
    {
        if (maat.isEmpty() || bronnen().empty())
            return {};
        const auto sleutel = std::make_pair(mode, std::make_pair(maat.width(), maat.height()));
        for (const auto &[s, pm] : m_getekend)
            if (s == sleutel)
                return pm;
        // The smallest bitmap that covers the size asked for; the largest when none does.
        const int nodig = std::max(maat.width(), maat.height());
        const auto bron = std::find_if(m_bronnen.begin(), m_bronnen.end(),
                                       [nodig](const auto &b) { return b.first >= nodig; });
        QImage beeld(bron != m_bronnen.end() ? bron->second : m_bronnen.back().second);
        if (beeld.isNull())
            return {};
        if (beeld.size() != maat)
            beeld = beeld.scaled(maat, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    // The bitmaps by size, smallest first; looked up once.
    const std::vector<std::pair<int, QString>> &bronnen()
    {
        if (!m_gezocht) {
            m_gezocht = true;
            const QDir map(m_map);
            for (const QString &naam : map.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QStringList zijden = naam.split(QLatin1Char('x'));
                bool ok = zijden.size() == 2 && zijden[0] == zijden[1];
                const int zijde = ok ? zijden[0].toInt(&ok) : 0;
                const QString pad = map.filePath(naam + QStringLiteral("/apps/") + QLatin1String(appId) +
                                                 QStringLiteral(".png"));
                if (ok && zijde > 0 && QFileInfo(pad).isFile())
                    m_bronnen.emplace_back(zijde, pad);
            }
            std::sort(m_bronnen.begin(), m_bronnen.end());
        }
        return m_bronnen;
    }

    QString m_map;
    bool m_gezocht = false;
    std::vector<std::pair<int, QString>> m_bronnen;
    std::vector<std::pair<std::pair<QIcon::Mode, std::pair<int, int>>, QPixmap>> m_getekend;
};

} // namespace

QIcon programmaIcoon()
{
    return QIcon(new BitmapIcoon(QStringLiteral(":/kwistelen/icoon")));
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
