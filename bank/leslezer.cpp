#include "lesbestand.h"

#include "errors.h"
#include "intconv.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kw {

namespace {

int32_t leesAantal(RegelLezer &lezer)
{
    const int32_t n = lezer.getal();
    if (n < 0)
        throw ERangeError("Ongeldig lesbestand: het aantal " + std::to_string(n) + " is negatief");
    return n;
}

// A record made by `maak` where the vector puts it: emplace_back converts it there, so that the
// texts are built in the record's own memory instead of being moved into it.
template <class Maak>
struct InPlaats {
    Maak maak;
    operator Opgave() { return maak(); }
};
template <class Maak>
InPlaats(Maak) -> InPlaats<Maak>;

} // namespace

void voegRijenToe(TVragenbank &b, int32_t c, VraagRecords &&r)
{
    if (Categorie *cat = b.categorie(c))
        cat->Vragen = std::move(r);
}

VraagRecords leesRecords(RegelLezer &lezer, int32_t aantal)
{
    VraagRecords r;
    leesRecordsAan(lezer, aantal, r);
    return r;
}

void leesRecordsAan(RegelLezer &lezer, int32_t aantal, std::vector<Opgave> &vragen, const std::string &teVeel)
{
    if (aantal == 0)
        return;
    // The records are read twice. First their numbers, and the length of every text with whether it
    // holds a byte of 0x80 or above (a UTF-8 file's texts checked on the way): a line that is not
    // UTF-8 or a number that is no number ends the reading, in the order of the lines, before any
    // text is kept. Then the texts, taken at the lengths found, without looking for their ends again.
    RegelLezer vooruit = lezer;
    const auto getal = [&] {
        const std::string_view regel = vooruit.volgende();
        if (const std::optional<int32_t> g = probeerStrToInt(regel))
            return *g;
        vooruit.controleerGelezen();
        return StrToInt(vooruit.alsTekst(regel));  // throws, with the line's text
    };
    // Per text: its length, the top bit set when it holds a byte of 0x80 or above. A line too long
    // for that (a gigabyte) makes the second reading look for the line ends again.
    constexpr uint32_t hoogBit = 0x80000000u;
    std::vector<uint32_t> lengtes;
    bool lang = false;
    const auto tekst = [&] {
        bool hoog;
        const std::string_view regel = vooruit.volgende(hoog);
        if (regel.size() >= hoogBit)
            lang = true;
        if (!lang)
            lengtes.push_back(static_cast<uint32_t>(regel.size()) | (hoog ? hoogBit : 0));
    };
    std::vector<int32_t> getallen;
    for (int32_t q = 1; q <= aantal; ++q) {
        tekst();
        tekst();
        tekst();
        getallen.push_back(getal());
        getallen.push_back(getal());
        tekst();
        tekst();
    }
    vooruit.controleerGelezen();
    if (vragen.size() + static_cast<size_t>(aantal) > size_t(std::numeric_limits<int32_t>::max()))
        throw ERangeError(teVeel);
    // Every record is there, each with its two numbers in the file. Room for them, and for a large
    // category an eighth more: merging a smaller lesson into it, or merging again and again, moves
    // its questions only now and then.
    const size_t oud = vragen.size(), nodig = oud + static_cast<size_t>(aantal);
    if (vragen.capacity() < nodig)
        vragen.reserve(nodig < 64 ? nodig : std::max(nodig + nodig / 8, vragen.capacity() + vragen.capacity() / 8));
    const int32_t *g = getallen.data();
    // Each record is built in its place at the end of the vector, its texts made straight from the
    // file's lines (the members of a braced list are read in their order, the order of the lines).
    // Out of memory for a text: the questions that were there are left as they were.
    try {
        if (lang) {
            const auto neem = [&] { return lezer.tekst(); };
            const auto getal = [&] {
                lezer.volgende();
                return *g++;
            };
            for (int32_t q = 1; q <= aantal; ++q)
                vragen.emplace_back(InPlaats{[&] { return Opgave{neem(), neem(), neem(), getal(), getal(), neem(), neem(), false}; }});
        } else {
            const uint32_t *l = lengtes.data();
            const auto neem = [&] {
                const uint32_t w = *l++;
                return lezer.bekendeTekst(w & ~hoogBit, (w & hoogBit) != 0);
            };
            const auto getal = [&] {
                lezer.volgende();
                return *g++;
            };
            for (int32_t q = 1; q <= aantal; ++q)
                vragen.emplace_back(InPlaats{[&] { return Opgave{neem(), neem(), neem(), getal(), getal(), neem(), neem(), false}; }});
        }
    } catch (...) {
        vragen.resize(oud);
        throw;
    }
}


void leesLesInhoud(RegelLezer &lezer, TVragenbank &b)
{
    // Nothing is sized from a count alone: the headers are read twice, first their counts, so that
    // the tables of the categories take just the room of the headers the file holds; the records of
    // each category likewise (leesRecords). The memory taken follows what the file brings.
    b.Utf8 = lezer.utf8();
    const int32_t aantCat = leesAantal(lezer);
    RegelLezer vooruit = lezer;
    for (int32_t c = 1; c <= aantCat; ++c) {
        vooruit.volgende();
        leesAantal(vooruit);
    }
    b.Categorieen.reserve(static_cast<size_t>(aantCat));
    std::vector<int32_t> aantallen;
    aantallen.reserve(static_cast<size_t>(aantCat));
    for (int32_t c = 1; c <= aantCat; ++c) {
        b.Categorieen.push_back(Categorie{lezer.tekst(), {}});
        aantallen.push_back(leesAantal(lezer));
    }
    // Headers read in full: the questions are added one category at a time, as their records are
    // read.
    for (int32_t c = 1; c <= aantCat; ++c)
        leesRecordsAan(lezer, aantallen[size_t(c - 1)], b.categorie(c)->Vragen);
    lezer.controleerGelezen();
}

} // namespace kw
