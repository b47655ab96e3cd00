#pragma once
// Byte-level mending of a Windows metafile before libwmf reads it, and the placeable header's
// bounding box in the coordinates libwmf draws in. Plain functions on the file's bytes.
#include <QByteArray>
#include <QRectF>

#include <optional>

namespace kw::meta {

// The file with the drawing state in effect set again after every SAVEDC record (libwmf starts
// a saved state from the defaults instead). `begin` is where the records start, after the
// standard header. A record that does not fit in the file ends the records there. The header's file
// size and largest record are set to what the records are, whatever the header said.
QByteArray zetStaatNaOpslaan(const QByteArray &data, qsizetype begin);

// Where a placeable metafile's bounding box (links, boven, rechts, onder in its own units, perInch
// to the inch) lies in libwmf's device coordinates, from the mapping set up before the first record
// that draws; nothing when that mapping is degenerate.
std::optional<QRectF> kaderInApparaat(const QByteArray &data, qint16 links, qint16 boven, qint16 rechts,
                                      qint16 onder, int perInch);

} // namespace kw::meta
