#pragma once
// Loading a picture by its file's extension: Windows bitmap (.bmp), icon (.ico), Windows metafile
// (.wmf) and enhanced metafile (.emf).
#include <QImage>
#include <QString>
#include <optional>

namespace kw {

// The picture, or nothing when the extension is none of these or the file is not a valid picture of
// its kind. A file that cannot be read at all throws EInOutError ("File not found", ...).
std::optional<QImage> laadPlaatje(const QString &pad);

} // namespace kw
