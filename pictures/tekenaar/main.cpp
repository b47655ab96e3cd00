// kwistelen-metafile: the program's metafile drawer, a helper program of its own. The program starts
// it for every metafile it loads, under limits of time and memory (pictures/metafileproces.cpp), so
// that a file that makes libwmf or libemf2svg crash, hang or fill the memory costs a refused picture
// and nothing else. What it reads and writes: uitvoer.h.
#include "programmaversie.h"
#include "tekenen.h"
#include "uitvoer.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <unistd.h>

// The helper ends as soon as its answer is written: tearing down Qt and fontconfig would only cost
// time (and a leak checker in a sanitizer build would judge libraries that are not the program's).
[[noreturn]] static void klaar(int code)
{
    ::_exit(code);
}

// The version the helper belongs to: the program's (a test builds one of another version).
#ifndef KW_TEKENAAR_VERSIE
#define KW_TEKENAAR_VERSIE KW_PROGRAMMAVERSIE
#endif

namespace {

bool schrijfAlles(const char *p, qsizetype n)
{
    while (n > 0) {
        const ssize_t geschreven = ::write(STDOUT_FILENO, p, size_t(n));
        if (geschreven < 0 && errno == EINTR)
            continue;
        if (geschreven <= 0)
            return false;
        p += geschreven;
        n -= geschreven;
    }
    return true;
}

QByteArray leesInvoer()
{
    QByteArray data;
    char stuk[65536];
    while (true) {
        const ssize_t gelezen = ::read(STDIN_FILENO, stuk, sizeof stuk);
        if (gelezen < 0 && errno == EINTR)
            continue;
        if (gelezen <= 0)
            break;
        data.append(stuk, qsizetype(gelezen));
    }
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], KW_TEKENAAR_VERSIE) != 0)
        return kw::meta::andereVersie;
    kw::meta::Soort soort;
    if (std::strcmp(argv[2], "wmf") == 0)
        soort = kw::meta::Soort::Wmf;
    else if (std::strcmp(argv[2], "emf") == 0)
        soort = kw::meta::Soort::Emf;
    else
        return kw::meta::geenPlaatje;

    const QByteArray data = leesInvoer();
    // Text is drawn with the desktop's fonts, found through fontconfig; no window is ever shown, so
    // none of the desktop's theme, style or input method plugins is loaded either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *naam : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_IM_MODULE", "QT_QPA_GENERIC_PLUGINS"})
        qunsetenv(naam);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const std::optional<QImage> beeld = kw::meta::tekenMetafile(data, soort);
    if (!beeld)
        klaar(kw::meta::geenPlaatje);
    const QByteArray kop = kw::meta::uitvoerKopVan(beeld->size());
    if (!schrijfAlles(kop.constData(), kop.size()))
        klaar(kw::meta::geenPlaatje);
    const qsizetype regel = qsizetype(beeld->width()) * 4;
    for (int y = 0; y < beeld->height(); ++y)
        if (!schrijfAlles(reinterpret_cast<const char *>(beeld->constScanLine(y)), regel))
            klaar(kw::meta::geenPlaatje);
    klaar(0);
}
