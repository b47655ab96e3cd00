#include "plaatje.h"

#include "errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <emf2svg.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kw {

namespace {

// Metafiles are measured in inches or millimetres; on screen an inch is 96 pixels.
constexpr double pixelsPerInch = 96.0;

// Larger metafiles or pictures than this are refused as invalid instead of filling the memory. A
// bitmap or icon is held to the same bound by Qt's own image reader.
constexpr qint64 grootsteMetafile = 256ll << 20;
constexpr qint64 grootsteBeeldBytes = 256ll << 20;
constexpr int grootsteZijde = 32767;

enum class Soort { Onbekend, Bitmap, Icoon, Wmf, Emf };

Soort soortVan(const QString &pad)
{
    const QString ext = QFileInfo(pad).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return Soort::Bitmap;
    if (ext == QLatin1String("ico"))
        return Soort::Icoon;
    if (ext == QLatin1String("wmf"))
        return Soort::Wmf;
    if (ext == QLatin1String("emf"))
        return Soort::Emf;
    return Soort::Onbekend;
}

[[noreturn]] void kanNietOpenen(const QString &pad)
{
    throw EInOutError(QFileInfo::exists(pad) ? "File access denied" : "File not found");
}

void openVoorLezen(QFile &f)
{
    if (QFileInfo(f.fileName()).isDir() || !f.open(QIODevice::ReadOnly))
        kanNietOpenen(f.fileName());
}

std::optional<QImage> leesMetQt(QFile &f, const char *formaat)
{
    // Read from the file itself, with the kind fixed by the extension: a PNG renamed to .bmp is not a
    // valid bitmap.
    QImageReader lezer(&f, formaat);
    lezer.setAutoDetectImageFormat(false);
    QImage beeld = lezer.read();
    if (beeld.isNull())
        return std::nullopt;
    return beeld;
}

// ---- Drawing the SVG text of a metafile ------------------------------------------------------------

struct SvgTekening {
    QByteArray svg;
    QSize maat;    // the picture's own size in pixels
    QRectF kader;  // the part of the drawing that fills the picture; empty: the SVG's own area
};

bool redelijkeMaat(QSize maat)
{
    return maat.width() >= 1 && maat.height() >= 1 && maat.width() <= grootsteZijde &&
           maat.height() <= grootsteZijde &&
           qint64(maat.width()) * maat.height() * 4 <= grootsteBeeldBytes;
}

std::optional<QImage> tekenSvg(const SvgTekening &t)
{
    if (!redelijkeMaat(t.maat))
        return std::nullopt;
    QSvgRenderer tekenaar(t.svg);
    if (!tekenaar.isValid())
        return std::nullopt;
    if (!t.kader.isEmpty())
        tekenaar.setViewBox(t.kader);
    QImage beeld(t.maat, QImage::Format_ARGB32_Premultiplied);
    if (beeld.isNull())
        return std::nullopt;
    beeld.fill(Qt::transparent);
    QPainter schilder(&beeld);
    tekenaar.render(&schilder, QRectF(QPointF(0, 0), QSizeF(t.maat)));
    schilder.end();
    return beeld;
}

quint32 le32(const QByteArray &d, qsizetype pos)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData()) + pos;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

qint32 le32s(const QByteArray &d, qsizetype pos) { return qint32(le32(d, pos)); }

quint16 le16(const QByteArray &d, qsizetype pos)
{
    const auto *p = reinterpret_cast<const uchar *>(d.constData()) + pos;
    return quint16(p[0] | p[1] << 8);
}

qint16 le16s(const QByteArray &d, qsizetype pos) { return qint16(le16(d, pos)); }

// ---- Windows metafiles through libwmf ---------------------------------------------------------------

