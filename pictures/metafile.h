#pragma once
// Drawing Windows metafiles and enhanced metafiles. The code (libwmf, libemf2svg and Qt SVG) is the
// module metafile.so, loaded by laadPlaatje the first time a metafile is loaded, so that starting the
// program and loading a bitmap load none of it.
//
// The module is built from this header with the program; its one entry point gives its drawer:
//   extern "C" const MetafileTekenaar *kw_metafiletekenaar(int versie);
// It returns nullptr when `versie` is not the version of this header it was built with.
#include <QByteArray>
#include <QImage>

namespace kw {

inline constexpr int metafileModuleVersie = 1;
inline constexpr char metafileModule[] = "metafile";
inline constexpr char metafileIngang[] = "kw_metafiletekenaar";

class MetafileTekenaar {
public:
    virtual ~MetafileTekenaar() = default;
    // The picture drawn from the file's bytes at its own size (see plaatje.h), or a null image when
    // the bytes are not a valid metafile of that kind or the picture is too large to draw.
    virtual QImage tekenWmf(const QByteArray &data) const = 0;
    virtual QImage tekenEmf(const QByteArray &data) const = 0;
};

using GeefMetafileTekenaar = const MetafileTekenaar *(*)(int versie);

} // namespace kw
