#include "lesbestand.h"

#include "errors.h"
#include "intconv.h"
#include "ansi.h"

#include <algorithm>
#include <array>
#include <cstring>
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

namespace {

// A number line as StrToInt reads it. The usual line, one to nine digits, is read here; every other
// goes through probeerStrToInt.
std::optional<int32_t> getalVan(std::string_view regel) noexcept
{
    if (regel.empty() || regel.size() > 9)
        return probeerStrToInt(regel);
    uint32_t waarde = 0;
    for (const char ch : regel) {
        const uint32_t cijfer = static_cast<unsigned char>(ch) - uint32_t('0');
        if (cijfer > 9)
            return probeerStrToInt(regel);
        waarde = waarde * 10 + cijfer;
    }
    return static_cast<int32_t>(waarde);
}

// The UTF-8 form of each byte of 0x80 and above of Windows-1252, as the program converts it.
struct HoogVorm {
    char bytes[4];
    unsigned char lengte;
};
const std::array<HoogVorm, 128> &hoogVormen()
{
    static const std::array<HoogVorm, 128> vormen = [] {
        std::array<HoogVorm, 128> v{};
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = static_cast<char>(b);
            const std::string utf8 = ansiNaarUtf8(std::string_view(&byte, 1));
            HoogVorm &h = v[size_t(b - 0x80)];
            std::memcpy(h.bytes, utf8.data(), std::min(utf8.size(), sizeof h.bytes));
            h.lengte = static_cast<unsigned char>(utf8.size());
        }
        return v;
    }();
    return vormen;
}

// A line of a Windows-1252 file that holds a byte of 0x80 or above, as UTF-8. A short line (a word,
// a date, a path) is converted on the stack and becomes a text of just its size in one go.
std::string ansiTekst(std::string_view regel, const std::array<HoogVorm, 128> &vormen)
{
    constexpr size_t kort = 64;
    if (regel.size() > kort)
        return ansiNaarUtf8(regel);
    char buf[kort * 3 + sizeof(HoogVorm::bytes)];
    size_t m = 0;
    for (const char ch : regel) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            buf[m++] = ch;
        } else {
            const HoogVorm &h = vormen[b - 0x80];
            std::memcpy(buf + m, h.bytes, sizeof h.bytes);
            m += h.lengte;
        }
    }
    return std::string(buf, m);
}

// What the first look at a category's records keeps of each, eight words: the five texts' lengths
// (with whether the text holds a byte of 0x80 or above and how long its line end is), the bytes of the
// two number lines together with their line ends, and the two numbers.
constexpr uint32_t hoogBit = 0x80000000u;
constexpr int eindeSchuif = 29;                             // two bits: 0, 1 or 2 bytes of line end
constexpr uint32_t lengteMasker = (1u << eindeSchuif) - 1;  // a longer line: the texts are found again
constexpr size_t woordenPerRecord = 8;