// libwmf measures text with real font files. It is told where the usual serif, sans-serif and fixed
// fonts are (the URW fonts of Ghostscript, Liberation, DejaVu or FreeFont, whichever are installed),
// so it works also where its own font set is missing. Worked out once, when the first .wmf is loaded.
class WmfLettertypen {
public:
    static const WmfLettertypen &get()
    {
        static const WmfLettertypen lettertypen;
        return lettertypen;
    }
    bool leeg() const { return m_tabel.size() <= 1; }
    wmfMapping *psTabel() const { return const_cast<wmfMapping *>(m_tabel.data()); }

private:
    WmfLettertypen()
    {
        // The font files present, by lower-case file name.
        QHash<QString, QString> bestanden;
        QString eerste;
        QStringList mappen = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
        mappen << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
        mappen.removeDuplicates();
        for (const QString &map : std::as_const(mappen)) {
            QDirIterator it(map, {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.t1"),
                                  QStringLiteral("*.pfb")},
                            QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
            while (it.hasNext()) {
                const QString pad = it.next();
                const QString naam = it.fileName().toLower();
                if (!bestanden.contains(naam))
                    bestanden.insert(naam, pad);
                if (eerste.isEmpty() || pad < eerste)
                    eerste = pad;
            }
        }

        struct Stijl {
            const char *psNaam;
            std::vector<const char *> kandidaten;
        };
        const std::vector<Stijl> stijlen = {
            {"Times-Roman", {"nimbusroman-regular.otf", "nimbusroman-regular.t1", "liberationserif-regular.ttf",
                             "dejavuserif.ttf", "freeserif.ttf"}},
            {"Times-Italic", {"nimbusroman-italic.otf", "nimbusroman-italic.t1", "liberationserif-italic.ttf",
                              "dejavuserif-italic.ttf", "freeserifitalic.ttf"}},
            {"Times-Bold", {"nimbusroman-bold.otf", "nimbusroman-bold.t1", "liberationserif-bold.ttf",
                            "dejavuserif-bold.ttf", "freeserifbold.ttf"}},
            {"Times-BoldItalic",
             {"nimbusroman-bolditalic.otf", "nimbusroman-bolditalic.t1", "liberationserif-bolditalic.ttf",
              "dejavuserif-bolditalic.ttf", "freeserifbolditalic.ttf"}},
            {"Helvetica", {"nimbussans-regular.otf", "nimbussans-regular.t1", "liberationsans-regular.ttf",
                           "dejavusans.ttf", "freesans.ttf"}},
            {"Helvetica-Oblique", {"nimbussans-italic.otf", "nimbussans-italic.t1", "liberationsans-italic.ttf",
                                   "dejavusans-oblique.ttf", "freesansoblique.ttf"}},
            {"Helvetica-Bold", {"nimbussans-bold.otf", "nimbussans-bold.t1", "liberationsans-bold.ttf",
                                "dejavusans-bold.ttf", "freesansbold.ttf"}},
            {"Helvetica-BoldOblique",
             {"nimbussans-bolditalic.otf", "nimbussans-bolditalic.t1", "liberationsans-bolditalic.ttf",
              "dejavusans-boldoblique.ttf", "freesansboldoblique.ttf"}},
            {"Courier", {"nimbusmonops-regular.otf", "nimbusmonops-regular.t1", "liberationmono-regular.ttf",
                         "dejavusansmono.ttf", "freemono.ttf"}},
            {"Courier-Oblique", {"nimbusmonops-italic.otf", "nimbusmonops-italic.t1", "liberationmono-italic.ttf",
                                 "dejavusansmono-oblique.ttf", "freemonooblique.ttf"}},
            {"Courier-Bold", {"nimbusmonops-bold.otf", "nimbusmonops-bold.t1", "liberationmono-bold.ttf",
                              "dejavusansmono-bold.ttf", "freemonobold.ttf"}},
            {"Courier-BoldOblique",
             {"nimbusmonops-bolditalic.otf", "nimbusmonops-bolditalic.t1", "liberationmono-bolditalic.ttf",
              "dejavusansmono-boldoblique.ttf", "freemonoboldoblique.ttf"}},
            {"Symbol", {"standardsymbolsps.otf", "standardsymbolsps.t1"}},
        };
        for (const Stijl &stijl : stijlen) {
            QString gevonden;
            for (const char *kandidaat : stijl.kandidaten) {
                gevonden = bestanden.value(QLatin1String(kandidaat));
                if (!gevonden.isEmpty())
                    break;
            }
            if (gevonden.isEmpty())
                gevonden = m_paden.empty() ? eerste : QString::fromStdString(m_paden.front().second);
            if (!gevonden.isEmpty())
                m_paden.emplace_back(stijl.psNaam, QFile::encodeName(gevonden).toStdString());
        }
        for (auto &[ps, pad] : m_paden)
            m_tabel.push_back({ps.data(), pad.data(), FT_ENCODING_NONE});
        m_tabel.push_back({nullptr, nullptr, FT_ENCODING_NONE});
    }

    std::vector<std::pair<std::string, std::string>> m_paden;
    std::vector<wmfMapping> m_tabel;
};

struct WmfApiSluiter {
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};

std::optional<SvgTekening> wmfNaarSvg(QByteArray data)
{
    SvgTekening t;
    // A placeable metafile gives its size in its header: a bounding box in units of which "inch" make
    // an inch. Without that header libwmf sizes the picture from the drawing itself.
    const bool plaatsbaar = data.size() >= 22 && le32(data, 0) == 0x9AC6CDD7u;
    if (plaatsbaar) {
        const int breed = std::abs(le16s(data, 10) - le16s(data, 6));
        const int hoog = std::abs(le16s(data, 12) - le16s(data, 8));
        const int perInch = le16(data, 14);
        if (breed == 0 || hoog == 0 || perInch == 0)
            return std::nullopt;
        t.maat = QSize(qMax(1, qRound(breed * pixelsPerInch / perInch)),
                       qMax(1, qRound(hoog * pixelsPerInch / perInch)));
    }

    const WmfLettertypen &lettertypen = WmfLettertypen::get();
    if (lettertypen.leeg())
        return std::nullopt;
    static wmfFontMap geenNamen[] = {{nullptr, nullptr, nullptr, nullptr, nullptr}};
    static wmfMapping geenVervangers[] = {{nullptr, nullptr, FT_ENCODING_NONE}};
    wmfAPI_Options opties;
    std::memset(&opties, 0, sizeof opties);
    opties.function = wmf_svg_function;
    opties.font.wmf = geenNamen;
    opties.font.sub = geenVervangers;
    opties.font.ps = lettertypen.psTabel();
    const unsigned long vlaggen = WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR |
                                  WMF_OPT_NO_DEBUG;

    wmfAPI *ruw = nullptr;
    const wmf_error_t gemaakt = wmf_api_create(&ruw, vlaggen, &opties);
    std::unique_ptr<wmfAPI, WmfApiSluiter> api(ruw);
    if (gemaakt != wmf_E_None || !api)
        return std::nullopt;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char *>(data.data()), long(data.size())) != wmf_E_None)
        return std::nullopt;
    // The drawing's own extent is what fills the picture, as libwmf's own converters do it.
    wmfD_Rect kader;
    if (wmf_scan(api.get(), 0, &kader) != wmf_E_None)
        return std::nullopt;
    if (!plaatsbaar) {
        unsigned int breed = 0, hoog = 0;
        if (wmf_display_size(api.get(), &breed, &hoog, pixelsPerInch, pixelsPerInch) != wmf_E_None ||
            breed > unsigned(grootsteZijde) || hoog > unsigned(grootsteZijde))
            return std::nullopt;
        t.maat = QSize(int(breed), int(hoog));
    }
    if (!redelijkeMaat(t.maat))
        return std::nullopt;
    if (!(kader.BR.x > kader.TL.x) || !(kader.BR.y > kader.TL.y)) {
        // Nothing is drawn: an empty picture of its size.
        kader.TL = {0, 0};
        kader.BR = {1, 1};
    }

    wmf_svg_t *svg = WMF_SVG_GetData(api.get());
    svg->out = wmf_stream_create(api.get(), nullptr);
    if (!svg->out)
        return std::nullopt;
    svg->Description = const_cast<char *>("Kwistelen");
    svg->bbox = kader;
    svg->width = unsigned(t.maat.width());
    svg->height = unsigned(t.maat.height());
    // Raster pictures inside the metafile go into the SVG text itself, never into files on disk.
    svg->flags |= WMF_SVG_INLINE_IMAGES;
    const wmf_error_t gespeeld = wmf_play(api.get(), 0, &kader);
    char *tekst = nullptr;
    unsigned long lengte = 0;
    wmf_stream_destroy(api.get(), svg->out, &tekst, &lengte);
    svg->out = nullptr;
    if (gespeeld != wmf_E_None || !tekst || lengte == 0)
        return std::nullopt;
    // The text belongs to libwmf and goes with the API.
    t.svg = QByteArray(tekst, qsizetype(lengte));
    return t;
}

