#pragma once
// Windows metafiles drawn by libwmf: libwmf reads the records and keeps the drawing state, a device
// of the program's own draws what it asks for with QPainter in the file's own colours, pens and
// brushes, and text is measured with the font files fontconfig finds for the standard fonts.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace kw::meta {

// The picture at the file's own size: for a placeable metafile its bounding box in its own units
// per inch, else the drawing's extent, at 96 pixels per inch; what draws nothing stays
// transparent. Nothing when the bytes are no metafile libwmf can play or the picture is too large.
std::optional<QImage> tekenWmf(QByteArray data);

} // namespace kw::meta
