// The metafile drawer on any bytes, as the helper program kwistelen-metafile runs it: the byte-level
// WMF mending, the checks of EMF records, libwmf with the program's device, libemf2svg, the EMF text
// placement and Qt SVG. Bytes that start as an enhanced metafile are drawn as one, all others as a
// Windows metafile. Nothing may crash, read or write out of bounds, leak or take longer than the
// fuzzer allows; a picture drawn has a size the drawer allows and reads back unchanged from what the
// helper would write of it.
#include "fuzzhulp.h"
#include "metabytes.h"
#include "tekenen.h"
#include "uitvoer.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstring>

namespace {

// Text is drawn with fonts, which need the application; the offscreen platform needs no display.
QGuiApplication *app = nullptr;

} // namespace

// Fontconfig's patterns are kept by Qt's font engines, and Qt 6.4 loses the ones its fallback fonts
// were matched with (QFontEngineMultiFontConfig); the leak checker's fast stack walk stops in
// fontconfig, which has no frame pointers, so the whole library is left out of the leak check. The
// drawer's own use of fontconfig is one table of font files, made once and kept.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    app = new QGuiApplication(qtArgc, *argv);
    (void)argc;
    // Pictures of up to 1024 x 1024: the sizes beyond are refused by the same rule, and drawing
    // large empty pictures would only slow the fuzzer down.
    kw::meta::beeldGrens() = 4ll << 20;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool emf = bytes.size() >= 44 && kw::meta::le32(bytes, 0) == 1 && kw::meta::le32(bytes, 40) == 0x464D4520u;
    const std::optional<QImage> beeld =
        kw::meta::tekenMetafile(bytes, emf ? kw::meta::Soort::Emf : kw::meta::Soort::Wmf);
    if (!beeld)
        return 0;
    KW_EIS(!beeld->isNull() && kw::meta::redelijkeMaat(beeld->size()));
    KW_EIS(beeld->format() == QImage::Format_ARGB32_Premultiplied);
    QByteArray uit = kw::meta::uitvoerKopVan(beeld->size());
    for (int y = 0; y < beeld->height(); ++y)
        uit.append(reinterpret_cast<const char *>(beeld->constScanLine(y)), qsizetype(beeld->width()) * 4);
    const std::optional<QImage> terug = kw::meta::leesUitvoer(uit);
    KW_EIS(terug && *terug == *beeld);
    return 0;
}
