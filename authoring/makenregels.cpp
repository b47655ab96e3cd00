#include "makenregels.h"

#include <stdexcept>

namespace kw {

std::string clipPad(const std::string &werkMap, const std::string &catNaam, const std::string &nummer)
{
    return werkMap + "/" + catNaam + "N" + nummer + ".wav";
}

std::string mapDeel(const std::string &pad)
{
    const size_t laatste = pad.rfind('/');
    if (laatste == std::string::npos)
        return {};
    // "/x" and "//x": the separator stays, or nothing would be left of the folder's name.
    if (laatste == 0 || pad[laatste - 1] == '/')
        return pad.substr(0, laatste + 1);
    return pad.substr(0, laatste);
}

void ArrayUitbreiden(TVragenbank &bank, int32_t c)
{
    bank.rijenOpMaat(c);
}

int32_t vraagToevoegen(TVragenbank &bank, int32_t c, const std::string &vraag, const std::string &antwoord,
                       const std::string &wave, const std::string &laatst)
{
    if (!bank.isCategorie(c))
        throw std::out_of_range("vraagToevoegen: category " + std::to_string(c) + " is not in the bank");
    const int32_t k = bank.AantVragen[c] + 1;
    bank.AantVragen[c] = k;
    try {
        ArrayUitbreiden(bank, c);
    } catch (...) {
        // Out of memory: the category stays as it was (shrinking the rows allocates nothing).
        bank.AantVragen[c] = k - 1;
        ArrayUitbreiden(bank, c);
        throw;
    }
    bank.Vraag[c][k] = vraag;
    bank.Antwoord[c][k] = antwoord;
    bank.HerkomstCat[c][k] = bank.CatNaam[c];
    bank.Goed[c][k] = 0;
    bank.Fout[c][k] = 0;
    bank.zetLaatst(c, k, laatst);
    bank.Wave[c][k] = wave;
    bank.Gehad[c][k] = false;
    bank.categorieGewijzigd(c);
    return k;
}

} // namespace kw
