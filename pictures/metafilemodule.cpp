// The module metafile.so: Windows metafiles read by libwmf and drawn with QPainter in their own
// colours, pens and brushes; enhanced metafiles turned into SVG text by libemf2svg and drawn by Qt
// SVG (see metafile.h). The picture has the metafile's own size: for a placeable .wmf its bounding
// box in its own units per inch, for an .emf its frame in hundredths of a millimetre, both at 96
// pixels per inch. The parts that draw nothing stay transparent.
#include "metafile.h"

#include "codec.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/defs.h>
#include <emf2svg.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kw {

namespace {

// Metafiles are measured in inches or millimetres; on screen an inch is 96 pixels.
constexpr double pixelsPerInch = 96.0;

// Larger pictures than this are refused as invalid instead of filling the memory.
constexpr qint64 grootsteBeeldBytes = 256ll << 20;
constexpr int grootsteZijde = 32767;

// ---- Drawing the SVG text of a metafile ------------------------------------------------------------

struct SvgTekening {
    QByteArray svg;
    QSize maat;    // the picture's own size in pixels
    QRectF kader;  // the part of the drawing that fills the picture; empty: the SVG's own area
};

bool redelijkeMaat(QSize maat)
{
    return maat.width() >= 1 && maat.height() >= 1 && maat.width() <= grootsteZijde &&
           maat.height() <= grootsteZijde &&
           qint64(maat.width()) * maat.height() * 4 <= grootsteBeeldBytes;
}

std::optional<QImage> tekenSvg(const SvgTekening &t)
{
    if (!redelijkeMaat(t.maat))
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

quint32 le32(const QByteArray &d, qsizetype pos)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData()) + pos;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

qint32 le32s(const QByteArray &d, qsizetype pos) { return qint32(le32(d, pos)); }

quint16 le16(const QByteArray &d, qsizetype pos)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData()) + pos;
    return quint16(p[0] | p[1] << 8);
}

qint16 le16s(const QByteArray &d, qsizetype pos) { return qint16(le16(d, pos)); }

// ---- Windows metafiles through libwmf ---------------------------------------------------------------

// libwmf measures text with real font files, named by the PostScript names of the standard serif,
// sans-serif, fixed and symbol fonts. Each is the file that fontconfig gives for that family and
// style, just as Qt finds the fonts the text is drawn with: the text is measured with the font it is
// drawn in, or one with its metrics (Liberation and URW's Nimbus are both made to Arial's and
// Helvetica's), following the desktop's font settings. Worked out once, when the first .wmf is loaded.
class WmfLettertypen {
public:
    static const WmfLettertypen &get()
    {
        static const WmfLettertypen lettertypen;
        return lettertypen;
    }
    bool leeg() const { return m_tabel.size() <= 1; }
    wmfMapping *psTabel() const { return const_cast<wmfMapping *>(m_tabel.data()); }

private:
    WmfLettertypen()
    {
        struct Stijl {
            const char *psNaam, *familie;
            int gewicht, helling;
        };
        constexpr int normaal = FC_WEIGHT_REGULAR, vet = FC_WEIGHT_BOLD, recht = FC_SLANT_ROMAN,
                      schuin = FC_SLANT_ITALIC;
        const Stijl stijlen[] = {
            {"Times-Roman", "Times", normaal, recht},          {"Times-Italic", "Times", normaal, schuin},
            {"Times-Bold", "Times", vet, recht},               {"Times-BoldItalic", "Times", vet, schuin},
            {"Helvetica", "Helvetica", normaal, recht},        {"Helvetica-Oblique", "Helvetica", normaal, schuin},
            {"Helvetica-Bold", "Helvetica", vet, recht},       {"Helvetica-BoldOblique", "Helvetica", vet, schuin},
            {"Courier", "Courier", normaal, recht},            {"Courier-Oblique", "Courier", normaal, schuin},
            {"Courier-Bold", "Courier", vet, recht},           {"Courier-BoldOblique", "Courier", vet, schuin},
            {"Symbol", "Symbol", normaal, recht},
        };
        for (const Stijl &stijl : stijlen) {
            const std::string pad = lettertypeBestand(stijl.familie, stijl.gewicht, stijl.helling);
            if (!pad.empty())
                m_paden.emplace_back(stijl.psNaam, pad);
        }
        for (auto &[ps, pad] : m_paden)
            m_tabel.push_back({ps.data(), pad.data(), FT_ENCODING_NONE});
        m_tabel.push_back({nullptr, nullptr, FT_ENCODING_NONE});
    }

    // The file of the outline font that fontconfig matches to the family and style; empty when it
    // has none.
    static std::string lettertypeBestand(const char *familie, int gewicht, int helling)
    {
        FcPattern *vraag = FcPatternCreate();
        if (!vraag)
            return {};
        FcPatternAddString(vraag, FC_FAMILY, reinterpret_cast<const FcChar8 *>(familie));
        FcPatternAddInteger(vraag, FC_WEIGHT, gewicht);
        FcPatternAddInteger(vraag, FC_SLANT, helling);
        FcPatternAddBool(vraag, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, vraag, FcMatchPattern);
        FcDefaultSubstitute(vraag);
        FcResult uitkomst = FcResultNoMatch;
        FcPattern *gevonden = FcFontMatch(nullptr, vraag, &uitkomst);
        FcPatternDestroy(vraag);
        std::string pad;
        FcChar8 *bestand = nullptr;
        FcBool schaalbaar = FcFalse;
        if (gevonden && FcPatternGetString(gevonden, FC_FILE, 0, &bestand) == FcResultMatch && bestand &&
            FcPatternGetBool(gevonden, FC_SCALABLE, 0, &schaalbaar) == FcResultMatch && schaalbaar)
            pad = reinterpret_cast<const char *>(bestand);
        if (gevonden)
            FcPatternDestroy(gevonden);
        return pad;
    }

    std::vector<std::pair<std::string, std::string>> m_paden;
    std::vector<wmfMapping> m_tabel;
};

struct WmfApiSluiter {
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};

