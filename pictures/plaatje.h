#pragma once
// Loading a picture by its file's extension (compared without regard to case): Windows bitmap (.bmp),
// icon (.ico), Windows metafile (.wmf) and enhanced metafile (.emf).
//
// Bitmaps and icons are read by Qt. A Windows metafile is read by libwmf and drawn with QPainter in
// its own colours, pens and brushes; an enhanced metafile is turned into SVG text by libemf2svg and
// drawn by Qt SVG. Both are drawn at the picture's own size: for a placeable .wmf its bounding box in
// its own units per inch, for an .emf its frame in hundredths of a millimetre, both at 96 pixels per
// inch. The parts of a metafile that draw nothing stay transparent. Metafiles are drawn out of the
// program's process by its helper program kwistelen-metafile (metafileproces.h), started for each
// metafile; bitmaps and icons are read in the process.
#include <QImage>
#include <QString>
#include <optional>

namespace kw {

// The picture, or nothing when the extension is none of these or the file is not a valid picture of
// its kind (also a metafile too large to draw). A file of one of these kinds that cannot be opened or
// read throws EInOutError ("File not found", "File access denied", ...). A metafile when the helper
// program is missing or cannot be started throws Fout, saying so. A metafile that makes the helper
// crash or run over its limits is not a valid picture.
std::optional<QImage> laadPlaatje(const QString &pad);

} // namespace kw
