#pragma once
// What the helper program kwistelen-metafile writes on its standard output, and how the program
// reads it back. The program starts the helper as
//
//     kwistelen-metafile VERSIE wmf|emf
//
// with the metafile's bytes on its standard input. VERSIE is the program's version: a helper of
// another version writes nothing and ends with exit code `andereVersie`. A picture is a header of
// 16 bytes, the signature "KWMF", the protocol number, the width and the height (32-bit numbers in
// the machine's order), then the pixels, row by row, as QImage::Format_ARGB32_Premultiplied without
// any padding; the helper then ends with exit code 0. A file that is no picture ends it with
// `geenPlaatje` and nothing written.
#include "metabytes.h"

#include <QByteArray>
#include <QImage>

#include <cstring>
#include <optional>

namespace kw::meta {

inline constexpr char uitvoerHandtekening[4] = {'K', 'W', 'M', 'F'};
inline constexpr quint32 uitvoerProtocol = 1;
inline constexpr qsizetype uitvoerKop = 16;
// The most a helper may write: the header and the pixels of the largest picture.
inline constexpr qint64 grootsteUitvoer = uitvoerKop + grootsteBeeldBytes;

inline constexpr int geenPlaatje = 1;
inline constexpr int andereVersie = 3;

inline QByteArray uitvoerKopVan(QSize maat)
{
    QByteArray kop(uitvoerKop, '\0');
    const quint32 velden[3] = {uitvoerProtocol, quint32(maat.width()), quint32(maat.height())};
    std::memcpy(kop.data(), uitvoerHandtekening, 4);
    std::memcpy(kop.data() + 4, velden, sizeof velden);
    return kop;
}

// The picture in what a helper wrote: nothing unless it is a header of this protocol with a
// picture size the drawer allows, followed by exactly that many pixels.
inline std::optional<QImage> leesUitvoer(const QByteArray &uit)
{
    if (uit.size() < uitvoerKop || std::memcmp(uit.constData(), uitvoerHandtekening, 4) != 0)
        return std::nullopt;
    quint32 velden[3];
    std::memcpy(velden, uit.constData() + 4, sizeof velden);
    if (velden[0] != uitvoerProtocol || velden[1] > quint32(grootsteZijde) || velden[2] > quint32(grootsteZijde))
        return std::nullopt;
    const QSize maat{int(velden[1]), int(velden[2])};
    if (!redelijkeMaat(maat) || uit.size() - uitvoerKop != qint64(maat.width()) * maat.height() * 4)
        return std::nullopt;
    QImage beeld(maat, QImage::Format_ARGB32_Premultiplied);
    if (beeld.isNull())
        return std::nullopt;
    const qsizetype regel = qsizetype(maat.width()) * 4;
    for (int y = 0; y < maat.height(); ++y)
        std::memcpy(beeld.scanLine(y), uit.constData() + uitvoerKop + y * regel, size_t(regel));
    return beeld;
}

} // namespace kw::meta
