#include "emfcontrole.h"

#include "metabytes.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace kw::meta {

namespace {

constexpr quint32 etoGlyphIndex = 0x0010;
constexpr quint32 etoPdy = 0x2000;

// Where a record keeps a bitmap: the places of its header's offset, its header's size, its bits'
// offset and its bits' size, and of the colour usage (DIB_RGB_COLORS or DIB_PAL_COLORS).
struct BitmapPlek {
    quint32 offBmi, cbBmi, offBits, cbBits, gebruik;
};

// What is wrong with a bitmap whose header (BITMAPINFOHEADER or larger, with its colour table) has
// cbBmi bytes at `kop` and whose bits have cbBits bytes; nullptr when nothing is. `pixels` is then
// its number of pixels.
const char *bitmapFout(const char *kop, quint64 cbBmi, quint64 cbBits, quint32 gebruik, qint64 &pixels)
{
    const quint32 kopLengte = le32(kop);
    const qint64 breed = qint32(le32(kop + 4)), hoog = qint32(le32(kop + 8));
    const quint16 diepte = le16(kop + 14);
    const quint32 pakking = le32(kop + 16), kleuren = le32(kop + 32);
    if (kopLengte < 40 || kopLengte > cbBmi)
        return "onbekende bitmapkop";
    if (breed <= 0 || hoog == 0 || breed > grootsteZijde || std::abs(hoog) > grootsteZijde)
        return "bitmapmaat";
    const qint64 aantal = breed * std::abs(hoog);
    enum { rgb = 0, rle8 = 1, rle4 = 2, bitvelden = 3, jpeg = 4, png = 5 };
    switch (pakking) {
    case rgb:
        if (diepte != 1 && diepte != 4 && diepte != 8 && diepte != 16 && diepte != 24 && diepte != 32)
            return "bitmapdiepte";
        break;
    case rle8:
        if (diepte != 8 || hoog < 0)
            return "RLE8-bitmap";
        break;
    case rle4:
        if (diepte != 4 || hoog < 0)
            return "RLE4-bitmap";
        break;
    case bitvelden:
        if ((diepte != 16 && diepte != 32) || (kopLengte == 40 && cbBmi < 52))
            return "bitvelden";
        break;
    case jpeg:
    case png:
        if (diepte != 0)
            return "bitmapdiepte";
        break;
    default:
        return "onbekende bitmappakking";
    }
    const bool gepakt = pakking == rle8 || pakking == rle4 || pakking == jpeg || pakking == png;
    if (aantal > (gepakt ? grootsteGepaktePixels : grootsteBitmapPixels))
        return "bitmap te groot";
    pixels = aantal;
    // A colour table: all colours of a depth up to 8 bits unless it says fewer; at more bits an
    // optional one of at most 256 colours (libwmf takes memory for as many as the header says).
    const quint64 hoogstens = diepte >= 1 && diepte <= 8 ? 1ull << diepte : 256;
    if (kleuren > hoogstens)
        return "te veel kleuren";
    const quint64 tabel = (kleuren ? kleuren : diepte >= 1 && diepte <= 8 ? hoogstens : 0) * (gebruik == 1 ? 2 : 4);
    if (kopLengte + tabel > cbBmi)
        return "kleurentabel buiten de kop";
    if (!gepakt) {
        const quint64 regel = ((quint64(breed) * diepte + 31) / 32) * 4;
        if (cbBits < regel * quint64(std::abs(hoog)))
            return "te weinig bits";
    } else if (cbBits == 0) {
        return "gepakte bitmap zonder bits";
    }
    return nullptr;
}

class Controle {
public:
    Controle(const QByteArray &data, std::string *waarom) : m_data(data), m_waarom(waarom) {}

