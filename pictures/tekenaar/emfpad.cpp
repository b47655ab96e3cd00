#include "emfpad.h"

#include "emfcontrole.h"
#include "emftekst.h"
#include "metabytes.h"

#include <QPainter>
#include <QRectF>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <emf2svg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kw::meta {

namespace {

struct SvgTekening {
    QByteArray svg;
    QSize maat;    // the picture's own size in pixels
    QRectF kader;  // the part of the drawing that fills the picture; empty: the SVG's own area
};

// Qt's raster engine fills a shape in a time that grows with how far its points lie from the
// picture, however little of it is inside: a polygon with one corner millions of pixels away took
// seconds. The SVG's shapes may reach that far past the drawing only so much, all together: each
// shape's coordinates count for as far as they go beyond four times the drawing's own extent.
constexpr double grootsteUitloopSamen = 1e6;  // about a second of Qt's filling on this machine

bool redelijkeUitloop(const QByteArray &svg, const SvgTekening &t)
{
    double grens = double(qMax(t.maat.width(), t.maat.height()));
    if (!t.kader.isEmpty())
        grens = std::max({grens, std::abs(t.kader.left()), std::abs(t.kader.top()), std::abs(t.kader.right()),
                          std::abs(t.kader.bottom())});
    grens *= 4;
    static const QRegularExpression vorm(
        QStringLiteral(R"re(\s(?:d|x|y|cx|cy|r|rx|ry|x1|y1|x2|y2|width|height|points|transform)="([^"]*)")re"));
    static const QRegularExpression getal(QStringLiteral(R"re(-?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)re"));
    double samen = 0;
    const QString tekst = QString::fromUtf8(svg);
    for (auto v = vorm.globalMatch(tekst); v.hasNext();) {
        const QRegularExpressionMatch attribuut = v.next();
        if (attribuut.capturedLength(1) > 0 && attribuut.capturedView(1).startsWith(u"data:"))
            continue;
        double verst = 0;
        for (auto g = getal.globalMatch(attribuut.capturedView(1)); g.hasNext();)
            verst = qMax(verst, std::abs(g.next().capturedView(0).toDouble()));
        if (!std::isfinite(verst))
            return false;
        samen += qMax(0.0, verst - grens);
        if (samen > grootsteUitloopSamen)
            return false;
    }
    return true;
}

std::optional<QImage> tekenSvg(const SvgTekening &t)
{
    if (!redelijkeMaat(t.maat) || !redelijkeUitloop(t.svg, t))
        return std::nullopt;
    QSvgRenderer tekenaar(t.svg);
    if (!tekenaar.isValid())
        return std::nullopt;
    if (!t.kader.isEmpty())
        tekenaar.setViewBox(t.kader);
    QImage beeld(t.maat, QImage::Format_ARGB32_Premultiplied);
    if (beeld.isNull())
        return std::nullopt;
    beeld.fill(Qt::transparent);
    QPainter schilder(&beeld);
    tekenaar.render(&schilder, QRectF(QPointF(0, 0), QSizeF(t.maat)));
    schilder.end();
    return beeld;
}

std::optional<SvgTekening> emfNaarSvg(QByteArray data)
{
    // The header record: type 1, at least 88 bytes, the signature " EMF".
    constexpr qsizetype kopLengte = 88;
    if (data.size() < kopLengte || le32(data, 0) != 1 || le32(data, 4) < quint32(kopLengte) ||
        le32(data, 4) > quint32(data.size()) || le32(data, 40) != 0x464D4520u)
        return std::nullopt;
    const qint64 grensLinks = le32s(data, 8), grensBoven = le32s(data, 12);
    const qint64 grensRechts = le32s(data, 16), grensOnder = le32s(data, 20);
    const qint64 kaderLinks = le32s(data, 24), kaderBoven = le32s(data, 28);
    const qint64 kaderRechts = le32s(data, 32), kaderOnder = le32s(data, 36);
    const qint64 apparaatBreed = le32s(data, 72), apparaatHoog = le32s(data, 76);
    const qint64 mmBreed = le32s(data, 80), mmHoog = le32s(data, 84);

    SvgTekening t;
    if (kaderRechts > kaderLinks && kaderOnder > kaderBoven) {
        // The frame, in hundredths of a millimetre, is the picture; libemf2svg draws in the reference
        // device's pixels, moved so that the bounds' top-left corner is at 0,0.
        const auto pixels = [](qint64 honderdsteMm) {
            return int(qBound(1.0, std::round(honderdsteMm * pixelsPerInch / 2540.0), grootsteZijde + 1.0));
        };
        t.maat = QSize(pixels(kaderRechts - kaderLinks), pixels(kaderOnder - kaderBoven));
        if (apparaatBreed > 0 && apparaatHoog > 0 && mmBreed > 0 && mmHoog > 0) {
            const double schaalX = double(apparaatBreed) / (mmBreed * 100.0);
            const double schaalY = double(apparaatHoog) / (mmHoog * 100.0);
            t.kader = QRectF(QPointF(kaderLinks * schaalX - grensLinks, kaderBoven * schaalY - grensBoven),
                             QPointF(kaderRechts * schaalX - grensLinks, kaderOnder * schaalY - grensBoven));
        }
    } else if (grensRechts >= grensLinks && grensOnder >= grensBoven) {
        // No frame: the bounds, in pixels, are the picture.
        t.maat = QSize(int(qMin<qint64>(grootsteZijde + 1, grensRechts - grensLinks + 1)),
                       int(qMin<qint64>(grootsteZijde + 1, grensOnder - grensBoven + 1)));
        t.kader = QRectF(0, 0, t.maat.width(), t.maat.height());
    }
    if (!redelijkeMaat(t.maat))
        return std::nullopt;

    generatorOptions opties;
    std::memset(&opties, 0, sizeof opties);
    opties.nameSpace = const_cast<char *>("");
    opties.svgDelimiter = true;
    // EMF+ records come with plain EMF records for older readers; those are the ones drawn.
    opties.emfplus = false;
    char *tekst = nullptr;
    size_t lengte = 0;
    const int gelukt = emf2svg(data.data(), size_t(data.size()), &tekst, &lengte, &opties);
    const std::unique_ptr<char, decltype(&std::free)> vrijgeven(tekst, &std::free);
    if (!gelukt || !tekst || lengte == 0)
        return std::nullopt;
    t.svg = metTekenplaatsen(QByteArray(tekst, qsizetype(lengte)), emfTeksten(data));
    return t;
}

} // namespace

std::optional<QImage> tekenEmf(QByteArray data)
{
    if (!emfTeLezen(data))
        return std::nullopt;
    const std::optional<SvgTekening> tekening = emfNaarSvg(std::move(data));
    if (!tekening)
        return std::nullopt;
    return tekenSvg(*tekening);
}

} // namespace kw::meta