// libwmf reads the records and keeps the drawing state (objects, pens, brushes, fonts, clipping,
// coordinates); this device layer draws what it asks for with QPainter, in the file's own colours.
// libwmf's SVG device is not used: it writes every colour as the nearest of the 147 SVG colour
// names, fills half transparent whenever the background mode is transparent, and drops pens and
// text positions.
class WmfSchilder {
public:
    WmfSchilder(QSize maat, QRectF kader) : m_beeld(maat, QImage::Format_ARGB32_Premultiplied), m_kader(kader) {}

    QImage &beeld() { return m_beeld; }

    static void koppel(wmfAPI *api)
    {
        auto *fr = static_cast<wmfFunctionReference *>(api->function_reference);
        fr->device_open = [](wmfAPI *) {};
        fr->device_close = [](wmfAPI *) {};
        fr->device_begin = [](wmfAPI *a) { if (WmfSchilder *s = van(a)) s->begin(); };
        fr->device_end = [](wmfAPI *a) { if (WmfSchilder *s = van(a)) s->klaar(); };
        // Flood fills need the pixels of the target; they are left out, as most players do.
        fr->flood_interior = [](wmfAPI *, wmfFlood_t *) {};
        fr->flood_exterior = [](wmfAPI *, wmfFlood_t *) {};
        fr->draw_pixel = [](wmfAPI *a, wmfDrawPixel_t *p) { if (WmfSchilder *s = van(a)) s->pixel(p); };
        fr->draw_pie = [](wmfAPI *a, wmfDrawArc_t *b) { if (WmfSchilder *s = van(a)) s->boog(b, Boog::Taart); };
        fr->draw_chord = [](wmfAPI *a, wmfDrawArc_t *b) { if (WmfSchilder *s = van(a)) s->boog(b, Boog::Koorde); };
        fr->draw_arc = [](wmfAPI *a, wmfDrawArc_t *b) { if (WmfSchilder *s = van(a)) s->boog(b, Boog::Open); };
        fr->draw_ellipse = [](wmfAPI *a, wmfDrawArc_t *b) { if (WmfSchilder *s = van(a)) s->boog(b, Boog::Ellips); };
        fr->draw_line = [](wmfAPI *a, wmfDrawLine_t *l) { if (WmfSchilder *s = van(a)) s->lijn(l); };
        fr->poly_line = [](wmfAPI *a, wmfPolyLine_t *l) { if (WmfSchilder *s = van(a)) s->veelLijn(l); };
        fr->draw_polygon = [](wmfAPI *a, wmfPolyLine_t *l) { if (WmfSchilder *s = van(a)) s->veelhoek(l); };
        fr->draw_polypolygon = [](wmfAPI *a, wmfPolyPoly_t *l) { if (WmfSchilder *s = van(a)) s->veelhoeken(l); };
        fr->draw_rectangle = [](wmfAPI *a, wmfDrawRectangle_t *r) { if (WmfSchilder *s = van(a)) s->rechthoek(r); };
        fr->rop_draw = [](wmfAPI *a, wmfROP_Draw_t *r) { if (WmfSchilder *s = van(a)) s->rop(r); };
        fr->bmp_draw = [](wmfAPI *a, wmfBMP_Draw_t *b) { if (WmfSchilder *s = van(a)) s->bitmap(b); };
        fr->bmp_read = [](wmfAPI *a, wmfBMP_Read_t *b) { wmf_ipa_bmp_read(a, b); };
        fr->bmp_free = [](wmfAPI *a, wmfBMP *b) { wmf_ipa_bmp_free(a, b); };
        fr->draw_text = [](wmfAPI *a, wmfDrawText_t *t) { if (WmfSchilder *s = van(a)) s->tekst(t); };
        fr->udata_init = [](wmfAPI *, wmfUserData_t *) {};
        fr->udata_copy = [](wmfAPI *, wmfUserData_t *) {};
        fr->udata_set = [](wmfAPI *, wmfUserData_t *) {};
        fr->udata_free = [](wmfAPI *, wmfUserData_t *) {};
        fr->region_frame = [](wmfAPI *a, wmfPolyRectangle_t *r) { if (WmfSchilder *s = van(a)) s->gebiedRand(r); };
        fr->region_paint = [](wmfAPI *a, wmfPolyRectangle_t *r) { if (WmfSchilder *s = van(a)) s->gebiedVullen(r); };
        fr->region_clip = [](wmfAPI *a, wmfPolyRectangle_t *r) { if (WmfSchilder *s = van(a)) s->gebiedKnippen(r); };
        api->device_data = nullptr;
    }

    // From now on libwmf draws on this picture.
    void verbind(wmfAPI *api)
    {
        m_api = api;
        api->device_data = this;
    }

    void klaar()
    {
        if (m_schilder.isActive())
            m_schilder.end();
    }

private:
    enum class Boog { Open, Koorde, Taart, Ellips };

    // The picture being drawn on; none while libwmf only scans the file.
    static WmfSchilder *van(wmfAPI *api) { return static_cast<WmfSchilder *>(api->device_data); }

    static QColor kleur(const wmfRGB &k) { return QColor(k.r, k.g, k.b); }
    static QPointF punt(const wmfD_Coord &p) { return QPointF(p.x, p.y); }
    static QRectF vak(const wmfD_Coord &a, const wmfD_Coord &b) { return QRectF(punt(a), punt(b)).normalized(); }

