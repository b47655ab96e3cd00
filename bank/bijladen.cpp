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
    int32_t doel = 0;  // bank category it goes into; 0 = a new category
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

// Appends a new category holding the records. A failure (out of memory) takes back what was added,
// so that the bank stays as it was.
void voegNieuweToe(TVragenbank &b, std::string naam, VraagRecords &r)
{
    if (b.AantCat == std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel categorieen om bij te laden");
    const int32_t aantal = static_cast<int32_t>(r.vraag.size());
    const size_t oud = static_cast<size_t>(b.AantCat) + 1;
    ruimteVoor(b.CatNaam, oud + 1);
    ruimteVoor(b.AantVragen, oud + 1);
    try {
        voegRijenToe(b, std::move(r));
    } catch (...) {
        for (auto *t : {&b.Vraag, &b.Antwoord, &b.HerkomstCat, &b.Laatst, &b.Wave})
            t->resize(oud);
        b.Goed.resize(oud);
        b.Fout.resize(oud);
        b.Gehad.resize(oud);
        throw;
    }
    b.CatNaam.push_back(std::move(naam));
    b.AantVragen.push_back(aantal);
    b.AantCat += 1;
}

// Room in the category tables for this many new categories, taken at once.
void ruimteVoorNieuwe(TVragenbank &b, int64_t nieuwe)
{
    const size_t nodig = static_cast<size_t>(b.AantCat) + 1 + static_cast<size_t>(std::max<int64_t>(nieuwe, 0));
    ruimteVoor(b.CatNaam, nodig);
    ruimteVoor(b.AantVragen, nodig);
}

// Puts the questions of `nieuw` after the first `oud` entries of `rij`, and frees `nieuw` (so that a
// merge holds the file's records and the bank's row at once for one row at a time only). What a row
// grows by grows geometrically: merging again and again into one category moves its texts only now
// and then.
template <class Rij, class T>
void plakAan(const Rij &rij, size_t oud, std::vector<T> &nieuw)
{
    rij.resize(oud);
    rij.voegAan(std::move(nieuw));
}

// Adds the records after the questions of category m. A failure (out of memory) takes back what was
// added, so that the category stays as it was.
void voegAanToe(TVragenbank &b, int32_t m, VraagRecords &r)
{
    const int64_t erbij = static_cast<int64_t>(r.vraag.size());
    if (erbij <= 0)
        return;
    const int64_t totaal = static_cast<int64_t>(b.AantVragen[m]) + erbij;
    if (totaal > std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel vragen in categorie " + b.CatNaam[m] + " om bij te laden");
    // A category without questions may have no rows at all: entry 0 first.
    const size_t oud = static_cast<size_t>(b.AantVragen[m]) + 1;
    const auto vraag = b.Vraag[m], antwoord = b.Antwoord[m], herkomst = b.HerkomstCat[m], laatst = b.Laatst[m],
               wave = b.Wave[m];
    const auto goed = b.Goed[m], fout = b.Fout[m];
    const auto gehad = b.Gehad[m];
    const size_t voor[] = {vraag.size(), antwoord.size(), herkomst.size(), laatst.size(),
                           wave.size(),  goed.size(),     fout.size(),     gehad.size()};
    try {
        plakAan(vraag, oud, r.vraag);
        plakAan(antwoord, oud, r.antwoord);
        plakAan(herkomst, oud, r.herkomst);
        plakAan(laatst, oud, r.laatst);
        plakAan(wave, oud, r.wave);
        plakAan(goed, oud, r.goed);
        plakAan(fout, oud, r.fout);
        plakAan(gehad, oud, r.gehad);
    } catch (...) {
        // Shrinking takes no memory.
        const auto terug = [](const auto &rij, size_t n) {
            if (rij.size() > n)
                rij.resize(n);
        };
        terug(vraag, voor[0]), terug(antwoord, voor[1]), terug(herkomst, voor[2]), terug(laatst, voor[3]);
        terug(wave, voor[4]), terug(goed, voor[5]), terug(fout, voor[6]), terug(gehad, voor[7]);
        throw;
    }
    b.AantVragen[m] = static_cast<int32_t>(totaal);
}

// Matches the categories to add against the bank as it was: the highest number of an equal name
// (exact bytes) wins, and nothing the merge adds is matched.
template <class Lijst, class Naam, class Zet>
void koppel(const TVragenbank &bank, Lijst &lijst, Naam naam, Zet zet)
{
    std::unordered_map<std::string_view, int32_t> bankNummer;
    bankNummer.reserve(static_cast<size_t>(bank.AantCat));
    for (int32_t c = 1; c <= bank.AantCat; ++c)
        bankNummer[bank.CatNaam[c]] = c;
    for (auto &item : lijst) {
        const auto it = bankNummer.find(naam(item));
        zet(item, it == bankNummer.end() ? 0 : it->second);
    }
}

// The rows of category c of a bank as the records of a file category: one entry per question, nothing
// had yet; empty rows for a category without questions.
VraagRecords rijenUit(TVragenbank &b, int32_t c)
{
    VraagRecords r{b.Vraag.neem(c), b.Antwoord.neem(c), b.HerkomstCat.neem(c), b.Laatst.neem(c),
                   b.Wave.neem(c),  b.Goed.neem(c),     b.Fout.neem(c),        {}};
    b.Gehad.neem(c);
    if (b.AantVragen[c] == 0)
        return VraagRecords();
    const size_t n = static_cast<size_t>(b.AantVragen[c]);
    for (auto *t : {&r.vraag, &r.antwoord, &r.herkomst, &r.laatst, &r.wave})
        t->resize(n);
    r.goed.resize(n);
    r.fout.resize(n);
    r.gehad.assign(n, uint8_t(0));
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
        VraagRecords r = leesRecords(lezer, fc.aantal);
        if (fc.doel == 0)
            voegNieuweToe(bank, std::string(koppen.naam(fc)), r);
        else
            voegAanToe(bank, fc.doel, r);
    }
    return Eigenaar::Toegestaan;
}

void bijladen(TVragenbank &erbij, TVragenbank &bank)
{
    struct Doel {
        int32_t c;
        int32_t doel;
    };
    std::vector<Doel> doelen;
    doelen.reserve(static_cast<size_t>(std::max(erbij.AantCat, 0)));
    for (int32_t c = 1; c <= erbij.AantCat; ++c)
        doelen.push_back({c, 0});
    koppel(bank, doelen, [&](const Doel &d) -> std::string_view { return erbij.CatNaam[d.c]; },
           [](Doel &d, int32_t doel) { d.doel = doel; });

    // The limits of the counts are checked before the bank is touched.
    int64_t nieuwe = 0;
    std::unordered_map<int32_t, int64_t> totaal;
    for (const Doel &d : doelen) {
        if (d.doel == 0)
            ++nieuwe;
        else if ((totaal.try_emplace(d.doel, bank.AantVragen[d.doel]).first->second += erbij.AantVragen[d.c]) >
                 std::numeric_limits<int32_t>::max())
            throw ERangeError("Te veel vragen in categorie " + bank.CatNaam[d.doel] + " om bij te laden");
    }
    if (bank.AantCat + nieuwe > std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel categorieen om bij te laden");
    ruimteVoorNieuwe(bank, nieuwe);

    ++bank.Generatie;
    bank.markeerGewijzigd();
    for (const Doel &d : doelen) {
        VraagRecords r = rijenUit(erbij, d.c);
        if (d.doel == 0)
            voegNieuweToe(bank, erbij.CatNaam[d.c], r);
        else
            voegAanToe(bank, d.doel, r);
    }
    erbij = TVragenbank();
}

} // namespace kw
