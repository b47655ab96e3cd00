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

void neemLesMap(const QString &pad)
{
    const QString map = QFileInfo(pad).absolutePath();
    if (isBewaarbaar(map)) {
        Vragenbank.WerkMap = vanQt(map);
        return;
    }
    // A control character in the name would end the line of a clip's path in the lesson file.
    MessageBox::bericht(QStringLiteral("De map van deze les heeft een naam met tekens die Kwistelen niet kan "
                                       "bewaren, zodat er geen opnames in kunnen. Kies in \"Kwisteling maken\" "
                                       "met \"Map instellen\" een andere map voor de opnames."));
}

bool laadLes(const QString &pad)
{
    const std::string bestand = QFile::encodeName(pad).toStdString();
    // The owner lines first: a file that is not this user's lesson is refused before its bulk is read.
    if (const Eigenaar vooraf = eigenaarVanBestand(bestand, Vragenbank.Gebruiker); vooraf != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(vooraf)));
        return false;
    }
    const std::string data = leesBestand(bestand);
    // Checked again on what was read, in case the file changed in between.
    RegelLezer lezer(data);
    const Eigenaar e = eigenaarControle(lezer, Vragenbank.Gebruiker);
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    vervangLes(lezer);
    Vragenbank.markeerBewaard();  // the bank is what the file holds
    neemLesMap(pad);
    return true;
}

void vervangLes(RegelLezer &lezer)
{
    TVragenbank nieuw;
    leesLesInhoud(lezer, nieuw);
    nieuw.Gebruiker = Vragenbank.Gebruiker;
    nieuw.HuidigeCat = Vragenbank.HuidigeCat;
    nieuw.WerkMap = Vragenbank.WerkMap;
    nieuw.Generatie = Vragenbank.Generatie + 1;
    Vragenbank = std::move(nieuw);
}

void Bewaren(const QString &pad)
{
    veiligSchrijven(pad, [](const std::function<void(std::string_view)> &uit) { schrijfLes(Vragenbank, uit); });
    Vragenbank.markeerBewaard();
}

} // namespace kw
