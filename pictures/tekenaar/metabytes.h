#pragma once
// What the parts of the metafile drawer share: the size rules of a picture and reading the
// little-endian numbers of a metafile's records. Every reader checks that the bytes it reads lie
// inside the data before it calls these.
#include <QByteArray>
#include <QSize>

namespace kw::meta {

// Metafiles are measured in inches or millimetres; on screen an inch is 96 pixels.
inline constexpr double pixelsPerInch = 96.0;

// Larger pictures than this are refused as invalid instead of filling the memory.
inline constexpr qint64 grootsteBeeldBytes = 256ll << 20;
inline constexpr int grootsteZijde = 32767;

// The bound redelijkeMaat holds a picture to: grootsteBeeldBytes, or less where a caller of the
// drawer (the fuzz target) wants only small pictures.
inline qint64 &beeldGrens()
{
    static qint64 grens = grootsteBeeldBytes;
    return grens;
}

inline bool redelijkeMaat(QSize maat)
{
    return maat.width() >= 1 && maat.height() >= 1 && maat.width() <= grootsteZijde &&
           maat.height() <= grootsteZijde && qint64(maat.width()) * maat.height() * 4 <= beeldGrens();
}

inline quint32 le32(const char *d)
{
    const auto *p = reinterpret_cast<const uchar *>(d);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
inline quint16 le16(const char *d)
{
    const auto *p = reinterpret_cast<const uchar *>(d);
    return quint16(p[0] | p[1] << 8);
}
inline quint32 le32(const QByteArray &d, qsizetype pos) { return le32(d.constData() + pos); }
inline qint32 le32s(const QByteArray &d, qsizetype pos) { return qint32(le32(d, pos)); }
inline quint16 le16(const QByteArray &d, qsizetype pos) { return le16(d.constData() + pos); }
inline qint16 le16s(const QByteArray &d, qsizetype pos) { return qint16(le16(d, pos)); }

} // namespace kw::meta