    void begin()
    {
        m_beeld.fill(Qt::transparent);
        m_schilder.begin(&m_beeld);
        m_schilder.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                  QPainter::SmoothPixmapTransform);
        // libwmf's device coordinates of the picture's frame fill the picture.
        m_naarBeeld = QTransform::fromScale(m_beeld.width() / m_kader.width(), m_beeld.height() / m_kader.height());
        m_naarBeeld.translate(-m_kader.left(), -m_kader.top());
        m_schilder.setTransform(m_naarBeeld);
    }

    // The pen of the device context, or none. Widths are in device units; a zero width is one pixel.
    bool zetPen(wmfDC *dc)
    {
        const wmfPen *pen = WMF_DC_PEN(dc);
        if (!pen || WMF_PEN_STYLE(pen) == PS_NULL || dc->ROPmode == R2_NOP) {
            m_schilder.setPen(Qt::NoPen);
            return false;
        }
        QColor c = kleur(pen->lopnColor);
        if (dc->ROPmode == R2_BLACK)
            c = Qt::black;
        else if (dc->ROPmode == R2_WHITE)
            c = Qt::white;
        QPen p(c);
        const double breed = (std::abs(WMF_PEN_WIDTH(pen)) + std::abs(WMF_PEN_HEIGHT(pen))) / 2;
        const double schaal = (std::abs(m_naarBeeld.m11()) + std::abs(m_naarBeeld.m22())) / 2;
        p.setWidthF(breed * schaal < 1.0 ? 0.0 : breed);
        switch (WMF_PEN_STYLE(pen)) {
        case PS_DASH: p.setStyle(Qt::DashLine); break;
        case PS_DOT:
        case PS_ALTERNATE: p.setStyle(Qt::DotLine); break;
        case PS_DASHDOT: p.setStyle(Qt::DashDotLine); break;
        case PS_DASHDOTDOT: p.setStyle(Qt::DashDotDotLine); break;
        default: p.setStyle(Qt::SolidLine); break;
        }
        switch (WMF_PEN_ENDCAP(pen)) {
        case PS_ENDCAP_SQUARE: p.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: p.setCapStyle(Qt::FlatCap); break;
        default: p.setCapStyle(Qt::RoundCap); break;
        }
        switch (WMF_PEN_JOIN(pen)) {
        case PS_JOIN_BEVEL: p.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: p.setJoinStyle(Qt::MiterJoin); break;
        default: p.setJoinStyle(Qt::RoundJoin); break;
        }
        m_schilder.setPen(p);
        return true;
    }

    // The brush of the device context, or none. A solid brush is its colour, whatever hatch value it
    // carries; a hatched brush is drawn over the background colour when the background is opaque.
    bool zetKwast(wmfDC *dc, QBrush *achtergrond = nullptr)
    {
        wmfBrush *kwast = WMF_DC_BRUSH(dc);
        if (!kwast || WMF_BRUSH_STYLE(kwast) == BS_NULL) {
            m_schilder.setBrush(Qt::NoBrush);
            return false;
        }
        const QColor c = kleur(kwast->lbColor);
        QBrush b(c);
        switch (WMF_BRUSH_STYLE(kwast)) {
        case BS_HATCHED: {
            static const Qt::BrushStyle arceringen[] = {Qt::HorPattern,   Qt::VerPattern, Qt::FDiagPattern,
                                                        Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            b.setStyle(WMF_BRUSH_HATCH(kwast) < 6 ? arceringen[WMF_BRUSH_HATCH(kwast)] : Qt::DiagCrossPattern);
            b.setTransform(m_naarBeeld.inverted());  // hatching in picture pixels, as on a screen
            if (achtergrond && WMF_DC_OPAQUE(dc))
                *achtergrond = QBrush(kleur(dc->bgcolor));
            break;
        }
        case BS_PATTERN:
        case BS_DIBPATTERN:
        case BS_DIBPATTERNPT:
            if (wmfBMP *bmp = WMF_BRUSH_BITMAP(kwast); bmp && bmp->data) {
                b.setTextureImage(naarBeeld(m_api, *bmp, 0, 0, bmp->width, bmp->height));
                b.setTransform(m_naarBeeld.inverted());
            }
            break;
        default:
            break;
        }
        m_schilder.setBrush(b);
        return true;
    }

    void vulEnTrek(wmfDC *dc, const QPainterPath &pad, bool vullen = true)
    {
        QBrush achtergrond;
        if (vullen && zetKwast(dc, &achtergrond)) {
            if (achtergrond.style() != Qt::NoBrush)
                m_schilder.fillPath(pad, achtergrond);
            m_schilder.fillPath(pad, m_schilder.brush());
        }
        if (zetPen(dc))
            m_schilder.strokePath(pad, m_schilder.pen());
    }

    void pixel(wmfDrawPixel_t *p)
    {
        m_schilder.fillRect(QRectF(punt(p->pt), QSizeF(p->pixel_width, p->pixel_height)).normalized(),
                            kleur(p->color));
    }

    void boog(wmfDrawArc_t *b, Boog soort)
    {
        const QRectF r = vak(b->TL, b->BR);
        QPainterPath pad;
        if (soort == Boog::Ellips) {
            pad.addEllipse(r);
        } else {
            // libwmf gives the start and end points relative to the centre. Going counter-clockwise
            // in Qt's angles from the end point to the start point is the file's own arc, which runs
            // counter-clockwise from its first radial to its second.
            const auto hoek = [](const wmfD_Coord &p) { return std::atan2(-double(p.y), double(p.x)) * 180 / M_PI; };
            const double van = hoek(b->end);
            double lengte = hoek(b->start) - van;
            while (lengte <= 0)
                lengte += 360;
            if (soort == Boog::Taart)
                pad.moveTo(r.center());
            else
                pad.arcMoveTo(r, van);
            pad.arcTo(r, van, lengte);
            if (soort != Boog::Open)
                pad.closeSubpath();
        }
        vulEnTrek(b->dc, pad, soort != Boog::Open);
    }

    void lijn(wmfDrawLine_t *l)
    {
        if (zetPen(l->dc))
            m_schilder.drawLine(punt(l->from), punt(l->to));
    }

    static QPolygonF veelhoekVan(const wmfD_Coord *pt, int aantal)
    {
        QPolygonF v;
        v.reserve(aantal);
        for (int i = 0; i < aantal; ++i)
            v << punt(pt[i]);
        return v;
    }

    void veelLijn(wmfPolyLine_t *l)
    {
        if (l->count >= 2 && zetPen(l->dc))
            m_schilder.drawPolyline(veelhoekVan(l->pt, l->count));
    }

    static Qt::FillRule vulRegel(wmfDC *dc) { return WMF_DC_POLYFILL(dc) == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

    void veelhoek(wmfPolyLine_t *l)
    {
        if (l->count < 2)
            return;
        QPainterPath pad;
        pad.setFillRule(vulRegel(l->dc));
        pad.addPolygon(veelhoekVan(l->pt, l->count));
        pad.closeSubpath();
        vulEnTrek(l->dc, pad);
    }

    void veelhoeken(wmfPolyPoly_t *l)
    {
        QPainterPath pad;
        pad.setFillRule(vulRegel(l->dc));
        for (int i = 0; i < l->npoly; ++i) {
            if (l->count[i] < 2)
                continue;
            pad.addPolygon(veelhoekVan(l->pt[i], l->count[i]));
            pad.closeSubpath();
        }
        vulEnTrek(l->dc, pad);
    }

    void rechthoek(wmfDrawRectangle_t *r)
    {
        QPainterPath pad;
        if (r->width > 0 && r->height > 0)
            pad.addRoundedRect(vak(r->TL, r->BR), r->width / 2, r->height / 2);
        else
            pad.addRect(vak(r->TL, r->BR));
        vulEnTrek(r->dc, pad);
    }

    void rop(wmfROP_Draw_t *r)
    {
        const QRectF gebied = vak(r->TL, r->BR);
        switch (r->ROP) {
        case BLACKNESS: m_schilder.fillRect(gebied, Qt::black); break;
        case WHITENESS: m_schilder.fillRect(gebied, Qt::white); break;
        case PATCOPY:
            if (zetKwast(r->dc))
                m_schilder.fillRect(gebied, m_schilder.brush());
            break;
        default: break;  // operations that combine with what is already drawn are left out
        }
    }

    // A part of a bitmap as read by libwmf, whose rows, like a DIB's, count from the bottom up.
    static QImage naarBeeld(wmfAPI *api, wmfBMP &bmp, int x0, int y0, int breed, int hoog)
    {
        QImage b(breed, hoog, QImage::Format_ARGB32);
        if (b.isNull())
            return b;
        for (int y = 0; y < hoog; ++y) {
            auto *regel = reinterpret_cast<QRgb *>(b.scanLine(y));
            for (int x = 0; x < breed; ++x) {
                wmfRGB k{0, 0, 0};
                const int dekking = wmf_ipa_bmp_color(api, &bmp, &k, unsigned(x0 + x), unsigned(y0 + hoog - 1 - y));
                regel[x] = qRgba(k.r, k.g, k.b, dekking & 0xff);
            }
        }
        return b;
    }

    void bitmap(wmfBMP_Draw_t *b)
    {
        if (!b->bmp.data || b->crop.w == 0 || b->crop.h == 0 || b->crop.x + b->crop.w > b->bmp.width ||
            b->crop.y + b->crop.h > b->bmp.height)
            return;
        const QImage stuk = naarBeeld(m_api, b->bmp, b->crop.x, b->crop.y, b->crop.w, b->crop.h);
        const QRectF doel(punt(b->pt), QSizeF(b->crop.w * b->pixel_width, b->crop.h * b->pixel_height));
        m_schilder.drawImage(doel.normalized(), stuk);
    }

    void tekst(wmfDrawText_t *t)
    {
        wmfDC *dc = t->dc;
        const wmfFont *f = WMF_DC_FONT(dc);
        if (!f || !t->str)
            return;
        if (WMF_DC_OPAQUE(dc)) {
            const QPolygonF achter{punt(t->bbox.TL), punt(t->bbox.TR), punt(t->bbox.BR), punt(t->bbox.BL)};
            QPainterPath pad;
            pad.addPolygon(achter);
            m_schilder.fillPath(pad, kleur(dc->bgcolor));
        }
        // The font in picture pixels: libwmf gives its height in device units and the baseline's
        // starting point, already placed for the text alignment.
        const double schaalY = std::abs(m_naarBeeld.m22());
        const double hoogte = std::abs(t->font_height) * schaalY;
        if (!(hoogte > 0.1) || hoogte > grootsteZijde)
            return;
        QFont lettertype(f->lfFaceName && *f->lfFaceName ? QString::fromLatin1(f->lfFaceName) : QString());
        lettertype.setPixelSize(qMax(1, qRound(hoogte)));
        lettertype.setWeight(QFont::Weight(qBound(1, int(WMF_FONT_WEIGHT(f)) ? int(WMF_FONT_WEIGHT(f)) : 400, 1000)));
        lettertype.setItalic(WMF_FONT_ITALIC(f));
        lettertype.setUnderline(f->lfUnderline);
        lettertype.setStrikeOut(f->lfStrikeOut);
        m_schilder.save();
        if (t->flags & ETO_CLIPPED)
            m_schilder.setClipRect(vak(t->TL, t->BR), Qt::IntersectClip);
        const QPointF begin = m_naarBeeld.map(punt(t->pt));
        m_schilder.resetTransform();
        m_schilder.translate(begin);
        m_schilder.rotate(-WMF_TEXT_ANGLE(f) * 180 / M_PI);
        m_schilder.setFont(lettertype);
        m_schilder.setPen(kleur(dc->textcolor));
        m_schilder.drawText(QPointF(0, 0), naarQt(std::string_view(t->str)));
        m_schilder.restore();
    }

    QPainterPath gebied(const wmfPolyRectangle_t *r) const
    {
        QPainterPath pad;
        for (unsigned i = 0; i < r->count; ++i)
            pad.addRect(vak(r->TL[i], r->BR[i]));
        return pad;
    }

    void gebiedVullen(wmfPolyRectangle_t *r)
    {
        if (zetKwast(r->dc))
            m_schilder.fillPath(gebied(r), m_schilder.brush());
    }

    void gebiedRand(wmfPolyRectangle_t *r)
    {
        if (!zetKwast(r->dc))
            return;
        for (unsigned i = 0; i < r->count; ++i) {
            const QRectF buiten = vak(r->TL[i], r->BR[i]);
            QPainterPath rand;
            rand.addRect(buiten);
            rand.addRect(buiten.adjusted(r->width, r->height, -r->width, -r->height));
            m_schilder.fillPath(rand, m_schilder.brush());
        }
    }

    void gebiedKnippen(wmfPolyRectangle_t *r)
    {
        if (r->count == 0)
            m_schilder.setClipping(false);
        else
            m_schilder.setClipPath(gebied(r));
    }

    wmfAPI *m_api = nullptr;
    QImage m_beeld;
    QRectF m_kader;
    QTransform m_naarBeeld;
    QPainter m_schilder;
};

// libwmf starts the state that follows a SAVEDC record from the defaults (opaque white background,
// black text, text aligned to the top left, alternate filling, copy pen) instead of from the state
// saved, so that everything drawn inside a saved state would show an opaque text background, text
// placed too low and the wrong fill rule. After every SAVEDC the state in effect is therefore set
// again, with the records that set it; RESTOREDC is left to libwmf, which restores correctly.
QByteArray zetStaatNaOpslaan(const QByteArray &data, qsizetype begin)
{
    struct Staat {
        quint16 achtergrondModus = 2, uitlijning = 0, vulModus = 1, rop = 13;
        quint32 achtergrond = 0xFFFFFF, tekstKleur = 0;
    };
    const Staat standaard;
    Staat staat;
    std::vector<Staat> opgeslagen;

    QByteArray uit = data.left(begin);
    // A file of nothing but SAVEDC records could grow ten times; what is added stays within the
    // size of the file itself (and at least a megabyte), the rest is read as it is.
    qsizetype ruimte = qMax<qsizetype>(data.size(), 1 << 20);
    const auto woord = [&uit](quint16 w) { uit.append(char(w & 0xff)).append(char(w >> 8)); };
    const auto record = [&woord](quint16 functie, std::initializer_list<quint16> woorden) {
        woord(quint16(3 + woorden.size()));
        woord(0);
        woord(functie);
        for (quint16 w : woorden)
            woord(w);
    };
    qsizetype pos = begin;
    while (pos + 6 <= data.size()) {
        const quint32 woorden = le32(data, pos);
        const quint16 functie = le16(data, pos + 4);
        if (woorden < 3 || qint64(woorden) * 2 > data.size() - pos)
            break;
        uit += data.mid(pos, qsizetype(woorden) * 2);
        const qsizetype p = pos + 6;
        const bool een = woorden >= 4, twee = woorden >= 5;
        switch (functie) {
        case 0x0102: if (een) staat.achtergrondModus = le16(data, p); break;   // SETBKMODE
        case 0x012E: if (een) staat.uitlijning = le16(data, p); break;         // SETTEXTALIGN
        case 0x0106: if (een) staat.vulModus = le16(data, p); break;           // SETPOLYFILLMODE
        case 0x0104: if (een) staat.rop = le16(data, p); break;                // SETROP2
        case 0x0201: if (twee) staat.achtergrond = le32(data, p); break;       // SETBKCOLOR
        case 0x0209: if (twee) staat.tekstKleur = le32(data, p); break;        // SETTEXTCOLOR
        case 0x001E:                                                           // SAVEDC
            // libwmf refuses files that save more than 1024 states at once.
            if (opgeslagen.size() < 1024)
                opgeslagen.push_back(staat);
            if (ruimte < 6 * 10)
                break;
            ruimte -= 6 * 10;
            if (staat.achtergrondModus != standaard.achtergrondModus)
                record(0x0102, {staat.achtergrondModus});
            if (staat.uitlijning != standaard.uitlijning)
                record(0x012E, {staat.uitlijning});
            if (staat.vulModus != standaard.vulModus)
                record(0x0106, {staat.vulModus});
            if (staat.rop != standaard.rop)
                record(0x0104, {staat.rop});
            if (staat.achtergrond != standaard.achtergrond)
                record(0x0201, {quint16(staat.achtergrond), quint16(staat.achtergrond >> 16)});
            if (staat.tekstKleur != standaard.tekstKleur)
                record(0x0209, {quint16(staat.tekstKleur), quint16(staat.tekstKleur >> 16)});
            break;
        case 0x0127: {                                                         // RESTOREDC
            // A negative number counts back from the latest saved state, a positive one is the
            // number of the saved state itself.
            const qint16 welke = een ? le16s(data, p) : qint16(-1);
            const qint64 terug = welke < 0 ? -qint64(welke) : qint64(opgeslagen.size()) - welke + 1;
            if (terug >= 1 && terug <= qint64(opgeslagen.size())) {
                staat = opgeslagen[size_t(qint64(opgeslagen.size()) - terug)];
                opgeslagen.resize(size_t(qint64(opgeslagen.size()) - terug));
            }
            break;
        }
        default: break;
        }
        pos += qsizetype(woorden) * 2;
        if (functie == 0x0000)
            break;
    }
    uit += data.mid(pos);
    // The header's file size in words, and a largest record at least as large as the ones added.
    const qsizetype kop = begin - 18;
    const quint32 grootte = quint32((uit.size() - kop) / 2);
    for (int i = 0; i < 4; ++i)
        uit[kop + 6 + i] = char((grootte >> (8 * i)) & 0xff);
    if (le32(uit, kop + 12) < 5)
        for (int i = 0; i < 4; ++i)
            uit[kop + 12 + i] = char(i == 0 ? 5 : 0);
    return uit;
}

// Where a placeable metafile's bounding box lies in libwmf's device coordinates. libwmf plays each
// logical point as (point - window origin) x scale - viewport origin, with the scale of the mapping
// mode in effect: points per unit for the fixed modes (a placeable file starts in its header's
// units per inch), and for the (an)isotropic modes the viewport extent over the window extent, the
// viewport being 1024 x 1024 until the file sets one. The mapping is the one set up before the
// first drawing record.
std::optional<QRectF> kaderInApparaat(const QByteArray &data, qint16 links, qint16 boven, qint16 rechts,
                                      qint16 onder, int perInch)
{
    constexpr int mmDpi = 0;  // libwmf's own mode for the header's units
    int modus = mmDpi;
    double vensterX = 0, vensterY = 0, vensterBreed = 0, vensterHoog = 0;
    double kijkX = 0, kijkY = 0, kijkBreed = 1024, kijkHoog = 1024;

    qsizetype pos = 22 + 2 * qsizetype(le16(data, 22 + 2));  // past the placeable and the standard header
    while (pos + 6 <= data.size()) {
        const quint32 woorden = le32(data, pos);
        const quint16 functie = le16(data, pos + 4);
        if (woorden < 3 || qint64(woorden) * 2 > data.size() - pos)
            break;
        const qsizetype p = pos + 6;
        const bool tweeWaarden = woorden >= 5;
        bool tekent = false;
        switch (functie) {
        case 0x0103: // SETMAPMODE
            if (woorden >= 4)
                modus = le16(data, p);
            break;
        case 0x020B: // SETWINDOWORG
            if (tweeWaarden) { vensterY = le16s(data, p); vensterX = le16s(data, p + 2); }
            break;
        case 0x020C: // SETWINDOWEXT
            if (tweeWaarden) { vensterHoog = le16s(data, p); vensterBreed = le16s(data, p + 2); }
            break;
        case 0x020D: // SETVIEWPORTORG
            if (tweeWaarden) { kijkY = le16s(data, p); kijkX = le16s(data, p + 2); }
            break;
        case 0x020E: // SETVIEWPORTEXT
            if (tweeWaarden) { kijkHoog = le16s(data, p); kijkBreed = le16s(data, p + 2); }
            break;
        case 0x0000: // end of file
            tekent = true;
            break;
        default:
            // Any record that draws ends the set-up; the others keep the mapping as it is.
            for (quint16 f : {0x0213, 0x0325, 0x0324, 0x0538, 0x041B, 0x061C, 0x0418, 0x0817, 0x081A, 0x0830,
                              0x0521, 0x0A32, 0x061D, 0x0922, 0x0B23, 0x0940, 0x0B41, 0x0F43, 0x0D33, 0x041F,
                              0x0228, 0x012B, 0x0429, 0x012A, 0x0419, 0x0548})
                tekent = tekent || functie == f;
            break;
        }
        if (tekent)
            break;
        pos += qsizetype(woorden) * 2;
    }

    double schaalX = 1, schaalY = 1;
    switch (modus) {
    case 1: schaalX = schaalY = 1; break;                    // MM_TEXT
    case 2: schaalX = schaalY = 72 * 0.1 / 25.4; break;      // MM_LOMETRIC
    case 3: schaalX = schaalY = 72 * 0.01 / 25.4; break;     // MM_HIMETRIC
    case 4: schaalX = schaalY = 0.72; break;                 // MM_LOENGLISH
    case 5: schaalX = schaalY = 0.072; break;                // MM_HIENGLISH
    case 6: schaalX = schaalY = 0.05; break;                 // MM_TWIPS
    case 7:                                                  // MM_ISOTROPIC
    case 8:                                                  // MM_ANISOTROPIC
        if (vensterBreed == 0 || vensterHoog == 0 || kijkBreed == 0 || kijkHoog == 0)
            return std::nullopt;
        schaalX = kijkBreed / vensterBreed;
        schaalY = kijkHoog / vensterHoog;
        break;
    default: schaalX = schaalY = 72.0 / perInch; break;      // the header's units
    }
    if (modus < 7 || modus > 8) {
        if (vensterBreed < 0)
            schaalX = -schaalX;
        if (vensterHoog < 0)
            schaalY = -schaalY;
    }
    const auto x = [&](double l) { return (l - vensterX) * schaalX - kijkX; };
    const auto y = [&](double l) { return (l - vensterY) * schaalY - kijkY; };
    const QRectF kader = QRectF(QPointF(x(links), y(boven)), QPointF(x(rechts), y(onder))).normalized();
    if (!(kader.width() > 0) || !(kader.height() > 0))
        return std::nullopt;
    return kader;
}

std::optional<QImage> tekenWmf(QByteArray data)
{
    QSize maat;
    std::optional<QRectF> kader;
    // A placeable metafile gives its size in its header: a bounding box in units of which "inch" make
    // an inch. That box is the picture. Without that header libwmf sizes the picture from the drawing.
    const bool plaatsbaar = data.size() >= 22 + 18 && le32(data, 0) == 0x9AC6CDD7u;
    if (plaatsbaar) {
        const qint16 links = le16s(data, 6), boven = le16s(data, 8), rechts = le16s(data, 10), onder = le16s(data, 12);
        const int breed = std::abs(rechts - links);
        const int hoog = std::abs(onder - boven);
        const int perInch = le16(data, 14);
        if (breed == 0 || hoog == 0 || perInch == 0)
            return std::nullopt;
        maat = QSize(qMax(1, qRound(breed * pixelsPerInch / perInch)), qMax(1, qRound(hoog * pixelsPerInch / perInch)));
        if (!redelijkeMaat(maat))
            return std::nullopt;
        kader = kaderInApparaat(data, links, boven, rechts, onder, perInch);
        if (!kader)
            return std::nullopt;
    }

    // The records follow the placeable header, if any, and the standard header of nine words.
    const qsizetype kop = plaatsbaar ? 22 : 0;
    if (data.size() < kop + 18)
        return std::nullopt;
    data = zetStaatNaOpslaan(data, kop + 18);

    const WmfLettertypen &lettertypen = WmfLettertypen::get();
    if (lettertypen.leeg())
        return std::nullopt;
    static wmfFontMap geenNamen[] = {{nullptr, nullptr, nullptr, nullptr, nullptr}};
    static wmfMapping geenVervangers[] = {{nullptr, nullptr, FT_ENCODING_NONE}};
    wmfAPI_Options opties;
    std::memset(&opties, 0, sizeof opties);
    opties.function = &WmfSchilder::koppel;
    opties.font.wmf = geenNamen;
    opties.font.sub = geenVervangers;
    opties.font.ps = lettertypen.psTabel();
    const unsigned long vlaggen = WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR |
                                  WMF_OPT_NO_DEBUG;

    wmfAPI *ruw = nullptr;
    const wmf_error_t gemaakt = wmf_api_create(&ruw, vlaggen, &opties);
    std::unique_ptr<wmfAPI, WmfApiSluiter> api(ruw);
    if (gemaakt != wmf_E_None || !api)
        return std::nullopt;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char *>(data.data()), long(data.size())) != wmf_E_None)
        return std::nullopt;
    wmfD_Rect getekend;
    if (wmf_scan(api.get(), 0, &getekend) != wmf_E_None)
        return std::nullopt;
    if (!plaatsbaar) {
        // The drawing's own extent is the picture, as libwmf's own converters do it.
        unsigned int breed = 0, hoog = 0;
        if (wmf_display_size(api.get(), &breed, &hoog, pixelsPerInch, pixelsPerInch) != wmf_E_None ||
            breed > unsigned(grootsteZijde) || hoog > unsigned(grootsteZijde))
            return std::nullopt;
        maat = QSize(int(breed), int(hoog));
        if (!redelijkeMaat(maat))
            return std::nullopt;
        kader = QRectF(QPointF(getekend.TL.x, getekend.TL.y), QPointF(getekend.BR.x, getekend.BR.y));
        if (!(kader->width() > 0) || !(kader->height() > 0))
            kader = QRectF(0, 0, 1, 1);  // nothing is drawn: an empty picture of its size
    }

    WmfSchilder schilder(maat, *kader);
    if (schilder.beeld().isNull())
        return std::nullopt;
    schilder.verbind(api.get());
    const wmf_error_t gespeeld = wmf_play(api.get(), 0, &getekend);
    // libwmf is done with the picture before the API goes.
    api->device_data = nullptr;
    schilder.klaar();
    if (gespeeld != wmf_E_None)
        return std::nullopt;
    return std::move(schilder.beeld());
}

