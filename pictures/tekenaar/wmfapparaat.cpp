#include "wmfapparaat.h"

#include "ansi.h"
#include "emfcontrole.h"
#include "metabytes.h"
#include "wmfherstel.h"

#include <QPainter>
#include <QPainterPath>

#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/defs.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kw::meta {

namespace {

// Text in a metafile is in the Windows-1252 code page.
QString ansiNaarQt(const char *bytes)
{
    QString uit;
    for (; *bytes; ++bytes)
        uit.append(QChar(char16_t(ansiNaarUnicode(uchar(*bytes)))));
    return uit;
}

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
        fr->bmp_read = [](wmfAPI *a, wmfBMP_Read_t *b) {
            // libwmf unpacks a bitmap into memory of the size its header claims: a bitmap
            // the checks refuse is left out of the picture.
            if (b->buffer && b->length > 0 && dibTeLezen(reinterpret_cast<const char *>(b->buffer), quint64(b->length)))
                wmf_ipa_bmp_read(a, b);
            else
                b->bmp = wmfBMP{};
        };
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
            // A pattern larger than a bitmap may be (its size comes from the record) is left out.
            if (wmfBMP *bmp = WMF_BRUSH_BITMAP(kwast);
                bmp && bmp->data && qint64(bmp->width) * bmp->height <= grootsteBitmapPixels) {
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
            b->crop.y + b->crop.h > b->bmp.height || qint64(b->crop.w) * b->crop.h > grootsteBitmapPixels)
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
        m_schilder.drawText(QPointF(0, 0), ansiNaarQt(t->str));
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
} // namespace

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
} // namespace kw::meta
