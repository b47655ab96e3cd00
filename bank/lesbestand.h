#pragma once
// The lesson file: owner name and password, the number of categories, each category's name and
// question count, then seven lines per question (Vraag, Antwoord, HerkomstCat, Goed, Fout, Laatst,
// Wave). Lines end with CR LF; a lone CR or a lone LF also ends a line; a line missing because the
// file ends early reads as empty text.
//
// A file that begins with the UTF-8 byte-order mark is UTF-8; every other file is Windows-1252, as
// every lesson was before the program took every script. The bank holds the texts as UTF-8 either
// way. A lesson whose texts all fit Windows-1252 and that was not read from UTF-8 is written in
// Windows-1252, exactly as before; every other lesson as UTF-8 with the mark.
#include "vragenbank.h"

#include <functional>
#include <string>
#include <string_view>

namespace kw {

// The whole file as bytes. Throws EInOutError("File not found" / "File access denied" / ...).
std::string leesBestand(const std::string &pad);

// The UTF-8 byte-order mark.
inline constexpr std::string_view utf8Markering = "\xEF\xBB\xBF";

class RegelLezer {
public:
    // The bytes of a lesson file; its byte-order mark, when it has one, is not part of its first line.
    explicit RegelLezer(std::string_view data)
        : m_utf8(data.substr(0, utf8Markering.size()) == utf8Markering),
          m_data(m_utf8 ? data.substr(utf8Markering.size()) : data)
    {
    }
    // Whether the file is UTF-8 (it begins with the byte-order mark).
    bool utf8() const noexcept { return m_utf8; }
    // The next line as a text of the program (UTF-8): a line of a Windows-1252 file is converted, a
    // line of a UTF-8 file taken as it is (see controleerUtf8).
    std::string tekst();
    // The next line as a whole number (StrToInt); throws EConvertError naming the line's text.
    int32_t getal();
    // A line of this file as a text of the program.
    std::string alsTekst(std::string_view regel) const;
    // The next line without its line end; empty text once the file has ended.
    std::string_view volgende() noexcept
    {
        const size_t n = m_data.size();
        size_t i = m_pos;
        if (i >= n)
            return {};
        const char *p = m_data.data();
        size_t j = i;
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
    bool m_utf8;
    std::string_view m_data;
    size_t m_pos = 0;
};

// For a UTF-8 file: refuses it when a byte sequence in it is not UTF-8, with EInOutError naming the
// line ("Ongeldig lesbestand: regel 12 is geen geldige UTF-8-tekst"). Nothing for a Windows-1252
// file, where every byte is a character.
void controleerUtf8(const RegelLezer &lezer);

// Name and password are compared with the letters a..z equal to their capitals; every other byte
// must be the same.
bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) noexcept;

enum class Eigenaar { Toegestaan, AnderePersoon, FoutWachtwoord };
// The owner check of loading and merging on the owner lines as texts of the program (RegelLezer::tekst);
// a password line of exactly "-algemeen-" opens the lesson to everyone.
Eigenaar eigenaarControle(std::string_view naamRegel, std::string_view wachtwoordRegel, const TGebruiker &g) noexcept;
// Reads the two owner lines and checks them.
Eigenaar eigenaarControle(RegelLezer &lezer, const TGebruiker &g);
// The owner check on the first two lines of the file at `pad`, read without reading the rest: a
// file that is no lesson of this user is refused before its bulk is read, however large it is.
// Throws EInOutError as leesBestand does.
Eigenaar eigenaarVanBestand(const std::string &pad, const TGebruiker &g);
// The message for a refused owner check.
const char *eigenaarMelding(Eigenaar e) noexcept;

// Reads everything after the owner lines into `nieuw`, which must be a fresh bank. Memory is taken
// as lines are read, never on the strength of a count. A UTF-8 file is checked first (controleerUtf8)
// and makes the bank one that is saved as UTF-8 again (TVragenbank::Utf8).
// Throws EConvertError for a line that must hold a whole number and does not, and ERangeError for a
// negative count. No table is sized from a count before the lines that fill it have been read, so a
// file claiming billions of questions in a few bytes ends with the error of its first missing line.
void leesLesInhoud(RegelLezer &lezer, TVragenbank &nieuw);

// Whether the bank is written as UTF-8: it was read from UTF-8, or one of its texts (owner lines
// included) has a character that Windows-1252 cannot hold, or its Windows-1252 form would begin with
// the bytes of the byte-order mark (a name beginning with "ï»¿"), which would be read as UTF-8.
bool lesInUtf8(const TVragenbank &bank);

// Every line of the file for the bank as it stands, owner lines from its Gebruiker, handed to `uit`
// in pieces; as UTF-8 with the byte-order mark when lesInUtf8, in Windows-1252 otherwise. Throws Fout
// when a text holds a line break, which a line of the file cannot hold; its message names the text
// and the category and question it belongs to.
void schrijfLes(const TVragenbank &bank, const std::function<void(std::string_view)> &uit);

// The lesson as one text (for tests and small files).
std::string lesTekst(const TVragenbank &bank);

} // namespace kw
