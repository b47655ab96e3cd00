#include "afdruk.h"

#include "codec.h"
#include "vragenbank.h"

namespace kw {

namespace {

const QString punt = QStringLiteral(" \u00b7 ");

// The file name of a clip path, whether the lesson was made here or on Windows.
QString clipNaam(const std::string &wave)
{
    const QString pad = naarQt(wave);
    const qsizetype scheiding = std::max(pad.lastIndexOf(u'/'), pad.lastIndexOf(u'\\'));
    return pad.mid(scheiding + 1);
}

} // namespace

QString soortNaam(AfdrukSoort soort)
{
    switch (soort) {
    case AfdrukSoort::Woordenlijst:
        return QStringLiteral("Woordenlijst");
    case AfdrukSoort::Overhoring:
        return QStringLiteral("Overhoring");
    case AfdrukSoort::Antwoorden:
        return QStringLiteral("Antwoorden");
    case AfdrukSoort::Kaartjes:
        return QStringLiteral("Kaartjes");
    case AfdrukSoort::Resultaten:
        return QStringLiteral("Resultaten");
    }
    return {};
}

QString afdrukTekst(const std::string &tekst, const std::string &wave)
{
    if (tekst != geluidMarker)
        return naarQt(tekst);
    const QString clip = clipNaam(wave);
    return clip.isEmpty() ? QStringLiteral("(geluid)") : QStringLiteral("(geluid) ") + clip;
}

Afdruk categorieAfdruk(const TVragenbank &bank, int32_t c, bool andersom, AfdrukSoort soort, const QString &bestand,
                       const QString &datum)
{
    Afdruk a;
    a.soort = soort;
    a.kop = (bestand.isEmpty() ? QStringLiteral("nieuwe les") : bestand) + punt + soortNaam(soort);
    if (andersom)
        a.kop += punt + QStringLiteral("andersom");
    a.datum = datum;
    a.titel = naarQt(bank.naam(c));
    a.koppen = {QStringLiteral("Vraag"), QStringLiteral("Antwoord")};
    a.leeg = QStringLiteral("Deze categorie heeft geen vragen.");
    if (!bank.isCategorie(c))
        return a;
    // The paper follows the direction asked for here, whichever way the last quiz asked.
    const std::vector<Opgave> &vragen = bank.categorie(c)->Vragen;
    a.rijen.reserve(vragen.size());
    for (const Opgave &o : vragen)
        a.rijen.push_back({afdrukTekst(gesteldeVraag(o, andersom), o.Wave),
                           afdrukTekst(verwachtAntwoord(o, andersom), o.Wave)});
    return a;
}

Afdruk resultatenAfdruk(const QString &naam, const QString &categorie, const QString &datum, int64_t goed,
                        int64_t fout, int64_t procent, const std::vector<FoutAfdruk> &fouten)
{
    Afdruk a;
    a.soort = AfdrukSoort::Resultaten;
    a.kop = QStringLiteral("Resultaten");
    a.datum = datum;
    a.titel = naam;
    a.samenvatting = {QStringLiteral("In de categorie: ") + categorie,
                      QStringLiteral("Gemaakt: %1 opgaven").arg(goed + fout),
                      QStringLiteral("Goed: %1").arg(goed),
                      QStringLiteral("Fout: %1").arg(fout),
                      QStringLiteral("Percentage goed: %1").arg(procent)};
    a.koppen = {QStringLiteral("Vraag"), QStringLiteral("Foute antwoord"), QStringLiteral("Goede antwoord")};
    a.leeg = QStringLiteral("Geen fouten.");
    a.rijen.reserve(fouten.size());
    for (const FoutAfdruk &f : fouten)
        a.rijen.push_back({f.vraag, f.gegeven, f.goed});
    return a;
}

} // namespace kw
