/*
 * Draws a metafile's bytes with the WMF or EMF drawer that the kind selects, and returns the
 * picture as premultiplied ARGB32, or nothing.
 */
#include "tekenen.h"

#include "emfpad.h"
#include "wmfapparaat.h"

namespace kw::meta {

std::optional<QImage> tekenMetafile(const QByteArray &data, Soort soort)
{
    std::optional<QImage> beeld = soort == Soort::Wmf ? tekenWmf(data) : tekenEmf(data);
    if (beeld && beeld->format() != QImage::Format_ARGB32_Premultiplied)
        beeld = beeld->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A null image, whether from the drawer or from a failed conversion, counts as no picture.
    if (beeld && beeld->isNull())
        return std::nullopt;
    return beeld;
}

} // namespace kw::meta