// ---- Enhanced metafiles through libemf2svg ----------------------------------------------------------

// A text record of an enhanced metafile: its text as libemf2svg writes it, the advance of each of
// its characters to the next (logical units), and the height of the font it is drawn in.
struct EmfTekst {
    QString tekst;
    std::vector<qint64> voortgang;
    qint64 hoogte = 0;  // 0: not known
};

// EMR_EXTTEXTOUTA or EMR_EXTTEXTOUTW with its character advances (the record's intercharacter
// spacing); nothing for a record without them.
std::optional<EmfTekst> emfTekstRecord(const char *r, quint32 lengte, bool breed, qint64 hoogte)
{
    // The text part follows the bounds, the graphics mode and the two scales.
    constexpr quint32 tekstDeel = 36;
    if (lengte < tekstDeel + 40)
        return std::nullopt;
    const QByteArray rec = QByteArray::fromRawData(r, qsizetype(lengte));
    const quint32 aantal = le32(rec, tekstDeel + 8), tekstPlek = le32(rec, tekstDeel + 12);
    const quint32 opties = le32(rec, tekstDeel + 16), afstandPlek = le32(rec, tekstDeel + 36);
    constexpr quint32 etoPdy = 0x2000;  // the advances come in pairs: across, then down
    const quint64 perTeken = (opties & etoPdy) ? 8 : 4;
    if (aantal == 0 || afstandPlek == 0 || quint64(tekstPlek) + quint64(aantal) * (breed ? 2 : 1) > lengte ||
        quint64(afstandPlek) + quint64(aantal) * perTeken > lengte)
        return std::nullopt;
    EmfTekst t;
    t.hoogte = hoogte;
    if (breed) {
        t.tekst = QString::fromUtf16(reinterpret_cast<const char16_t *>(r + tekstPlek), qsizetype(aantal));
    } else {
        // libemf2svg writes only ASCII from a record of 8-bit text: any other byte becomes a blank.
        t.tekst.reserve(aantal);
        for (quint32 i = 0; i < aantal; ++i) {
            const uchar c = uchar(r[tekstPlek + i]);
            t.tekst.append(c > 0x7F ? QChar(u' ') : QChar(c));
        }
    }
    // Control characters other than tab and line ends become blanks too.
    for (QChar &c : t.tekst)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\v')
            c = u' ';
    t.voortgang.reserve(aantal);
    for (quint32 i = 0; i < aantal; ++i)
        t.voortgang.push_back(le32s(rec, qsizetype(afstandPlek + i * perTeken)));
    return t;
}