void leesRecordsIn(RegelLezer &lezer, int32_t aantal, std::vector<Opgave> &vragen, const std::string &teVeel,
                   std::vector<uint32_t> &kladblok)
{
    if (aantal == 0)
        return;
    // The records are read twice. First their numbers, and the length of every line with whether it
    // holds a byte of 0x80 or above (a UTF-8 file's texts checked on the way): a line that is not
    // UTF-8 or a number that is no number ends the reading, in the order of the lines, before any
    // text is kept. Then the texts, taken at the lengths found, without looking at their bytes again.
    RegelLezer vooruit = lezer;
    RegelZoeker zoeker(vooruit);
    // A UTF-8 file's bytes are checked up to the end of the records at once, or, when a number is no
    // number, up to the end of its line: a fault before it or in it is the error.
    const auto getal = [&](std::string_view regel) {
        if (const std::optional<int32_t> g = getalVan(regel))
            return *g;
        zoeker.controleerTot(zoeker.positie());
        vooruit.controleerGelezen();
        return StrToInt(vooruit.alsTekst(regel));  // throws, with the line's text
    };
    const size_t begin = zoeker.positie();
    // The table grows with what was read (twice its size each time, kept for the next category).
    size_t k = 0;
    const auto tekst = [&] {
        bool hoog;
        size_t einde;
        const std::string_view regel = zoeker.volgende(hoog, einde);
        kladblok[k++] = static_cast<uint32_t>(regel.size() & lengteMasker) |
                        static_cast<uint32_t>(einde << eindeSchuif) | (hoog ? hoogBit : 0);
    };
    for (int32_t q = 1; q <= aantal; ++q) {
        if (k + woordenPerRecord > kladblok.size())
            kladblok.resize(std::max<size_t>(kladblok.size() * 2, 4 * woordenPerRecord));
        // Vraag, Antwoord, HerkomstCat, Goed, Fout, Laatst, Wave.
        tekst();
        tekst();
        tekst();
        bool hoog;
        size_t einde1, einde2;
        const std::string_view goed = zoeker.volgende(hoog, einde1);
        const int32_t g = getal(goed);
        const std::string_view fout = zoeker.volgende(hoog, einde2);
        const int32_t f = getal(fout);
        // No line is longer than the whole (lang below).
        kladblok[k++] = static_cast<uint32_t>(goed.size() + einde1 + fout.size() + einde2);
        kladblok[k++] = static_cast<uint32_t>(g);
        kladblok[k++] = static_cast<uint32_t>(f);
        tekst();
        tekst();
    }
    zoeker.controleerTot(zoeker.positie());
    zoeker.klaar();
    // A line too long for the table: the second reading finds every line again.
    const bool lang = vooruit.positie() - begin > lengteMasker;
    vooruit.controleerGelezen();
    if (vragen.size() + static_cast<size_t>(aantal) > size_t(std::numeric_limits<int32_t>::max()))
        throw ERangeError(teVeel);
    // Every record is there, each with its two numbers in the file. Room for them, and for a large
    // category an eighth more: merging a smaller lesson into it, or merging again and again, moves
    // its questions only now and then.
    const size_t oud = vragen.size(), nodig = oud + static_cast<size_t>(aantal);
    if (vragen.capacity() < nodig)
        vragen.reserve(nodig < 64 ? nodig : std::max(nodig + nodig / 8, vragen.capacity() + vragen.capacity() / 8));
    const uint32_t *w = kladblok.data();
    // Each record is built in its place at the end of the vector, its texts made straight from the
    // file's lines (the members of a braced list are read in their order, the order of the lines).
    // Out of memory for a text: the questions that were there are left as they were.
    try {
        if (lang) {
            // A line too long for the table: every line found again.
            const auto neem = [&] {
                ++w;
                return lezer.tekst();
            };
            const auto goed = [&] {
                lezer.volgende();
                lezer.volgende();
                w += 2;
                return static_cast<int32_t>(w[-1]);
            };
            const auto fout = [&] { return static_cast<int32_t>(*w++); };
            for (int32_t q = 1; q <= aantal; ++q)
                vragen.emplace_back(InPlaats{[&] { return Opgave{neem(), neem(), neem(), goed(), fout(), neem(), neem(), false, {}}; }});
        } else {
            const char *const data = lezer.data().data();
            size_t pos = lezer.positie();
            const bool ansi = !lezer.utf8();
            const std::array<HoogVorm, 128> &vormen = hoogVormen();
            const auto neem = [&] {
                const uint32_t x = *w++;
                const size_t lengte = x & lengteMasker;
                const std::string_view regel(data + pos, lengte);
                pos += lengte + ((x >> eindeSchuif) & 3);
                if (ansi && (x & hoogBit) != 0)
                    return ansiTekst(regel, vormen);
                return std::string(regel);
            };
            const auto goed = [&] {
                pos += w[0];
                w += 2;
                return static_cast<int32_t>(w[-1]);
            };
            const auto fout = [&] { return static_cast<int32_t>(*w++); };
            for (int32_t q = 1; q <= aantal; ++q)
                vragen.emplace_back(InPlaats{[&] { return Opgave{neem(), neem(), neem(), goed(), fout(), neem(), neem(), false, {}}; }});
            lezer.zetPositie(pos);
        }
    } catch (...) {
        vragen.resize(oud);
        throw;
    }
}

} // namespace

