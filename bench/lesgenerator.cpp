#include "lesgenerator.h"

#include "dateconv.h"

#include <array>
#include <vector>

namespace kwbench {

namespace {

// splitmix64: small, fast and the same on every machine.
class Toeval {
public:
    explicit Toeval(uint64_t zaad) : m_s(zaad) {}
    uint64_t volgende()
    {
        uint64_t z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in lo..hi.
    int tussen(int lo, int hi) { return lo + static_cast<int>(volgende() % static_cast<uint64_t>(hi - lo + 1)); }
    bool kans(int op) { return volgende() % static_cast<uint64_t>(op) == 0; }

private:
    uint64_t m_s;
};

// Letters roughly as often as in Dutch words; one letter in about forty is accented.
constexpr std::string_view letters = "eeeeeeeeennnnnaaaaaattttrrrrooooiiiiddddssssllllgggvvvhhkkmmuubjzpcwfy";
constexpr std::array<char, 9> accenten = {'\xE9', '\xEB', '\xE8', '\xEF', '\xF6', '\xFC', '\xE7', '\xE0', '\xEA'};

void woord(Toeval &t, std::string &uit)
{
    const int n = t.tussen(3, 14);
    for (int i = 0; i < n; ++i) {
        if (t.kans(40))
            uit += accenten[t.volgende() % accenten.size()];
        else
            uit += letters[t.volgende() % letters.size()];
    }
}

// A word, or now and then two words with a blank between them.
void tekst(Toeval &t, std::string &uit)
{
    woord(t, uit);
    if (t.kans(6)) {
        uit += ' ';
        woord(t, uit);
    }
}

constexpr std::array<const char *, 20> themas = {
    "Dieren",  "Kleuren",   "Getallen", "Familie", "Het huis", "Eten",   "Drinken",   "Kleding", "Lichaam", "Weer",
    "School",  "Beroepen",  "Vervoer",  "Sport",   "Muziek",   "Natuur", "De stad",   "Tijd",    "Gevoelens", "Reizen"};

void regel(std::string &uit, std::string_view s)
{
    uit += s;
    uit += "\r\n";
}

} // namespace

std::string categorieNaam(int c)
{
    std::string naam = themas[static_cast<size_t>(c - 1) % themas.size()];
    if (c > static_cast<int>(themas.size()))
        naam += ' ' + std::to_string((c - 1) / static_cast<int>(themas.size()) + 1);
    return naam;
}

std::string maakLes(const LesOpties &o)
{
    Toeval t(o.zaad);
    const int cats = o.categorieen;
    std::string uit;
    uit.reserve(static_cast<size_t>(o.vragen) * 64 + 1024);
    regel(uit, o.naam);
    regel(uit, o.wachtwoord);
    regel(uit, std::to_string(cats));
    std::vector<int64_t> aantal(static_cast<size_t>(cats) + 1, 0);
    for (int c = 1; c <= cats; ++c) {
        aantal[c] = o.vragen / cats + (c <= o.vragen % cats ? 1 : 0);
        regel(uit, categorieNaam(o.eersteCategorie + c - 1));
        regel(uit, std::to_string(aantal[c]));
    }
    const kw::DatumPatroon patroon;  // dd-MM-yyyy
    const int eersteDag = kw::dagnummer(2022, 1, 1);
    std::string s;
    for (int c = 1; c <= cats; ++c) {
        const std::string naam = categorieNaam(o.eersteCategorie + c - 1);
        for (int64_t q = 1; q <= aantal[c]; ++q) {
            const bool geluid = t.kans(10);
            s.clear();
            if (geluid)
                s = "-geluid-";
            else
                tekst(t, s);
            regel(uit, s);
            s.clear();
            tekst(t, s);
            regel(uit, s);
            regel(uit, naam);
            regel(uit, std::to_string(t.kans(3) ? 0 : t.tussen(0, 25)));
            regel(uit, std::to_string(t.kans(3) ? 0 : t.tussen(0, 12)));
            regel(uit, kw::DateToStr(eersteDag + t.tussen(0, 1460), patroon));
            if (geluid)
                regel(uit, "/home/leerling/Lessen/Geluid/" + naam + "N" + std::to_string(q) + ".wav");
            else
                regel(uit, "");
        }
    }
    return uit;
}

} // namespace kwbench
