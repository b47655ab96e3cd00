#include "wmfherstel.h"

#include "metabytes.h"

#include <initializer_list>
#include <vector>

namespace kw::meta {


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
    quint32 grootste = 5;  // the largest record, in words; those added have five at most
    bool eind = false;
    while (pos + 6 <= data.size()) {
        const quint32 woorden = le32(data, pos);
        const quint16 functie = le16(data, pos + 4);
        if (woorden < 3 || qint64(woorden) * 2 > data.size() - pos)
            break;
        grootste = qMax(grootste, woorden);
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
        if (functie == 0x0000) {
            eind = true;
            break;
        }
    }
    // What follows the end record is left as it is; a record that does not fit the file ends it
    // there (libwmf could only read it in part).
    if (eind)
        uit += data.mid(pos);
    // The header's file size in words, and its largest record the largest one there is: libwmf
    // takes a buffer of that size before it reads a record, so a header that claims gigabytes
    // would cost gigabytes.
    const qsizetype kop = begin - 18;
    const quint32 grootte = quint32((uit.size() - kop) / 2);
    for (int i = 0; i < 4; ++i) {
        uit[kop + 6 + i] = char((grootte >> (8 * i)) & 0xff);
        uit[kop + 12 + i] = char((grootste >> (8 * i)) & 0xff);
    }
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

} // namespace kw::meta