// The text records of an enhanced metafile, in order, with the height of the font selected for each.
std::vector<EmfTekst> emfTeksten(const QByteArray &data)
{
    std::vector<EmfTekst> teksten;
    QHash<quint32, qint64> lettertypen;  // handle: the font's height
    qint64 hoogte = 0;
    std::vector<qint64> opgeslagen;
    qsizetype pos = 0;
    while (pos + 8 <= data.size()) {
        const quint32 soort = le32(data, pos), lengte = le32(data, pos + 4);
        if (lengte < 8 || lengte % 4 != 0 || qint64(lengte) > data.size() - pos)
            break;
        const bool eenWaarde = lengte >= 12;
        switch (soort) {
        case 82:  // EMR_EXTCREATEFONTINDIRECTW: handle, then the LOGFONT, whose height comes first
            if (lengte >= 16)
                lettertypen.insert(le32(data, pos + 8), std::abs(qint64(le32s(data, pos + 12))));
            break;
        case 37:  // EMR_SELECTOBJECT
            if (eenWaarde) {
                const quint32 handvat = le32(data, pos + 8);
                if (const auto l = lettertypen.constFind(handvat); l != lettertypen.cend())
                    hoogte = *l;
                else if (handvat >= 0x8000000Au && handvat <= 0x80000011u && handvat != 0x8000000Fu)
                    hoogte = 0;  // one of the system's own fonts, of a size not in the file
            }
            break;
        case 40:  // EMR_DELETEOBJECT
            if (eenWaarde)
                lettertypen.remove(le32(data, pos + 8));
            break;
        case 33:  // EMR_SAVEDC
            if (opgeslagen.size() < 65536)
                opgeslagen.push_back(hoogte);
            break;
        case 34:  // EMR_RESTOREDC, counting back from the latest saved state
            if (eenWaarde) {
                const qint64 terug = -qint64(le32s(data, pos + 8));
                if (terug >= 1 && terug <= qint64(opgeslagen.size())) {
                    hoogte = opgeslagen[size_t(qint64(opgeslagen.size()) - terug)];
                    opgeslagen.resize(size_t(qint64(opgeslagen.size()) - terug));
                }
            }
            break;
        case 83:  // EMR_EXTTEXTOUTA
        case 84:  // EMR_EXTTEXTOUTW
            if (auto t = emfTekstRecord(data.constData() + pos, lengte, soort == 84, hoogte))
                teksten.push_back(std::move(*t));
            break;
        case 14:  // EMR_EOF
            return teksten;
        default:
            break;
        }
        pos += lengte;
    }
    return teksten;
}

