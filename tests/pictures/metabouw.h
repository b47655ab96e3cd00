#pragma once
// Small enhanced metafiles written record by record, and LibreOffice's metafile with one flag set,
// for the tests of the metafile helper.
#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QString>

#include <cstring>
#include <vector>

namespace metabouw {

inline void w32(QByteArray &b, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
inline void w16(QByteArray &b, int v)
{
    b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}
inline quint32 le32(const QByteArray &b, qsizetype pos)
{
    quint32 v = 0;
    std::memcpy(&v, b.constData() + pos, 4);
    return v;
}
inline void zet32(QByteArray &b, qsizetype pos, quint32 v)
{
    std::memcpy(b.data() + pos, &v, 4);
}

// A record of type `type`: its 32-bit values, then `rest`, padded to whole 32-bit words.
inline QByteArray record(int type, const std::vector<qint64> &waarden, QByteArray rest = {})
{
    while (rest.size() % 4)
        rest.append('\0');
    QByteArray r;
    w32(r, type);
    w32(r, 8 + 4 * qint64(waarden.size()) + rest.size());
    for (qint64 w : waarden)
        w32(r, w);
    return r + rest;
}

// An enhanced metafile of 240 x 120 pixels (a frame of 63.5 x 31.75 mm on a reference device of 4
// pixels per millimetre): the header, the records, the end record.
inline QByteArray emf(const QList<QByteArray> &records)
{
    QByteArray inhoud;
    for (const QByteArray &r : records)
        inhoud += r;
    inhoud += record(14, {0, 16, 20});
    QByteArray kop;
    for (qint64 v : {1, 108, 0, 0, 253, 126, 0, 0, 6350, 3175, 0x464D4520, 0x10000})
        w32(kop, v);
    w32(kop, 108 + inhoud.size());
    w32(kop, records.size() + 2);
    w16(kop, 4);
    w16(kop, 0);
    for (qint64 v : {0, 0, 0, 1280, 1024, 320, 256, 0, 0, 0, 320000, 256000})
        w32(kop, v);
    return kop + inhoud;
}

// A BITMAPINFOHEADER with a colour table of 256 entries, entry 1 red and the others black.
inline QByteArray bitmapKop(int breed, int hoog, int diepte, int pakking, qint64 bitsGrootte, int kleuren = 256)
{
    QByteArray k;
    for (qint64 v : {40, breed, hoog})
        w32(k, v);
    w16(k, 1);
    w16(k, diepte);
    for (qint64 v : {qint64(pakking), bitsGrootte, qint64(0), qint64(0), qint64(0), qint64(0)})
        w32(k, v);
    for (int i = 0; i < kleuren; ++i)
        w32(k, i == 1 ? 0x00FF0000 : 0);
    return k;
}

// EMR_STRETCHDIBITS of a bitmap over the whole frame: the header, then the bits.
inline QByteArray stretchDiBits(int breed, int hoog, const QByteArray &kop, const QByteArray &bits)
{
    const qint64 offBmi = 80, offBits = offBmi + kop.size();
    return record(81, {0, 0, 253, 126, 0, 0, 0, 0, breed, hoog, offBmi, kop.size(), offBits, bits.size(), 0,
                       0x00CC0020, 254, 127},
                  kop + bits);
}

// RLE8 bits: every row one run of colour 1 as wide as the bitmap (in runs of at most 255), then
// the end of the bitmap.
inline QByteArray rle8Rijen(int breed, int rijen)
{
    QByteArray b;
    for (int y = 0; y < rijen; ++y) {
        for (int x = 0; x < breed; x += 255)
            b.append(char(qMin(255, breed - x))).append(char(1));
        b.append('\0').append('\0');
    }
    b.append('\0').append('\x01');
    return b;
}

// An RLE8 bitmap of breed x hoog pixels in an enhanced metafile, with the bits of its first `rijen` rows.
inline QByteArray emfMetRle8(int breed, int hoog, int rijen)
{
    const QByteArray bits = rle8Rijen(breed, rijen);
    return emf({stretchDiBits(breed, hoog, bitmapKop(breed, hoog, 8, 1, bits.size()), bits)});
}

// EMR_CREATEDIBPATTERNBRUSHPT of an 8 x 8 one-bit pattern, its header after its bits when `omgekeerd`.
inline QByteArray patroonKwast(bool omgekeerd)
{
    const QByteArray kop = bitmapKop(8, 8, 1, 0, 32, 2), bits(32, '\x55');
    const qint64 eerst = 32, tweede = 32 + (omgekeerd ? bits.size() : kop.size());
    return record(94, {1, 0, omgekeerd ? tweede : eerst, kop.size(), omgekeerd ? eerst : tweede, bits.size()},
                  omgekeerd ? bits + kop : kop + bits);
}

// EMR_EXTTEXTOUTW of "Kwis" at 30, 80, each character 40 units on, with `opties` and the count given.
inline QByteArray tekst(quint32 opties, qint64 aantal = 4)
{
    QByteArray rest;
    for (char c : QByteArray("Kwis"))
        w16(rest, c);
    for (int i = 0; i < 4; ++i)
        w32(rest, 40);
    return record(84, {0, 0, -1, -1, 1, 0, 0, 30, 80, aantal, 76, opties, 0, 0, -1, -1, 84}, rest);
}

// A red brush (handle 1), and selecting it.
inline QByteArray emfKwast() { return record(39, {1, 0, 0x000000FF, 0}); }
inline QByteArray emfKies() { return record(37, {1}); }

// EMR_POLYGON of a triangle with one corner at (verX, verY), the others inside the frame.
inline QByteArray veelhoek(qint64 verX, qint64 verY)
{
    return record(3, {0, 0, 253, 126, 3, 10, 10, 200, 10, verX, verY});
}

// A file of tests/pictures/plaatjes as it is.
inline QByteArray plaatje(const QString &naam)
{
    QFile f(QStringLiteral(KW_PLAATJES "/") + naam);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// LibreOffice's metafile with the flag ETO_GLYPH_INDEX set on each of its text records: their
// characters are then glyph numbers of the font.
inline QByteArray metGlyphNummers(QByteArray emf)
{
    for (qsizetype pos = 0; pos + 8 <= emf.size();) {
        const quint32 type = le32(emf, pos), lengte = le32(emf, pos + 4);
        if (lengte < 8)
            break;
        if (type == 84 && lengte >= 76)
            zet32(emf, pos + 52, le32(emf, pos + 52) | 0x10);
        pos += lengte;
    }
    return emf;
}

} // namespace metabouw
