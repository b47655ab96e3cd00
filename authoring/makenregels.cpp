#include "makenregels.h"

#include "ansi.h"

#include <stdexcept>
#include <string_view>

namespace kw {

namespace {

// The most bytes a file name may have (Linux, and the file systems of USB sticks and other systems).
constexpr size_t maxNaamBytes = 255;

// The length in bytes of the character that starts at p (of `rest` bytes); a byte that starts no
// character of UTF-8 counts as one.
size_t tekenLengte(const unsigned char *p, size_t rest)
{
    if (p[0] < 0x80)
        return 1;
    const size_t n = utf8Lengte(p, rest);
    return n == 0 ? 1 : n;
}

// "/" and the control characters: U+0000..U+001F, U+007F..U+009F.
bool kanNietInNaam(const unsigned char *p, size_t lengte)
{
    if (lengte == 1)
        return p[0] < 0x20 || p[0] == '/' || p[0] >= 0x7F;  // 0x80 and above: a byte that is no character
    return lengte == 2 && p[0] == 0xC2 && p[1] < 0xA0;
}

size_t naLaatsteScheiding(const std::string &pad)
{
    const size_t s = pad.rfind('/');
    return s == std::string::npos ? 0 : s + 1;
}

} // namespace

std::string clipNaamDeel(const std::string &catNaam)
{
    const auto *p = reinterpret_cast<const unsigned char *>(catNaam.data());
    const size_t n = catNaam.size();
    std::string deel;
    deel.reserve(n);
    for (size_t i = 0; i < n;) {
        const size_t lengte = tekenLengte(p + i, n - i);
        if (kanNietInNaam(p + i, lengte))
            deel += '_';
        else
            deel.append(catNaam, i, lengte);
        i += lengte;
    }
    if (!deel.empty() && deel.front() == '.')
        deel.front() = '_';
    return deel;
}

std::string clipPad(const std::string &werkMap, const std::string &catNaam, const std::string &nummer)
{
    const std::string staart = "N" + nummer + ".wav";
    std::string deel = clipNaamDeel(catNaam);
    // Cut between characters, never inside one.
    const auto *p = reinterpret_cast<const unsigned char *>(deel.data());
    size_t lengte = 0;
    while (lengte < deel.size()) {
        const size_t teken = tekenLengte(p + lengte, deel.size() - lengte);
        if (staart.size() + lengte + teken > maxNaamBytes)
            break;
        lengte += teken;
    }
    deel.resize(lengte);
    return werkMap + "/" + deel + staart;
}

std::vector<std::string> wavesMetZelfdeNaam(const TVragenbank &bank, const std::string &pad)
{
    const std::string_view naam = std::string_view(pad).substr(naLaatsteScheiding(pad));
    std::vector<std::string> gevonden;
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        for (const Opgave &o : bank.categorie(c)->Vragen) {
            const std::string &w = o.Wave;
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

int32_t vraagToevoegen(TVragenbank &bank, int32_t c, const std::string &vraag, const std::string &antwoord,
                       const std::string &wave, const std::string &laatst)
{
    Categorie *cat = bank.categorie(c);
    if (!cat)
        throw std::out_of_range("vraagToevoegen: category " + std::to_string(c) + " is not in the bank");
    // Out of memory: the category stays as it was.
    Opgave o;
    o.Vraag = vraag;
    o.Antwoord = antwoord;
    o.HerkomstCat = cat->Naam;
    o.Wave = wave;
    cat->Vragen.push_back(std::move(o));
    const int32_t k = bank.AantVragen(c);
    bank.zetLaatst(c, k, laatst);
    bank.categorieGewijzigd(c);
    return k;
}

} // namespace kw
