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
struct FileCategorie {
    std::string naam;
    int32_t aantal = 0;
    int32_t doel = 0;  // bank category it goes into; 0 = a new category
};

// The question records of one file category, read in full before any of them reaches the bank.
// Every row starts with the empty entry 0.
struct Rijen {
    TekstRij vraag, antwoord, herkomst, laatst, wave;
    std::vector<int32_t> goed, fout;
    std::vector<uint8_t> gehad;
};

Rijen leesRecords(RegelLezer &lezer, int32_t aantal)
{
    // The rows grow with the records actually read, never from the count alone.
    Rijen r;
    for (auto *t : {&r.vraag, &r.antwoord, &r.herkomst, &r.laatst, &r.wave})
        t->emplace_back();
    r.goed.push_back(0);
    r.fout.push_back(0);
    for (int32_t q = 1; q <= aantal; ++q) {
        lezer.tekstIn(r.vraag);
        lezer.tekstIn(r.antwoord);
        lezer.tekstIn(r.herkomst);
        r.goed.push_back(lezer.getal());
        r.fout.push_back(lezer.getal());
        lezer.tekstIn(r.laatst);
        lezer.tekstIn(r.wave);
    }
    r.gehad.assign(static_cast<size_t>(aantal) + 1, uint8_t(0));
    return r;
}

template <class T>
void ruimteVoor(std::vector<T> &t, size_t nodig)
{
    if (t.capacity() < nodig)
        t.reserve(std::max(nodig, t.capacity() * 2));
}

// Appends a new category holding the records. All memory is taken before the first table changes,
// so a failure leaves the bank as it was.
void voegNieuweToe(TVragenbank &b, std::string &naam, Rijen &r)
{
    if (b.AantCat == std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel categorieen om bij te laden");
    const size_t nodig = static_cast<size_t>(b.AantCat) + 2;
    ruimteVoor(b.CatNaam, nodig);
    ruimteVoor(b.AantVragen, nodig);
    for (auto *t : {&b.Vraag, &b.Antwoord, &b.HerkomstCat, &b.Laatst, &b.Wave})
        ruimteVoor(*t, nodig);
    ruimteVoor(b.Goed, nodig);
    ruimteVoor(b.Fout, nodig);
    ruimteVoor(b.Gehad, nodig);

    const int32_t aantal = static_cast<int32_t>(r.vraag.size() - 1);
    b.CatNaam.push_back(std::move(naam));
    b.AantVragen.push_back(aantal);
    b.Vraag.push_back(std::move(r.vraag));
    b.Antwoord.push_back(std::move(r.antwoord));
    b.HerkomstCat.push_back(std::move(r.herkomst));
    b.Goed.push_back(std::move(r.goed));
    b.Fout.push_back(std::move(r.fout));
    b.Laatst.push_back(std::move(r.laatst));
    b.Wave.push_back(std::move(r.wave));
    b.Gehad.push_back(std::move(r.gehad));
    b.AantCat += 1;
}

template <class Rij>
void plakAan(Rij &rij, Rij &nieuw)
{
    rij.insert(rij.end(), std::make_move_iterator(nieuw.begin() + 1), std::make_move_iterator(nieuw.end()));
}

// Adds the records after the questions of category m. Here too all memory is taken first.
void voegAanToe(TVragenbank &b, int32_t m, Rijen &r)
{
    const int64_t erbij = static_cast<int64_t>(r.vraag.size()) - 1;
    if (erbij == 0)
        return;
    const int64_t totaal = static_cast<int64_t>(b.AantVragen[m]) + erbij;
    if (totaal > std::numeric_limits<int32_t>::max())
        throw ERangeError("Te veel vragen in categorie " + b.CatNaam[m] + " om bij te laden");
    const size_t oud = static_cast<size_t>(b.AantVragen[m]) + 1;
    const size_t nodig = static_cast<size_t>(totaal) + 1;
    for (auto *t : {&b.Vraag, &b.Antwoord, &b.HerkomstCat, &b.Laatst, &b.Wave})
        (*t)[m].reserve(nodig);
    b.Goed[m].reserve(nodig);
    b.Fout[m].reserve(nodig);
    b.Gehad[m].reserve(nodig);
    // A category made in the editor has no rows at all until its first question: entry 0 first.
    for (auto *t : {&b.Vraag, &b.Antwoord, &b.HerkomstCat, &b.Laatst, &b.Wave})
        (*t)[m].resize(oud);
    b.Goed[m].resize(oud);
    b.Fout[m].resize(oud);
    b.Gehad[m].resize(oud);

    plakAan(b.Vraag[m], r.vraag);
    plakAan(b.Antwoord[m], r.antwoord);
    plakAan(b.HerkomstCat[m], r.herkomst);
    plakAan(b.Goed[m], r.goed);
    plakAan(b.Fout[m], r.fout);
    plakAan(b.Laatst[m], r.laatst);
    plakAan(b.Wave[m], r.wave);
    plakAan(b.Gehad[m], r.gehad);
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

// The rows of category c of a bank as the records of a file category: entry 0 empty, one entry per
// question, nothing had yet.
Rijen rijenUit(TVragenbank &b, int32_t c)
{
    const size_t n = static_cast<size_t>(b.AantVragen[c]) + 1;
    Rijen r{std::move(b.Vraag[c]), std::move(b.Antwoord[c]), std::move(b.HerkomstCat[c]), std::move(b.Laatst[c]),
            std::move(b.Wave[c]), std::move(b.Goed[c]), std::move(b.Fout[c]), {}};
    for (auto *t : {&r.vraag, &r.antwoord, &r.herkomst, &r.laatst, &r.wave}) {
        t->resize(n);
        (*t)[0].clear();
    }
    r.goed.resize(n);
    r.fout.resize(n);
    r.goed[0] = r.fout[0] = 0;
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

    // A UTF-8 file is checked whole, and all headers are read, before the bank is touched.
    controleerUtf8(lezer);
    const int32_t n = leesAantal(lezer);
    // The table grows with the headers actually read.
    std::vector<FileCategorie> cats;
    for (int32_t k = 1; k <= n; ++k) {
        if (lezer.opEinde())
            throw ERangeError("Ongeldig lesbestand: het bestand houdt op na " + std::to_string(k - 1) + " van de " +
                              std::to_string(n) + " categorieen");
        FileCategorie fc;
        fc.naam = lezer.tekst();
        fc.aantal = leesAantal(lezer);
        cats.push_back(std::move(fc));
    }

    koppel(bank, cats, [](const FileCategorie &fc) -> std::string_view { return fc.naam; },
           [](FileCategorie &fc, int32_t doel) { fc.doel = doel; });

    ++bank.Generatie;
    // Its texts come into the bank: a lesson that takes in a UTF-8 file is saved as UTF-8.
    bank.Utf8 = bank.Utf8 || lezer.utf8();
    bank.markeerGewijzigd();
    for (FileCategorie &fc : cats) {
        Rijen r = leesRecords(lezer, fc.aantal);
        if (fc.doel == 0)
            voegNieuweToe(bank, fc.naam, r);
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

    ++bank.Generatie;
    bank.markeerGewijzigd();
    for (const Doel &d : doelen) {
        Rijen r = rijenUit(erbij, d.c);
        if (d.doel == 0)
            voegNieuweToe(bank, erbij.CatNaam[d.c], r);
        else
            voegAanToe(bank, d.doel, r);
    }
    erbij = TVragenbank();
}

} // namespace kw
