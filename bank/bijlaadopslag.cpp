#include "bijlaadopslag.h"

#include "bijladen.h"
#include "lesopslag.h"
#include "messagebox.h"

#include <QFile>

namespace kw {

bool bijlaadLes(TVragenbank &bank, const QString &pad)
{
    const std::string bestand = QFile::encodeName(pad).toStdString();
    const TGebruiker gebruiker = bank.Gebruiker;
    // The owner lines first: a file that is not this user's lesson is refused before its bulk is read.
    Eigenaar e = eigenaarVanBestand(bestand, gebruiker);
    std::optional<LeerschemaFout> schemaFout;
    if (e == Eigenaar::Toegestaan) {
        const std::string data = leesBestand(bestand);
        e = bijladen(data, gebruiker, bank, schemaFout);  // checks the owner again on what was read
    }
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    // The questions are in; the schedule that could not be read is said, not dropped unnoticed.
    if (schemaFout)
        MessageBox::bericht(leerschemaMelding(*schemaFout) + " De vragen zijn bijgeladen zonder hun herhalingen.");
    neemLesMap(bank, pad);
    return true;
}

} // namespace kw
