#include "woordenlijstopslag.h"

#include "bijladen.h"
#include "codec.h"
#include "datum.h"
#include "kvtml.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "woordenlijst.h"

#include <QFile>
#include <QFileInfo>

namespace kw {

TVragenbank leesWoordenlijst(const QString &pad)
{
    const QFileInfo info(pad);
    const QString soort = info.suffix().toLower();
    const std::string bestand = naarAnsi(info.fileName());
    const QString categorie = info.completeBaseName();
    try {
        if (soort == QLatin1String("kvtml"))
            return leesKvtml(QByteArray::fromStdString(leesBestand(QFile::encodeName(pad).toStdString())), categorie,
                             vandaagTekst());
        if (soort == QLatin1String("csv") || soort == QLatin1String("tsv") || soort == QLatin1String("txt")) {
            bool ok = false;
            const std::string cat = naarAnsi(categorie, &ok);
            return leesScheidingsLijst(leesBestand(QFile::encodeName(pad).toStdString()), cat, ok, vandaagTekst());
        }
        throw EWoordenlijst("Kwistelen leest alleen woordenlijsten met de extensie .csv, .tsv, .txt of .kvtml");
    } catch (const EWoordenlijst &e) {
        throw EWoordenlijst(bestand + ": " + e.tekst() + ". Er is niets toegevoegd");
    }
}

void importeerWoordenlijst(const QString &pad, TVragenbank &bank)
{
    TVragenbank lijst = leesWoordenlijst(pad);
    bijladen(lijst, bank);
}

void exporteerCategorie(const QString &pad, const TVragenbank &bank, int32_t c)
{
    const std::string csv = categorieCsv(bank, c);
    veiligSchrijven(pad, [&](const std::function<void(std::string_view)> &uit) { uit(csv); });
}

} // namespace kw
