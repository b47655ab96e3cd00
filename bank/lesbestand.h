#pragma once
// The lesson file: owner name and password, the number of categories, each category's name and
// question count, then seven lines per question (Vraag, Antwoord, HerkomstCat, Goed, Fout, Laatst,
// Wave). Lines end with CR LF; a lone CR or a lone LF also ends a line; a line missing because the
// file ends early reads as empty text.
#include "vragenbank.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

// The whole file as bytes. Throws EInOutError("File not found" / "File access denied" / ...).
std::string leesBestand(const std::string &pad);

class RegelLezer {
public:
    explicit RegelLezer(std::string_view data) : m_data(data) {}
    // The next line without its line end; empty text once the file has ended.
    std::string_view volgende() noexcept
    {
        const size_t n = m_data.size();
        size_t i = m_pos;
        if (i >= n)
            return {};
        const char *p = m_data.data();
        size_t j = i;
        // Eight bytes at a time: the first CR or LF among them ends the line.
        for (uint64_t acht; std::endian::native == std::endian::little && j + 8 <= n; j += 8) {
            std::memcpy(&acht, p + j, 8);
            if (const uint64_t einde = regeleinden(acht)) {
                j += static_cast<size_t>(std::countr_zero(einde)) / 8;
                break;
            }
        }
        while (j < n && p[j] != '\r' && p[j] != '\n')
            ++j;
        std::string_view regel(p + i, j - i);
        if (j < n && p[j] == '\r' && j + 1 < n && p[j + 1] == '\n')
            j += 2;
        else if (j < n)
            ++j;
        m_pos = j;
        return regel;
    }
    bool opEinde() const noexcept { return m_pos >= m_data.size(); }
    size_t resterend() const noexcept { return m_data.size() - m_pos; }
    // Position in the data, for readers that read a number out of the middle of a line.
    size_t positie() const noexcept { return m_pos; }
    void zetPositie(size_t pos) noexcept { m_pos = pos; }
    std::string_view data() const noexcept { return m_data; }

private:
    // Eight bytes (the first in the lowest bits) with the high bit set of each that is CR or LF: a byte
    // is 0 after the XOR exactly when it was. Above the first such byte a bit may be set wrongly (by
    // the borrow), never below it, so the lowest set bit is exact.
    static uint64_t regeleinden(uint64_t acht) noexcept
    {
        constexpr uint64_t een = 0x0101010101010101u, hoog = 0x8080808080808080u;
        const uint64_t lf = acht ^ (een * '\n'), cr = acht ^ (een * '\r');
        return (((lf - een) & ~lf) | ((cr - een) & ~cr)) & hoog;
    }
    std::string_view m_data;
    size_t m_pos = 0;
};

// Name and password are compared with the letters a..z equal to their capitals; every other byte
// must be the same.
bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) noexcept;

enum class Eigenaar { Toegestaan, AnderePersoon, FoutWachtwoord };
// The owner check of loading and merging; a password line of exactly "-algemeen-" opens the lesson
// to everyone.
Eigenaar eigenaarControle(std::string_view naamRegel, std::string_view wachtwoordRegel, const TGebruiker &g) noexcept;
// The owner check on the first two lines of the file at `pad`, read without reading the rest: a
// file that is no lesson of this user is refused before its bulk is read, however large it is.
// Throws EInOutError as leesBestand does.
Eigenaar eigenaarVanBestand(const std::string &pad, const TGebruiker &g);
// The message for a refused owner check.
const char *eigenaarMelding(Eigenaar e) noexcept;

// The question records of one category, `aantal` of them, as the file holds them: every row starts
// with the empty entry 0, and a category without questions has no rows at all. The numbers are read
// first: a Goed or Fout line that is no number (EConvertError) ends the reading before any text is
// kept. Then the texts, into rows of just the size the records need, however many the count promised.
struct VraagRecords {
    std::vector<std::string> vraag, antwoord, herkomst, laatst, wave;
    std::vector<int32_t> goed, fout;
    std::vector<uint8_t> gehad;  // all clear
};
VraagRecords leesRecords(RegelLezer &lezer, int32_t aantal);

// Reads everything after the owner lines into `nieuw`, which must be a fresh bank. Memory is taken
// as lines are read, never on the strength of a count.
// Throws EConvertError for a line that must hold a whole number and does not, and ERangeError for a
// negative count. No table is sized from a count before the lines that fill it have been read, so a
// file claiming billions of questions in a few bytes ends with the error of its first missing line.
void leesLesInhoud(RegelLezer &lezer, TVragenbank &nieuw);

// Every line of the file for the bank as it stands, owner lines from its Gebruiker, handed to `uit`
// in pieces. Throws Fout when a text holds a line break, which a line of the file cannot hold; its
// message names the text and the category and question it belongs to.
void schrijfLes(const TVragenbank &bank, const std::function<void(std::string_view)> &uit);

// The lesson as one text (for tests and small files).
std::string lesTekst(const TVragenbank &bank);

} // namespace kw
