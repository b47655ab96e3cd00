#pragma once
// Drawing Windows metafiles and enhanced metafiles. The code (libwmf, libemf2svg and Qt SVG) is the
// module metafile.so, a Qt plugin loaded by laadPlaatje the first time a metafile is loaded, so that
// starting the program and loading a bitmap load none of it.
//
// The module is built from this header with the program: its plugin object implements
// MetafileTekenaar, whose interface id carries the program's version, so that a module of another
// version is refused.
#include "programmaversie.h"

#include <QByteArray>
#include <QImage>
#include <QtPlugin>

namespace kw {

inline constexpr char metafileModule[] = "metafile";

class MetafileTekenaar {
public:
    virtual ~MetafileTekenaar() = default;
    // The picture drawn from the file's bytes at its own size (see plaatje.h), or a null image when
    // the bytes are not a valid metafile of that kind or the picture is too large to draw.
    virtual QImage tekenWmf(const QByteArray &data) const = 0;
    virtual QImage tekenEmf(const QByteArray &data) const = 0;
};

} // namespace kw

#define KW_METAFILEMODULE_IID "nl.kwistelen.Kwistelen.MetafileTekenaar/" KW_PROGRAMMAVERSIE
Q_DECLARE_INTERFACE(kw::MetafileTekenaar, KW_METAFILEMODULE_IID)
