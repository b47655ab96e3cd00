#include "lesgenerator.h"

#include "dateconv.h"

#include <array>
#include <string_view>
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

// Russian letters roughly as often as in Russian words, each two bytes of UTF-8.
constexpr std::u16string_view russischeLetters =
    u"ооооооооеееееееааааааиииииинннннттттттсссссрррррвввввлллллккккмммдддппууяяыыьггзббччйхжшюцщэфъё";

void woord(Toeval &t, std::string &uit, bool russisch)
{
    const int n = t.tussen(3, 14);
    for (int i = 0; i < n; ++i) {
        if (russisch) {
            const char16_t c = russischeLetters[t.volgende() % russischeLetters.size()];
            uit += static_cast<char>(0xC0 | (c >> 6));
            uit += static_cast<char>(0x80 | (c & 0x3F));
        } else if (t.kans(40)) {
            uit += accenten[t.volgende() % accenten.size()];
        } else {
            uit += letters[t.volgende() % letters.size()];
        }
    }
}

// A word, or now and then two words with a blank between them.
void tekst(Toeval &t, std::string &uit, bool russisch)
{
    woord(t, uit, russisch);
    if (t.kans(6)) {
        uit += ' ';
        woord(t, uit, russisch);
    }
}

constexpr std::array<const char *, 20> themas = {
    "Dieren",  "Kleuren",   "Getallen", "Familie", "Het huis", "Eten",   "Drinken",   "Kleding", "Lichaam", "Weer",
    "School",  "Beroepen",  "Vervoer",  "Sport",   "Muziek",   "Natuur", "De stad",   "Tijd",    "Gevoelens", "Reizen"};
constexpr std::array<const char *, 20> russischeThemas = {
    "Животные", "Цвета",   "Числа",     "Семья",  "Дом",    "Еда",    "Напитки", "Одежда", "Тело",    "Погода",
    "Школа",    "Профессии", "Транспорт", "Спорт", "Музыка", "Природа", "Город",  "Время",  "Чувства", "Путешествия"};

void regel(std::string &uit, std::string_view s)
{
    uit += s;
    uit += "\r\n";
}

} // namespace

std::string categorieNaam(int c, bool russisch)
{
    std::string naam = (russisch ? russischeThemas : themas)[static_cast<size_t>(c - 1) % themas.size()];
    if (c > static_cast<int>(themas.size()))
        naam += ' ' + std::to_string((c - 1) / static_cast<int>(themas.size()) + 1);
    return naam;
}

std::string maakLes(const LesOpties &o)
{
    Toeval t(o.zaad);
    const int cats = o.categorieen;
    std::string uit;
    uit.reserve(static_cast<size_t>(o.vragen) * (o.russisch ? 96 : 64) + 1024);
    if (o.russisch)
        uit += "\xEF\xBB\xBF";
    regel(uit, o.naam);
    regel(uit, o.wachtwoord);
    regel(uit, std::to_string(cats));
    std::vector<int64_t> aantal(static_cast<size_t>(cats) + 1, 0);
    for (int c = 1; c <= cats; ++c) {
        aantal[c] = o.vragen / cats + (c <= o.vragen % cats ? 1 : 0);
        regel(uit, categorieNaam(o.eersteCategorie + c - 1, o.russisch));
        regel(uit, std::to_string(aantal[c]));
    }
    const kw::DatumPatroon patroon;  // dd-MM-yyyy
    const int eersteDag = kw::dagnummer(2022, 1, 1);
    std::string s;
    for (int c = 1; c <= cats; ++c) {
        const std::string naam = categorieNaam(o.eersteCategorie + c - 1, o.russisch);
        for (int64_t q = 1; q <= aantal[c]; ++q) {
            const bool geluid = t.kans(10);
            s.clear();
            if (geluid)
                s = "-geluid-";
            else
                tekst(t, s, o.russisch);
            regel(uit, s);
            s.clear();
            tekst(t, s, o.russisch);
            regel(uit, s);
            regel(uit, naam);
            regel(uit, std::to_string(t.kans(3) ? 0 : t.tussen(0, 25)));
            regel(uit, std::to_string(t.kans(3) ? 0 : t.tussen(0, 12)));
            regel(uit, kw::DateToStr(eersteDag + t.tussen(0, 1460), patroon));
            if (geluid)
                regel(uit, (o.russisch ? "/home/leerling/Уроки/Звуки/" : "/home/leerling/Lessen/Geluid/") + naam + "N" +
                               std::to_string(q) + ".wav");
            else
                regel(uit, "");
        }
    }
    if (o.herhalingen > 0) {
        regel(uit, "-kwistelen-leerschema-");
        regel(uit, "1");
        regel(uit, "0.9");
        regel(uit, "");
        regel(uit, std::to_string(o.vragen));
        for (int c = 1; c <= cats; ++c) {
            for (int64_t q = 1; q <= aantal[c]; ++q) {
                s = std::to_string(c) + ' ' + std::to_string(q) + " 0";
                int64_t tijd = 1767225600 + t.tussen(0, 365 * 86400);
                for (int h = 0; h < o.herhalingen; ++h) {
                    tijd += 3600 + static_cast<int64_t>(t.tussen(0, 60 * h + 10)) * 86400 / 4;
                    const int cijfer = t.kans(5) ? t.tussen(1, 4) : 3;
                    s += ' ' + std::to_string(tijd) + ':' + std::to_string(cijfer);
                }
                regel(uit, s);
            }
        }
    }
    return uit;
}

} // namespace kwbench
