#include "bijlaadopslag.h"

#include "bijladen.h"
#include "lesopslag.h"
#include "messagebox.h"

#include <QFile>

namespace kw {

bool bijlaadLes(const QString &pad)
{
    const std::string bestand = QFile::encodeName(pad).toStdString();
    const TGebruiker gebruiker = Vragenbank.Gebruiker;
    // The owner lines first: a file that is not this user's lesson is refused before its bulk is read.
    Eigenaar e = eigenaarVanBestand(bestand, gebruiker);
    if (e == Eigenaar::Toegestaan) {
        const std::string data = leesBestand(bestand);
        e = bijladen(data, gebruiker, Vragenbank);  // checks the owner again on what was read
    }
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    neemLesMap(pad);
    return true;
}

} // namespace kw
