#include "bijlaadopslag.h"

#include "bijladen.h"
#include "lesopslag.h"
#include "messagebox.h"

#include <QFile>

namespace kw {

bool bijlaadLes(const QString &pad)
{
    const std::string data = leesBestand(QFile::encodeName(pad).toStdString());
    const TGebruiker gebruiker = Vragenbank.Gebruiker;
    const Eigenaar e = bijladen(data, gebruiker, Vragenbank);
    if (e != Eigenaar::Toegestaan) {
        MessageBox::bericht(std::string(eigenaarMelding(e)));
        return false;
    }
    neemLesMap(pad);
    return true;
}

} // namespace kw