    bool alles()
    {
        const qsizetype n = m_data.size();
        if (n < 88 || le32(m_data, 0) != 1)
            return nee("geen EMF-kop");
        qsizetype pos = 0;
        while (true) {
            if (pos + 8 > n)
                return nee("geen eindrecord");
            const quint32 soort = le32(m_data, pos), lengte = le32(m_data, pos + 4);
            if (lengte < 8 || lengte % 4 != 0 || qint64(lengte) > n - pos)
                return nee("record buiten het bestand");
            if (!record(soort, m_data.constData() + pos, lengte))
                return false;
            if (soort == 14)  // EMR_EOF
                return true;
            pos += lengte;
        }
    }

private:
    bool nee(const char *reden)
    {
        if (m_waarom)
            *m_waarom = reden;
        return false;
    }

    bool record(quint32 soort, const char *r, quint32 lengte)
    {
        switch (soort) {
        case 1:  // EMR_HEADER: its description, and its pixel format when the header is that long
            if (lengte >= 68 && !beschrijving(r, lengte, le32(r + 60), le32(r + 64)))
                return nee("beschrijving buiten de kop");
            if (lengte >= 100 && !stuk(le32(r + 92), le32(r + 88), lengte))
                return nee("pixelvorm buiten de kop");
            return true;
        case 83:  // EMR_EXTTEXTOUTA
        case 84:  // EMR_EXTTEXTOUTW
            return tekst(r, lengte, soort == 84);
        case 108:  // EMR_SMALLTEXTOUT: the options follow the point and the count
            if (lengte >= 24 && (le32(r + 20) & etoGlyphIndex))
                return nee("tekst in glyph-nummers");
            return true;
        case 76:  // EMR_BITBLT
        case 77:  // EMR_STRETCHBLT
        case 114: // EMR_ALPHABLEND
        case 116: // EMR_TRANSPARENTBLT
            return bitmaps(r, lengte, {{84, 88, 92, 96, 80}});
        case 78:  // EMR_MASKBLT: the source, then the mask
            return bitmaps(r, lengte, {{84, 88, 92, 96, 80}, {112, 116, 120, 124, 108}});
        case 79:  // EMR_PLGBLT
            return bitmaps(r, lengte, {{96, 100, 104, 108, 92}, {124, 128, 132, 136, 120}});
        case 80:  // EMR_SETDIBITSTODEVICE
        case 81:  // EMR_STRETCHDIBITS
            return bitmaps(r, lengte, {{48, 52, 56, 60, 64}});
        case 93:  // EMR_CREATEMONOBRUSH
        case 94:  // EMR_CREATEDIBPATTERNBRUSHPT
            return bitmaps(r, lengte, {{16, 20, 24, 28, 12}});
        case 95:  // EMR_EXTCREATEPEN
            return bitmaps(r, lengte, {{12, 16, 20, 24, 0}});
        default:
            return true;
        }
    }

    // A part of a record at offset `plek` of `grootte` bytes: none, or inside the record and past
    // its type and size.
    static bool stuk(quint64 plek, quint64 grootte, quint32 lengte)
    {
        return grootte == 0 || (plek >= 8 && plek + grootte <= lengte);
    }

    // The header's description of `aantal` UTF-16 characters at `plek`; without a count libemf2svg
    // reads it up to its first null character, which must then lie inside the header.
    static bool beschrijving(const char *r, quint32 lengte, quint64 aantal, quint64 plek)
    {
        if (plek == 0)
            return true;
        if (aantal > 0)
            return stuk(plek, aantal * 2, lengte);
        for (quint64 p = plek; p >= 8 && p + 2 <= lengte; p += 2)
            if (le16(r + p) == 0)
                return true;
        return false;
    }