// ---- Enhanced metafiles through libemf2svg ----------------------------------------------------------

std::optional<SvgTekening> emfNaarSvg(QByteArray data)
{
    // The header record: type 1, at least 88 bytes, the signature " EMF".
    constexpr qsizetype kopLengte = 88;
    if (data.size() < kopLengte || le32(data, 0) != 1 || le32(data, 4) < quint32(kopLengte) ||
        le32(data, 4) > quint32(data.size()) || le32(data, 40) != 0x464D4520u)
        return std::nullopt;
    const qint64 grensLinks = le32s(data, 8), grensBoven = le32s(data, 12);
    const qint64 grensRechts = le32s(data, 16), grensOnder = le32s(data, 20);
    const qint64 kaderLinks = le32s(data, 24), kaderBoven = le32s(data, 28);
    const qint64 kaderRechts = le32s(data, 32), kaderOnder = le32s(data, 36);
    const qint64 apparaatBreed = le32s(data, 72), apparaatHoog = le32s(data, 76);
    const qint64 mmBreed = le32s(data, 80), mmHoog = le32s(data, 84);

    SvgTekening t;
    if (kaderRechts > kaderLinks && kaderOnder > kaderBoven) {
        // The frame, in hundredths of a millimetre, is the picture; libemf2svg draws in the reference
        // device's pixels, moved so that the bounds' top-left corner is at 0,0.
        const auto pixels = [](qint64 honderdsteMm) {
            return int(qBound(1.0, std::round(honderdsteMm * pixelsPerInch / 2540.0), grootsteZijde + 1.0));
        };
        t.maat = QSize(pixels(kaderRechts - kaderLinks), pixels(kaderOnder - kaderBoven));
        if (apparaatBreed > 0 && apparaatHoog > 0 && mmBreed > 0 && mmHoog > 0) {
            const double schaalX = double(apparaatBreed) / (mmBreed * 100.0);
            const double schaalY = double(apparaatHoog) / (mmHoog * 100.0);
            t.kader = QRectF(QPointF(kaderLinks * schaalX - grensLinks, kaderBoven * schaalY - grensBoven),
                             QPointF(kaderRechts * schaalX - grensLinks, kaderOnder * schaalY - grensBoven));
        }
    } else if (grensRechts >= grensLinks && grensOnder >= grensBoven) {
        // No frame: the bounds, in pixels, are the picture.
        t.maat = QSize(int(qMin<qint64>(grootsteZijde + 1, grensRechts - grensLinks + 1)),
                       int(qMin<qint64>(grootsteZijde + 1, grensOnder - grensBoven + 1)));
        t.kader = QRectF(0, 0, t.maat.width(), t.maat.height());
    }
    if (!redelijkeMaat(t.maat))
        return std::nullopt;

    generatorOptions opties;
    std::memset(&opties, 0, sizeof opties);
    opties.nameSpace = const_cast<char *>("");
    opties.svgDelimiter = true;
    // EMF+ records come with plain EMF records for older readers; those are the ones drawn.
    opties.emfplus = false;
    char *tekst = nullptr;
    size_t lengte = 0;
    const int gelukt = emf2svg(data.data(), size_t(data.size()), &tekst, &lengte, &opties);
    const std::unique_ptr<char, decltype(&std::free)> vrijgeven(tekst, &std::free);
    if (!gelukt || !tekst || lengte == 0)
        return std::nullopt;
    t.svg = QByteArray(tekst, qsizetype(lengte));
    return t;
}

std::optional<QImage> leesMetafile(QFile &f, Soort soort)
{
    if (f.size() > grootsteMetafile)
        return std::nullopt;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError("I/O error: " + f.errorString().toStdString());
    const std::optional<SvgTekening> tekening = soort == Soort::Wmf ? wmfNaarSvg(data) : emfNaarSvg(data);
    if (!tekening)
        return std::nullopt;
    return tekenSvg(*tekening);
}

} // namespace

std::optional<QImage> laadPlaatje(const QString &pad)
{
    const Soort soort = soortVan(pad);
    if (soort == Soort::Onbekend)
        return std::nullopt;
    QFile f(pad);
    openVoorLezen(f);
    switch (soort) {
    case Soort::Bitmap:
        return leesMetQt(f, "bmp");
    case Soort::Icoon:
        return leesMetQt(f, "ico");
    case Soort::Wmf:
    case Soort::Emf:
        return leesMetafile(f, soort);
    case Soort::Onbekend:
        break;
    }
    return std::nullopt;
}

} // namespace kw
