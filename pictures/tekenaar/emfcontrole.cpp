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
            if (lengte >= 56 && !stuk(le32(r + 48), quint64(le32(r + 44)) * 2, lengte))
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
        const char *kop = r + offBmi;
        const quint32 kopLengte = le32(kop);
        const qint64 breed = qint32(le32(kop + 4)), hoog = qint32(le32(kop + 8));
        const quint16 diepte = le16(kop + 14);
        const quint32 pakking = le32(kop + 16), kleuren = le32(kop + 32);
        if (kopLengte < 40 || kopLengte > cbBmi)
            return nee("onbekende bitmapkop");
        if (breed <= 0 || hoog == 0 || breed > grootsteZijde || std::abs(hoog) > grootsteZijde)
            return nee("bitmapmaat");
        const qint64 pixels = breed * std::abs(hoog);
        enum { rgb = 0, rle8 = 1, rle4 = 2, bitvelden = 3, jpeg = 4, png = 5 };
        switch (pakking) {
        case rgb:
            if (diepte != 1 && diepte != 4 && diepte != 8 && diepte != 16 && diepte != 24 && diepte != 32)
                return nee("bitmapdiepte");
            break;
        case rle8:
            if (diepte != 8 || hoog < 0)
                return nee("RLE8-bitmap");
            break;
        case rle4:
            if (diepte != 4 || hoog < 0)
                return nee("RLE4-bitmap");
            break;
        case bitvelden:
            if ((diepte != 16 && diepte != 32) || (kopLengte == 40 && cbBmi < 52))
                return nee("bitvelden");
            break;
        case jpeg:
        case png:
            if (diepte != 0)
                return nee("bitmapdiepte");
            break;
        default:
            return nee("onbekende bitmappakking");
        }
        const bool gepakt = pakking == rle8 || pakking == rle4 || pakking == jpeg || pakking == png;
        if (pixels > (gepakt ? grootsteGepaktePixels : grootsteBitmapPixels))
            return nee("bitmap te groot");
        m_pixels += pixels;
        if (m_pixels > grootsteBitmapsSamen)
            return nee("bitmaps samen te groot");
        if (diepte >= 1 && diepte <= 8) {
            const quint64 hoogstens = 1ull << diepte;
            if (kleuren > hoogstens)
                return nee("te veel kleuren");
            const quint64 tabel = (kleuren ? kleuren : hoogstens) * (gebruik == 1 ? 2 : 4);
            if (kopLengte + tabel > cbBmi)
                return nee("kleurentabel buiten de kop");
        }
        if (!gepakt) {
            const quint64 regel = ((quint64(breed) * diepte + 31) / 32) * 4;
            if (cbBits < regel * quint64(std::abs(hoog)))
                return nee("te weinig bits");
        } else if (cbBits == 0) {
            return nee("gepakte bitmap zonder bits");
        }
        return true;
    }

    const QByteArray &m_data;
    std::string *m_waarom;
    qint64 m_pixels = 0;
};

} // namespace

bool emfTeLezen(const QByteArray &data, std::string *waarom)
{
    return Controle(data, waarom).alles();
}

} // namespace kw::meta
