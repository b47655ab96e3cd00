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
    if (e == Eigenaar::Toegestaan) {
        const std::string data = leesBestand(bestand);
        e = bijladen(data, gebruiker, bank);  // checks the owner again on what was read
    }
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    neemLesMap(bank, pad);
    return true;
}

} // namespace kw