// libemf2svg writes each text record as one SVG text at its reference point and leaves the record's
// character advances out, so the SVG renderer spaces the characters as the font it finds would. A
// program that writes a metafile places every character itself, measured with the font it had (which
// need not be the one here, nor even the one the file names): each character is put where the file
// says, as a text of its own. The SVG's font size over the font's height in the file is the scale
// from logical units to the SVG's; a text whose record or font height is not known stays as it is,
// and so does all text after the first 65536 characters placed (each costs an SVG element).
QByteArray metTekenplaatsen(const QByteArray &svg, const std::vector<EmfTekst> &teksten)
{
    if (teksten.empty())
        return svg;
    qsizetype ruimte = 65536;
    static const QRegularExpression tekstElement(QStringLiteral(R"re(<text\s([^>]*)><!\[CDATA\[(.*?)\]\]></text>)re"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lettergrootte(QStringLiteral(R"re(\sfont-size="([0-9.]+)")re"));
    static const QRegularExpression xWaarde(QStringLiteral(R"re(\sx="(-?[0-9.]+)")re"));
    static const QRegularExpression anker(QStringLiteral(R"re(\stext-anchor="(start|middle|end)")re"));
    const QString in = QString::fromUtf8(svg);
    QString uit;
    uit.reserve(in.size());
    qsizetype gelezen = 0;
    size_t volgende = 0;
    for (auto it = tekstElement.globalMatch(in); it.hasNext();) {
        const QRegularExpressionMatch element = it.next();
        const QString attributen = element.captured(1), inhoud = element.captured(2);
        size_t k = volgende;
        while (k < teksten.size() && teksten[k].tekst != inhoud)
            ++k;
        if (k == teksten.size())
            continue;  // no record of its own: left as it is
        volgende = k + 1;
        const EmfTekst &t = teksten[k];
        const QRegularExpressionMatch grootte = lettergrootte.match(attributen);
        const QRegularExpressionMatch x = xWaarde.match(attributen);
        const QRegularExpressionMatch a = anker.match(attributen);
        if (t.hoogte <= 0 || !grootte.hasMatch() || !x.hasMatch() || !a.hasMatch() ||
            attributen.contains(QLatin1String("writing-mode")) || t.tekst.size() > ruimte)
            continue;
        ruimte -= t.tekst.size();
        const double schaal = grootte.captured(1).toDouble() / double(t.hoogte);
        double lengte = 0;
        for (const qint64 v : t.voortgang)
            lengte += double(v);
        lengte *= schaal;
        double plek = x.captured(1).toDouble();
        if (a.captured(1) == QLatin1String("middle"))
            plek -= lengte / 2;
        else if (a.captured(1) == QLatin1String("end"))
            plek -= lengte;
        // The attributes, anchored at the start, before and after the value of x.
        QString vorm = attributen;
        vorm.replace(a.capturedStart(0), a.capturedLength(0), QStringLiteral(" text-anchor=\"start\""));
        const QRegularExpressionMatch xNu = xWaarde.match(vorm);
        const QString voorX = QStringLiteral("<text ") + vorm.left(xNu.capturedStart(1));
        const QString naX = vorm.mid(xNu.capturedEnd(1)) + QStringLiteral("><![CDATA[");

        uit += QStringView(in).mid(gelezen, element.capturedStart(0) - gelezen);
        gelezen = element.capturedEnd(0);
        for (qsizetype i = 0; i < t.tekst.size(); ++i) {
            const qsizetype eerste = i;
            double stap = double(t.voortgang[size_t(i)]);
            if (t.tekst[i].isHighSurrogate() && i + 1 < t.tekst.size() && t.tekst[i + 1].isLowSurrogate())
                stap += double(t.voortgang[size_t(++i)]);
            const QStringView teken = QStringView(t.tekst).mid(eerste, i - eerste + 1);
            if (!(teken.size() == 1 && teken[0].isSpace())) {
                uit += voorX;
                uit += QString::number(plek, 'f', 4);
                uit += naX;
                uit += teken;
                uit += QStringLiteral("]]></text>\n");
            }
            plek += stap * schaal;
        }
    }
    if (gelezen == 0)
        return svg;
    uit += QStringView(in).mid(gelezen);
    return uit.toUtf8();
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

// The module's plugin object, what the program asks for.
class MetafilePlugin final : public QObject, public MetafileTekenaar {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KW_METAFILEMODULE_IID)
    Q_INTERFACES(kw::MetafileTekenaar)

public:
    QImage tekenWmf(const QByteArray &data) const override { return kw::tekenWmf(data).value_or(QImage()); }
    QImage tekenEmf(const QByteArray &data) const override
    {
        const std::optional<SvgTekening> tekening = emfNaarSvg(data);
        if (!tekening)
            return {};
        return tekenSvg(*tekening).value_or(QImage());
    }
};

} // namespace kw

#include "metafilemodule.moc"
