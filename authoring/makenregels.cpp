#include "makenregels.h"

#include <stdexcept>
#include <string_view>

namespace kw {

namespace {

// The most bytes a file name may have (Linux, and the file systems of USB sticks and other systems).
constexpr size_t maxNaamBytes = 255;

// The bytes a Windows-1252 byte takes in UTF-8, the file system's encoding; bytes 80-9F are counted
// as the three of the widest of them (the euro sign and the quotes).
size_t utf8Bytes(unsigned char b) { return b < 0x80 ? 1 : b < 0xA0 ? 3 : 2; }

bool kanNietInNaam(unsigned char b)
{
    return b < 0x20 || b == '/' || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

size_t naLaatsteScheiding(const std::string &pad)
{
    const size_t s = pad.rfind('/');
    return s == std::string::npos ? 0 : s + 1;
}

} // namespace

std::string clipNaamDeel(const std::string &catNaam)
{
    std::string deel = catNaam;
    for (char &ch : deel)
        if (kanNietInNaam(static_cast<unsigned char>(ch)))
            ch = '_';
    if (!deel.empty() && deel.front() == '.')
        deel.front() = '_';
    return deel;
}

std::string clipPad(const std::string &werkMap, const std::string &catNaam, const std::string &nummer)
{
    const std::string staart = "N" + nummer + ".wav";
    std::string deel = clipNaamDeel(catNaam);
    size_t bytes = staart.size();
    size_t lengte = 0;
    while (lengte < deel.size() && bytes + utf8Bytes(static_cast<unsigned char>(deel[lengte])) <= maxNaamBytes)
        bytes += utf8Bytes(static_cast<unsigned char>(deel[lengte++]));
    deel.resize(lengte);
    return werkMap + "/" + deel + staart;
}

std::vector<std::string> wavesMetZelfdeNaam(const TVragenbank &bank, const std::string &pad)
{
    const std::string_view naam = std::string_view(pad).substr(naLaatsteScheiding(pad));
    std::vector<std::string> gevonden;
    for (int32_t c = 1; c <= bank.AantCat; ++c)
        for (int32_t q = 1; q <= bank.aantal(c) && q < int32_t(bank.Wave[c].size()); ++q) {
            const std::string &w = bank.Wave[c][q];
            if (std::string_view(w).substr(naLaatsteScheiding(w)) == naam)
                gevonden.push_back(w);
        }
    return gevonden;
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
