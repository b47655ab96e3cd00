#include "lesopslag.h"

#include "codec.h"
#include "errors.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "veiligbestand.h"

#include <QFile>
#include <QFileInfo>

namespace kw {

std::string mapVan(const QString &pad)
{
    return vanQt(QFileInfo(pad).absolutePath());
}

void neemLesMap(TVragenbank &bank, const QString &pad)
{
    const QString map = QFileInfo(pad).absolutePath();
    if (isBewaarbaar(map)) {
        bank.WerkMap = vanQt(map);
        return;
    }
    // A control character in the name would end the line of a clip's path in the lesson file.
    MessageBox::bericht(QStringLiteral("De map van deze les heeft een naam met tekens die Kwistelen niet kan "
                                       "bewaren, zodat er geen opnames in kunnen. Kies in \"Kwisteling maken\" "
                                       "met \"Map instellen\" een andere map voor de opnames."));
}

bool laadLes(TVragenbank &bank, const QString &pad)
{
    const std::string bestand = QFile::encodeName(pad).toStdString();
    // The owner lines first: a file that is not this user's lesson is refused before its bulk is read.
    if (const Eigenaar vooraf = eigenaarVanBestand(bestand, bank.Gebruiker); vooraf != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(vooraf)));
        return false;
    }
    const std::string data = leesBestand(bestand);
    // Checked again on what was read, in case the file changed in between.
    RegelLezer lezer(data);
    const Eigenaar e = eigenaarControle(lezer, bank.Gebruiker);
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    if (!vervangLes(bank, lezer))
        return false;
    bank.markeerBewaard();  // the bank is what the file holds
    neemLesMap(bank, pad);
    return true;
}

bool vervangLes(TVragenbank &bank, RegelLezer &lezer)
{
    TVragenbank nieuw;
    std::optional<LeerschemaFout> schemaFout;
    leesLesInhoud(lezer, nieuw, schemaFout);
    if (schemaFout && !MessageBox::keuzeVraag(naarQt(leerschemaMelding(*schemaFout)),
                                              QStringLiteral("Laden zonder leerschema"), QStringLiteral("Annuleren")))
        return false;
    nieuw.Gebruiker = bank.Gebruiker;
    nieuw.HuidigeCat = bank.HuidigeCat;
    nieuw.WerkMap = bank.WerkMap;
    nieuw.Generatie = bank.Generatie + 1;
    bank = std::move(nieuw);
    return true;
}

void Bewaren(TVragenbank &bank, const QString &pad)
{
    veiligSchrijven(pad, [&bank](const std::function<void(std::string_view)> &uit) { schrijfLes(bank, uit); });
    bank.markeerBewaard();
}

} // namespace kw