    // EMR_EXTTEXTOUTA/W: after the bounds, the graphics mode and the two scales (36 bytes) comes the
    // text part: reference point, count, offset of the characters, options, rectangle, offset of the
    // advances.
    bool tekst(const char *r, quint32 lengte, bool breed)
    {
        constexpr quint32 deel = 36;
        if (lengte < deel + 40)
            return nee("tekstrecord te kort");
        const quint64 aantal = le32(r + deel + 8), tekstPlek = le32(r + deel + 12);
        const quint32 opties = le32(r + deel + 16), afstandPlek = le32(r + deel + 36);
        if (opties & etoGlyphIndex)
            return nee("tekst in glyph-nummers");
        if (aantal == 0)
            return true;
        if (tekstPlek < deel + 40 || tekstPlek + aantal * (breed ? 2 : 1) > lengte)
            return nee("tekens buiten het tekstrecord");
        if (afstandPlek != 0 &&
            (afstandPlek < deel + 40 || afstandPlek + aantal * ((opties & etoPdy) ? 8 : 4) > lengte))
            return nee("afstanden buiten het tekstrecord");
        return true;
    }

    bool bitmaps(const char *r, quint32 lengte, std::initializer_list<BitmapPlek> plekken)
    {
        for (const BitmapPlek &p : plekken) {
            // A record too short for the fields has no bitmap there; libemf2svg reads none then.
            if (quint64(std::max({p.offBmi, p.cbBmi, p.offBits, p.cbBits, p.gebruik})) + 4 > lengte)
                return nee("bitmaprecord te kort");
            if (!bitmap(r, lengte, le32(r + p.offBmi), le32(r + p.cbBmi), le32(r + p.offBits), le32(r + p.cbBits),
                        le32(r + p.gebruik)))
                return false;
        }
        return true;
    }

    bool bitmap(const char *r, quint32 lengte, quint64 offBmi, quint64 cbBmi, quint64 offBits, quint64 cbBits,
                quint32 gebruik)
    {
        if (cbBmi == 0 && cbBits == 0)
            return true;  // no bitmap: a pattern or a plain operation
        if (cbBmi < 40 || offBmi < 8 || offBmi + cbBmi > lengte || offBits + cbBits > lengte)
            return nee("bitmap buiten zijn record");
        if (offBits < offBmi + cbBmi)
            return nee("bitmapkop na of in de bits");
        qint64 pixels = 0;
        if (const char *fout = bitmapFout(r + offBmi, cbBmi, cbBits, gebruik, pixels))
            return nee(fout);
        m_pixels += pixels;
        if (m_pixels > grootsteBitmapsSamen)
            return nee("bitmaps samen te groot");
        return true;
    }

    const QByteArray &m_data;
    std::string *m_waarom;
    qint64 m_pixels = 0;
};

} // namespace

bool dibTeLezen(const char *dib, quint64 lengte, std::string *waarom)
{
    const auto nee = [waarom](const char *reden) {
        if (waarom)
            *waarom = reden;
        return false;
    };
    if (lengte < 40)
        return nee("onbekende bitmapkop");
    // The header's own size, the colour table (its entries, or all that the depth allows), and the
    // three masks that follow a header of 40 bytes with bit fields.
    const quint64 kopLengte = le32(dib);
    const quint16 diepte = le16(dib + 14);
    const quint32 pakking = le32(dib + 16), kleuren = le32(dib + 32);
    quint64 cbBmi = kopLengte;
    if (diepte >= 1 && diepte <= 8)
        cbBmi += quint64(kleuren && kleuren <= (1u << diepte) ? kleuren : 1u << diepte) * 4;
    else if (kleuren <= 256)
        cbBmi += quint64(kleuren) * 4;
    if (pakking == 3 && kopLengte == 40)
        cbBmi += 12;
    if (kopLengte < 40 || cbBmi > lengte)
        return nee("bitmapkop buiten de bitmap");
    qint64 pixels = 0;
    if (const char *fout = bitmapFout(dib, cbBmi, lengte - cbBmi, 0, pixels))
        return nee(fout);
    return true;
}

bool emfTeLezen(const QByteArray &data, std::string *waarom)
{
    return Controle(data, waarom).alles();
}

} // namespace kw::meta
