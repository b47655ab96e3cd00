#pragma once
// Enhanced metafiles: the records checked (emfcontrole.h), turned into SVG text by libemf2svg with
// every character placed where the file puts it (emftekst.h), and drawn by Qt SVG.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace kw::meta {

// The picture at the file's own size: its frame in hundredths of a millimetre (or, without one, its
// bounds in pixels) at 96 pixels per inch; what draws nothing stays transparent. Nothing when the
// bytes are no enhanced metafile, hold a record the drawer refuses, or the picture is too large.
std::optional<QImage> tekenEmf(QByteArray data);

} // namespace kw::meta