void leesRecordsAan(RegelLezer &lezer, int32_t aantal, std::vector<Opgave> &vragen, const std::string &teVeel)
{
    std::vector<uint32_t> kladblok;
    leesRecordsIn(lezer, aantal, vragen, teVeel, kladblok);
}

namespace {

// The number (from 1) of the line that begins at `pos` of `data`: one more than the line ends before
// it, a CR LF counting as one, as RegelLezer reads them.
int64_t regelNummer(std::string_view data, size_t pos)
{
    int64_t n = 1;
    for (size_t i = 0; i < pos && i < data.size(); ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= data.size() || data[i + 1] != '\n')))
            ++n;
    }
    return n;
}

// A message quoting bytes of the file as a text of the program: those of a Windows-1252 file
// converted, a byte of a UTF-8 file that is no part of a whole character (a quote cut short, a
// section that is not UTF-8) shown as '?'.
std::string alsProgrammaTekst(std::string tekst, bool utf8)
{
    if (!utf8)
        return ansiNaarUtf8(tekst);
    for (size_t p; (p = eersteFouteUtf8(tekst)) != std::string::npos;)
        tekst[p] = '?';
    return tekst;
}

} // namespace

std::string leerschemaMelding(const LeerschemaFout &fout)
{
    std::string_view tekst = fout.tekst;
    if (!tekst.empty() && tekst.back() == '.')
        tekst.remove_suffix(1);
    return "Het leerschema van deze les klopt niet (regel " + std::to_string(fout.regel) + ": " + std::string(tekst) +
           ").";
}

std::optional<LeerschemaFout> leesLeerschemaIn(const RegelLezer &lezer, const VraagBestaat &bestaat,
                                               const std::function<Opgave &(int32_t c, int32_t q)> &vraag,
                                               Leerschema *schema)
{
    RegelLezer kijk = lezer;
    if (kijk.opEinde() || kijk.volgende() != leerschemaMarkering)
        return std::nullopt;
    const std::vector<std::string_view> regels = splitsRegels(lezer.data().substr(lezer.positie()));
    LeerschemaLezing l = leesLeerschema(regels, 1, bestaat);
    if (l.fout) {
        l.fout->regel += regelNummer(lezer.data(), lezer.positie()) - 1;
        l.fout->tekst = alsProgrammaTekst(std::move(l.fout->tekst), lezer.utf8());
        return l.fout;
    }
    // Read whole: only now does anything change.
    for (VraagGeschiedenis &g : l.geschiedenissen)
        vraag(g.cat, g.vraag).Herhalingen[g.richting] = std::move(g.herhalingen);
    if (schema)
        *schema = std::move(l.schema);
    return std::nullopt;
}

void leesLesInhoud(RegelLezer &lezer, TVragenbank &b)
{
    std::optional<LeerschemaFout> fout;
    leesLesInhoud(lezer, b, fout);
    if (fout)
        throw ELeerschemaFout(std::move(*fout));
}

void leesLesInhoud(RegelLezer &lezer, TVragenbank &b, std::optional<LeerschemaFout> &schemaFout)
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
    // One scratch table for all categories: it grows to the largest and is not made again for each.
    std::vector<uint32_t> kladblok;
    for (int32_t c = 1; c <= aantCat; ++c)
        leesRecordsIn(lezer, aantallen[size_t(c - 1)], b.categorie(c)->Vragen, {}, kladblok);
    lezer.controleerGelezen();
    schemaFout = leesLeerschemaIn(
        lezer, [&b](int32_t c, int32_t q) { return b.isVraag(c, q); },
        [&b](int32_t c, int32_t q) -> Opgave & { return b.Categorieen[size_t(c - 1)].Vragen[size_t(q - 1)]; },
        &b.Schema);
}

} // namespace kw
