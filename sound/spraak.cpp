// The program's side of spoken clips: the synthesiser module loaded on first use, voices with their
// Dutch names, and clips written safely.
#include "spraak.h"

#include "errors.h"
#include "module.h"
#include "veiligbestand.h"

#include <QCollator>

#include <algorithm>

namespace kw {

namespace {

QString &dataMap()
{
    static QString map;
    return map;
}

SpraakMaker *maker(QString *fout)
{
    SpraakMaker *m = laadModule<SpraakMaker>("spraak");
    if (!m) {
        *fout = QStringLiteral("Inspreken is niet mogelijk: het programmaonderdeel daarvoor (spraak.so) "
                               "ontbreekt of kan niet worden geladen. Installeer het pakket libespeak-ng1.");
        return nullptr;
    }
    m->setDataMap(dataMap());
    return m;
}

} // namespace

QList<Stem> spraakStemmen(QString *fout)
{
    fout->clear();
    SpraakMaker *m = maker(fout);
    if (!m)
        return {};
    QList<Stem> stemmen;
    for (const SpraakStem &s : m->stemmen(fout))
        stemmen.append({s.id, s.taal, nederlandseStemNaam(s.taal, s.naam)});
    QCollator volgorde(QLocale(QLocale::Dutch, QLocale::Netherlands));
    std::stable_sort(stemmen.begin(), stemmen.end(),
                     [&](const Stem &a, const Stem &b) { return volgorde.compare(a.naam, b.naam) < 0; });
    // Two voices of one language (Cantonese, in two spellings) keep the synthesiser's own names.
    for (qsizetype i = 1; i < stemmen.size(); ++i) {
        if (stemmen[i].naam == stemmen[i - 1].naam) {
            stemmen[i - 1].naam += QStringLiteral(" (%1)").arg(stemmen[i - 1].id);
            stemmen[i].naam += QStringLiteral(" (%1)").arg(stemmen[i].id);
        }
    }
    return stemmen;
}

QByteArray spreek(const QString &tekst, const QString &stemId, int woordenPerMinuut, QString *fout)
{
    fout->clear();
    SpraakMaker *m = maker(fout);
    if (!m)
        return {};
    return m->spreek(tekst, stemId, woordenPerMinuut, fout);
}

bool schrijfClip(const QString &pad, const QByteArray &wave, QString *fout)
{
    // A folder that takes no new file still gets its clip, written over the old one in place.
    try {
        veiligSchrijven(pad, std::string_view(wave.constData(), size_t(wave.size())));
    } catch (const EInOutError &e) {
        // A full disk says so, as the error box would; a clip that cannot be made at all keeps the
        // message of a recording that cannot be made.
        *fout = e.tekst() == "Disk full" ? QStringLiteral("Disk full.") : QStringLiteral("Kan file niet openen");
        return false;
    }
    return true;
}

SpraakKeuze &laatsteSpraakKeuze()
{
    static SpraakKeuze keuze;
    return keuze;
}

void setSpraakDataMap(const QString &map) { dataMap() = map; }

} // namespace kw
