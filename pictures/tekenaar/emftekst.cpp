#include "emftekst.h"

#include "metabytes.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>

namespace kw::meta {

namespace {

// EMR_EXTTEXTOUTA or EMR_EXTTEXTOUTW with its character advances (the record's intercharacter
// spacing); nothing for a record without them.
std::optional<EmfTekst> emfTekstRecord(const char *r, quint32 lengte, bool breed, qint64 hoogte)
{
    // The text part follows the bounds, the graphics mode and the two scales.
    constexpr quint32 tekstDeel = 36;
    if (lengte < tekstDeel + 40)
        return std::nullopt;
    const QByteArray rec = QByteArray::fromRawData(r, qsizetype(lengte));
    const quint32 aantal = le32(rec, tekstDeel + 8), tekstPlek = le32(rec, tekstDeel + 12);
    const quint32 opties = le32(rec, tekstDeel + 16), afstandPlek = le32(rec, tekstDeel + 36);
    constexpr quint32 etoPdy = 0x2000;  // the advances come in pairs: across, then down
    const quint64 perTeken = (opties & etoPdy) ? 8 : 4;
    if (aantal == 0 || afstandPlek == 0 || quint64(tekstPlek) + quint64(aantal) * (breed ? 2 : 1) > lengte ||
        quint64(afstandPlek) + quint64(aantal) * perTeken > lengte)
        return std::nullopt;
    EmfTekst t;
    t.hoogte = hoogte;
    if (breed) {
        t.tekst = QString::fromUtf16(reinterpret_cast<const char16_t *>(r + tekstPlek), qsizetype(aantal));
    } else {
        // libemf2svg writes only ASCII from a record of 8-bit text: any other byte becomes a blank.
        t.tekst.reserve(aantal);
        for (quint32 i = 0; i < aantal; ++i) {
            const uchar c = uchar(r[tekstPlek + i]);
            t.tekst.append(c > 0x7F ? QChar(u' ') : QChar(c));
        }
    }
    // Control characters other than tab and line ends become blanks too.
    for (QChar &c : t.tekst)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\v')
            c = u' ';
    t.voortgang.reserve(aantal);
    for (quint32 i = 0; i < aantal; ++i)
        t.voortgang.push_back(le32s(rec, qsizetype(afstandPlek + i * perTeken)));
    return t;
}

} // namespace

// The text records of an enhanced metafile, in order, with the height of the font selected for each.
std::vector<EmfTekst> emfTeksten(const QByteArray &data)
{
    std::vector<EmfTekst> teksten;
    QHash<quint32, qint64> lettertypen;  // handle: the font's height
    qint64 hoogte = 0;
    std::vector<qint64> opgeslagen;
    qsizetype pos = 0;
    while (pos + 8 <= data.size()) {
        const quint32 soort = le32(data, pos), lengte = le32(data, pos + 4);
        if (lengte < 8 || lengte % 4 != 0 || qint64(lengte) > data.size() - pos)
            break;
        const bool eenWaarde = lengte >= 12;
        switch (soort) {
        case 82:  // EMR_EXTCREATEFONTINDIRECTW: handle, then the LOGFONT, whose height comes first
            if (lengte >= 16)
                lettertypen.insert(le32(data, pos + 8), std::abs(qint64(le32s(data, pos + 12))));
            break;
        case 37:  // EMR_SELECTOBJECT
            if (eenWaarde) {
                const quint32 handvat = le32(data, pos + 8);
                if (const auto l = lettertypen.constFind(handvat); l != lettertypen.cend())
                    hoogte = *l;
                else if (handvat >= 0x8000000Au && handvat <= 0x80000011u && handvat != 0x8000000Fu)
                    hoogte = 0;  // one of the system's own fonts, of a size not in the file
            }
            break;
        case 40:  // EMR_DELETEOBJECT
            if (eenWaarde)
                lettertypen.remove(le32(data, pos + 8));
            break;
        case 33:  // EMR_SAVEDC
            if (opgeslagen.size() < 65536)
                opgeslagen.push_back(hoogte);
            break;
        case 34:  // EMR_RESTOREDC, counting back from the latest saved state
            if (eenWaarde) {
                const qint64 terug = -qint64(le32s(data, pos + 8));
                if (terug >= 1 && terug <= qint64(opgeslagen.size())) {
                    hoogte = opgeslagen[size_t(qint64(opgeslagen.size()) - terug)];
                    opgeslagen.resize(size_t(qint64(opgeslagen.size()) - terug));
                }
            }
            break;
        case 83:  // EMR_EXTTEXTOUTA
        case 84:  // EMR_EXTTEXTOUTW
            if (auto t = emfTekstRecord(data.constData() + pos, lengte, soort == 84, hoogte))
                teksten.push_back(std::move(*t));
            break;
        case 14:  // EMR_EOF
            return teksten;
        default:
            break;
        }
        pos += lengte;
    }
    return teksten;
}

// libemf2svg writes each text record as one SVG text at its reference point and leaves the record's
// character advances out, so the SVG renderer spaces the characters as the font it finds would. A
// program that writes a metafile places every character itself, measured with the font it had (which
// need not be the one here, nor even the one the file names): each character is put where the file
// says, as a text of its own. The SVG's font size over the font's height in the file is the scale
// from logical units to the SVG's; a text whose record or font height is not known stays as it is,
// and so does all text after the first 65536 characters placed (each costs an SVG element).
QByteArray metTekenplaatsen(const QByteArray &svg, const std::vector<EmfTekst> &teksten)
{
    if (teksten.empty())
        return svg;
    qsizetype ruimte = 65536;
    static const QRegularExpression tekstElement(QStringLiteral(R"re(<text\s([^>]*)><!\[CDATA\[(.*?)\]\]></text>)re"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lettergrootte(QStringLiteral(R"re(\sfont-size="([0-9.]+)")re"));
    static const QRegularExpression xWaarde(QStringLiteral(R"re(\sx="(-?[0-9.]+)")re"));
    static const QRegularExpression anker(QStringLiteral(R"re(\stext-anchor="(start|middle|end)")re"));
    const QString in = QString::fromUtf8(svg);
    QString uit;
    uit.reserve(in.size());
    qsizetype gelezen = 0;
    size_t volgende = 0;
    for (auto it = tekstElement.globalMatch(in); it.hasNext();) {
        const QRegularExpressionMatch element = it.next();
        const QString attributen = element.captured(1), inhoud = element.captured(2);
        size_t k = volgende;
        while (k < teksten.size() && teksten[k].tekst != inhoud)
            ++k;
        if (k == teksten.size())
            continue;  // no record of its own: left as it is
        volgende = k + 1;
        const EmfTekst &t = teksten[k];
        const QRegularExpressionMatch grootte = lettergrootte.match(attributen);
        const QRegularExpressionMatch x = xWaarde.match(attributen);
        const QRegularExpressionMatch a = anker.match(attributen);
        if (t.hoogte <= 0 || !grootte.hasMatch() || !x.hasMatch() || !a.hasMatch() ||
            attributen.contains(QLatin1String("writing-mode")) || t.tekst.size() > ruimte)
            continue;
        ruimte -= t.tekst.size();
        const double schaal = grootte.captured(1).toDouble() / double(t.hoogte);
        double lengte = 0;
        for (const qint64 v : t.voortgang)
            lengte += double(v);
        lengte *= schaal;
        double plek = x.captured(1).toDouble();
        if (a.captured(1) == QLatin1String("middle"))
            plek -= lengte / 2;
        else if (a.captured(1) == QLatin1String("end"))
            plek -= lengte;
        // The attributes, anchored at the start, before and after the value of x.
        QString vorm = attributen;
        vorm.replace(a.capturedStart(0), a.capturedLength(0), QStringLiteral(" text-anchor=\"start\""));
        const QRegularExpressionMatch xNu = xWaarde.match(vorm);
        const QString voorX = QStringLiteral("<text ") + vorm.left(xNu.capturedStart(1));
        const QString naX = vorm.mid(xNu.capturedEnd(1)) + QStringLiteral("><![CDATA[");

        uit += QStringView(in).mid(gelezen, element.capturedStart(0) - gelezen);
        gelezen = element.capturedEnd(0);
        for (qsizetype i = 0; i < t.tekst.size(); ++i) {
            const qsizetype eerste = i;
            double stap = double(t.voortgang[size_t(i)]);
            if (t.tekst[i].isHighSurrogate() && i + 1 < t.tekst.size() && t.tekst[i + 1].isLowSurrogate())
                stap += double(t.voortgang[size_t(++i)]);
            const QStringView teken = QStringView(t.tekst).mid(eerste, i - eerste + 1);
            if (!(teken.size() == 1 && teken[0].isSpace())) {
                uit += voorX;
                uit += QString::number(plek, 'f', 4);
                uit += naX;
                uit += teken;
                uit += QStringLiteral("]]></text>\n");
            }
            plek += stap * schaal;
        }
    }
    if (gelezen == 0)
        return svg;
    uit += QStringView(in).mid(gelezen);
    return uit.toUtf8();
}

} // namespace kw::meta
