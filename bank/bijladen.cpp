#include "bijladen.h"

#include "errors.h"
#include "intconv.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kw {

namespace {

bool isWit(unsigned char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool eindigtGetal(unsigned char ch)
{
    return ch <= ' ' || ch == 0x7F;
}

// A category of the file, as its header gives it.
// Its name is kept apart (see Koppen), so that a file of very many categories takes little more
// than its names.
struct FileCategorie {
    size_t naam = 0;  // where its name begins in Koppen::namen
    int32_t aantal = 0;
    int32_t doel = 0;  // bank category it goes into; 0 = a new category (its number once added)
    int32_t begin = 0; // the questions of the bank's category before the file's
};
// The categories of a file with their names, one after the other.
struct Koppen {
    std::vector<FileCategorie> cats;
    std::string namen;
    std::string_view naam(const FileCategorie &fc) const
    {
        const size_t k = static_cast<size_t>(&fc - cats.data());
        const size_t eind = k + 1 < cats.size() ? cats[k + 1].naam : namen.size();
        return std::string_view(namen).substr(fc.naam, eind - fc.naam);
    }
};

template <class T>
void ruimteVoor(std::vector<T> &t, size_t nodig)
{
    if (t.capacity() < nodig)
        t.reserve(std::max(nodig, t.capacity() * 2));
}

// Appends a new category holding the records. A failure (out of memory) leaves the bank as it was.
void voegNieuweToe(TVragenbank &b, std::string naam, VraagRecords &r)
{
    if (b.AantCat() == std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel categorieen om bij te laden");
    ruimteVoor(b.Categorieen, b.Categorieen.size() + 1);
    b.Categorieen.push_back(Categorie{std::move(naam), std::move(r)});
}

// Room in the category table for this many new categories, taken at once.
void ruimteVoorNieuwe(TVragenbank &b, int64_t nieuwe)
{
    ruimteVoor(b.Categorieen, b.Categorieen.size() + static_cast<size_t>(std::max<int64_t>(nieuwe, 0)));
}

// Adds the records after the questions of category m, and frees them (so that a merge holds the
// file's records and the bank's questions at once for one category at a time only). A failure (out of
// memory) leaves the category as it was.
void voegAanToe(TVragenbank &b, int32_t m, VraagRecords &r)
{
    const int64_t erbij = static_cast<int64_t>(r.size());
    if (erbij <= 0)
        return;
    const int64_t totaal = static_cast<int64_t>(b.AantVragen(m)) + erbij;
    if (totaal > std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel vragen in categorie " + b.CatNaam(m) + " om bij te laden");
    std::vector<Opgave> &vragen = b.categorie(m)->Vragen;
    if (vragen.empty()) {
        vragen = std::move(r);
        return;
    }
    // Room for the records, and an eighth more: merging again and again into one category moves its
    // questions only now and then, and a large merge takes little room beyond what it brings.
    const size_t nodig = static_cast<size_t>(totaal);
    if (vragen.capacity() < nodig)
        vragen.reserve(std::max(nodig, vragen.capacity() + vragen.capacity() / 8));
    // Room taken: moving the records in cannot fail.
    vragen.insert(vragen.end(), std::make_move_iterator(r.begin()), std::make_move_iterator(r.end()));
    VraagRecords().swap(r);
}

// Matches the categories to add against the bank as it was: the highest number of an equal name
// (exact bytes) wins, and nothing the merge adds is matched.
template <class Lijst, class Naam, class Zet>
void koppel(const TVragenbank &bank, Lijst &lijst, Naam naam, Zet zet)
{
    std::unordered_map<std::string_view, int32_t> bankNummer;
    bankNummer.reserve(bank.Categorieen.size());
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        bankNummer[bank.CatNaam(c)] = c;
    for (auto &item : lijst) {
        const auto it = bankNummer.find(naam(item));
        zet(item, it == bankNummer.end() ? 0 : it->second);
    }
}

// The questions of category c of a bank as the records of a file category, taken out of it, nothing
// had yet.
VraagRecords rijenUit(TVragenbank &b, int32_t c)
{
    VraagRecords r = std::move(b.categorie(c)->Vragen);
    for (Opgave &o : r)
        o.Gehad = false;
    return r;
}

int32_t leesAantal(RegelLezer &lezer)
{
    const int32_t n = leesLeidendGetal(lezer);
    if (n < 0)
        throw ERangeError("Ongeldig lesbestand: het aantal " + std::to_string(n) + " is negatief");
    return n;
}

} // namespace

int32_t leesLeidendGetal(RegelLezer &lezer)
{
    const std::string_view data = lezer.data();
    size_t p = lezer.positie();
    while (p < data.size() && isWit(static_cast<unsigned char>(data[p])))
        ++p;
    if (p >= data.size()) {
        lezer.zetPositie(data.size());
        return 0;
    }
    const size_t begin = p;
    while (p < data.size() && !eindigtGetal(static_cast<unsigned char>(data[p])))
        ++p;
    const std::optional<int32_t> getal = probeerStrToInt(data.substr(begin, p - begin));
    if (!getal)
        throw EInOutError("Invalid numeric input");
    lezer.zetPositie(p);
    lezer.volgende();  // the rest of the line
    return *getal;
}

Eigenaar bijladen(std::string_view data, const TGebruiker &gebruiker, TVragenbank &bank)
{
    std::optional<LeerschemaFout> schemaFout;
    const Eigenaar e = bijladen(data, gebruiker, bank, schemaFout);
    if (schemaFout)
        throw ELeerschemaFout(std::move(*schemaFout));
    return e;
}

Eigenaar bijladen(std::string_view data, const TGebruiker &gebruiker, TVragenbank &bank,
                  std::optional<LeerschemaFout> &schemaFout)
{
    schemaFout.reset();
    RegelLezer lezer(data);
    const Eigenaar e = eigenaarControle(lezer, gebruiker);
    if (e != Eigenaar::Toegestaan)
        return e;

    // A UTF-8 file is checked whole before the bank is touched. Then all headers: every error in them
    // comes before the bank is touched too. They are read twice, first only checked, so that the
    // table takes just the room of the headers the file holds.
    controleerUtf8(lezer);
    const int32_t n = leesAantal(lezer);
    const auto leesKoppen = [n](RegelLezer &l, auto &&kop) {
        for (int32_t k = 1; k <= n; ++k) {
            if (l.opEinde())
                throw ERangeError("Ongeldig lesbestand: het bestand houdt op na " + std::to_string(k - 1) +
                                  " van de " + std::to_string(n) + " categorieen");
            kop(l);
        }
    };
    RegelLezer vooruit = lezer;
    leesKoppen(vooruit, [](RegelLezer &l) {
        l.volgende();
        leesAantal(l);
    });
    Koppen koppen;
    std::vector<FileCategorie> &cats = koppen.cats;
    cats.reserve(static_cast<size_t>(n));
    leesKoppen(lezer, [&](RegelLezer &l) {
        FileCategorie fc;
        fc.naam = koppen.namen.size();
        koppen.namen += l.tekst();
        fc.aantal = leesAantal(l);
        cats.push_back(fc);
    });

    koppel(bank, cats, [&](const FileCategorie &fc) { return koppen.naam(fc); },
           [](FileCategorie &fc, int32_t doel) { fc.doel = doel; });
    ruimteVoorNieuwe(bank, std::count_if(cats.begin(), cats.end(), [](const FileCategorie &fc) { return !fc.doel; }));

    ++bank.Generatie;
    // Its texts come into the bank: a lesson that takes in a UTF-8 file is saved as UTF-8.
    bank.Utf8 = bank.Utf8 || lezer.utf8();
    bank.markeerGewijzigd();
    for (FileCategorie &fc : cats) {
        if (fc.doel == 0) {
            VraagRecords r = leesRecords(lezer, fc.aantal);
            voegNieuweToe(bank, std::string(koppen.naam(fc)), r);
            fc.doel = bank.AantCat();
        } else {
            fc.begin = bank.AantVragen(fc.doel);
            // Read straight in after the category's questions: the file's records are never held
            // beside a copy of them.
            leesRecordsAan(lezer, fc.aantal, bank.categorie(fc.doel)->Vragen,
                           "Te veel vragen in categorie " + bank.CatNaam(fc.doel) + " om bij te laden");
        }
    }
    // The file's reviews go with its questions to where they came; the bank's own schedule (retention,
    // weights) stays.
    schemaFout = leesLeerschemaIn(
        lezer,
        [&cats](int32_t c, int32_t q) { return c >= 1 && size_t(c) <= cats.size() && q >= 1 && q <= cats[size_t(c - 1)].aantal; },
        [&](int32_t c, int32_t q) -> Opgave & {
            const FileCategorie &fc = cats[size_t(c - 1)];
            return bank.Categorieen[size_t(fc.doel - 1)].Vragen[size_t(fc.begin) + size_t(q - 1)];
        },
        nullptr);
    return Eigenaar::Toegestaan;
}

void bijladen(TVragenbank &erbij, TVragenbank &bank)
{
    struct Doel {
        int32_t c;
        int32_t doel;
    };
    std::vector<Doel> doelen;
    doelen.reserve(erbij.Categorieen.size());
    for (int32_t c = 1; c <= erbij.AantCat(); ++c)
        doelen.push_back({c, 0});
    koppel(bank, doelen, [&](const Doel &d) -> std::string_view { return erbij.CatNaam(d.c); },
           [](Doel &d, int32_t doel) { d.doel = doel; });

    // The limits of the counts are checked before the bank is touched.
    int64_t nieuwe = 0;
    std::unordered_map<int32_t, int64_t> totaal;
    for (const Doel &d : doelen) {
        if (d.doel == 0)
            ++nieuwe;
        else if ((totaal.try_emplace(d.doel, bank.AantVragen(d.doel)).first->second += erbij.AantVragen(d.c)) >
                 std::numeric_limits<int32_t>::max())
            throw ERangeError("Te veel vragen in categorie " + bank.CatNaam(d.doel) + " om bij te laden");
    }
    if (bank.AantCat() + nieuwe > std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel categorieen om bij te laden");
    ruimteVoorNieuwe(bank, nieuwe);

    ++bank.Generatie;
    bank.markeerGewijzigd();
    for (const Doel &d : doelen) {
        VraagRecords r = rijenUit(erbij, d.c);
        if (d.doel == 0)
            voegNieuweToe(bank, erbij.CatNaam(d.c), r);
        else
            voegAanToe(bank, d.doel, r);
    }
    erbij = TVragenbank();
}

} // namespace kw
