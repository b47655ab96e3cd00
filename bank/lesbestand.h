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
#include "ansi.h"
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
    // The next line without its line end; empty text once the file has ended. In a UTF-8 file the
    // line's bytes are checked as they are passed (see tekst).
    std::string_view volgende() noexcept
    {
        bool hoog;
        return scan(hoog);
    }
    // The next line as a text of the program (UTF-8): a line of a Windows-1252 file is converted, a
    // line of a UTF-8 file taken as it is. Throws EInOutError naming the line ("Ongeldig lesbestand:
    // regel 12 is geen geldige UTF-8-tekst") once a line of a UTF-8 file read so far was not UTF-8.
    std::string tekst()
    {
        bool hoog;
        const std::string_view regel = scan(hoog);
        if (m_fout != std::string_view::npos)
            gooiUtf8Fout();
        if (hoog && !m_utf8)
            return ansiNaarUtf8(regel);
        return std::string(regel);
    }
    // The same, into a text (assigned in its place when it needs no conversion).
    void tekstIn(std::string &uit)
    {
        bool hoog;
        const std::string_view regel = scan(hoog);
        if (m_fout != std::string_view::npos)
            gooiUtf8Fout();
        if (hoog && !m_utf8)
            uit = ansiNaarUtf8(regel);
        else
            uit.assign(regel);
    }
    // The next line as a whole number (StrToInt); throws EConvertError naming the line's text.
    int32_t getal();
    // A line of this file as a text of the program.
    std::string alsTekst(std::string_view regel) const;
    bool opEinde() const noexcept { return m_pos >= m_data.size(); }
    size_t resterend() const noexcept { return m_data.size() - m_pos; }
    // Position in the data, for readers that read a number out of the middle of a line.
    size_t positie() const noexcept { return m_pos; }
    void zetPositie(size_t pos) noexcept { m_pos = pos; }
    std::string_view data() const noexcept { return m_data; }
    // The EInOutError of tekst() when a line read so far was not UTF-8.
    void controleerGelezen() const
    {
        if (m_fout != std::string_view::npos)
            gooiUtf8Fout();
    }
    // The next line and whether it holds a byte of 0x80 or above (checked as tekst checks it, the
    // first fault kept for controleerGelezen).
    std::string_view volgende(bool &hoog) noexcept { return scan(hoog); }
    // The next line, known to be `lengte` bytes long and to hold a byte of 0x80 or above when `hoog`
    // (as volgende(hoog) gave them on a copy of this reader), into a text as tekstIn does without
    // looking at its bytes again.
    void bekendeTekstIn(std::string &uit, size_t lengte, bool hoog)
    {
        const std::string_view regel = m_data.substr(m_pos, lengte);
        size_t j = m_pos + regel.size();
        const size_t n = m_data.size();
        if (j < n && m_data[j] == '\r' && j + 1 < n && m_data[j + 1] == '\n')
            j += 2;
        else if (j < n)
            ++j;
        m_pos = j;
        if (hoog && !m_utf8)
            uit = ansiNaarUtf8(regel);
        else
            uit.assign(regel);
    }

private:
    // The next line; `hoog` tells whether it holds a byte of 0x80 or above. In a UTF-8 file every such
    // byte is checked on the way, and the first that is not part of well-formed UTF-8 is kept.
    std::string_view scan(bool &hoog) noexcept
    {
        const size_t n = m_data.size();
        const size_t i = m_pos;
        hoog = false;
        if (i >= n)
            return {};
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.data());
        size_t j = i;
        if (!m_utf8) {
            // Eight bytes at a time: the first CR or LF among them ends the line; the bytes passed are
            // ORed together for `hoog`.
            uint64_t alle = 0;
            for (uint64_t acht; std::endian::native == std::endian::little && j + 8 <= n; j += 8) {
                std::memcpy(&acht, p + j, 8);
                if (const uint64_t einde = regeleinden(acht)) {
                    const size_t k = static_cast<size_t>(std::countr_zero(einde)) / 8;
                    if (k > 0)
                        alle |= acht & (~uint64_t(0) >> (64 - 8 * k));  // the bytes before the line end
                    j += k;
                    break;
                }
                alle |= acht;
            }
            unsigned char rest = 0;
            while (j < n && p[j] != '\r' && p[j] != '\n')
                rest |= p[j++];
            hoog = (alle & 0x8080808080808080u) != 0 || rest >= 0x80;
        } else {
            // Plain ASCII eight bytes at a time from the start of the line, as long as no line end and
            // no byte of 0x80 or above comes; from there byte by byte (a line of another script has
            // such bytes all along).
            for (uint64_t acht; std::endian::native == std::endian::little && j + 8 <= n; j += 8) {
                std::memcpy(&acht, p + j, 8);
                if ((acht & 0x8080808080808080u) != 0 || regeleinden(acht) != 0)
                    break;
            }
            while (j < n) {
                const unsigned char b = p[j];
                if (b < 0x80) {
                    if (b == '\r' || b == '\n')
                        break;
                    ++j;
                    continue;
                }
                hoog = true;
                const size_t lengte = utf8Lengte(p + j, n - j);
                if (lengte == 0 && m_fout == std::string_view::npos)
                    m_fout = j;
                j += lengte == 0 ? 1 : lengte;
            }
        }
        const std::string_view regel(m_data.data() + i, j - i);
        if (j < n && p[j] == '\r' && j + 1 < n && p[j + 1] == '\n')
            j += 2;
        else if (j < n)
            ++j;
        m_pos = j;
        return regel;
    }
    [[noreturn]] void gooiUtf8Fout() const;

    // Eight bytes (the first in the lowest bits) with the high bit set of each that is CR or LF: a byte
    // is 0 after the XOR exactly when it was. Above the first such byte a bit may be set wrongly (by
    // the borrow), never below it, so the lowest set bit is exact.
    static uint64_t regeleinden(uint64_t acht) noexcept
    {
        constexpr uint64_t een = 0x0101010101010101u, hoog = 0x8080808080808080u;
        const uint64_t lf = acht ^ (een * '\n'), cr = acht ^ (een * '\r');
        return (((lf - een) & ~lf) | ((cr - een) & ~cr)) & hoog;
    }
    bool m_utf8;
    std::string_view m_data;
    size_t m_pos = 0;
    size_t m_fout = std::string_view::npos;  // the first byte read that is not UTF-8, in a UTF-8 file
};

// For a UTF-8 file: refuses it, before anything of it is used, when a byte sequence anywhere in it is
// not UTF-8 (the EInOutError of RegelLezer::tekst). Nothing for a Windows-1252 file, where every byte
// is a character.
void controleerUtf8(const RegelLezer &lezer);

// Name and password are compared with the letters a..z equal to their capitals; every other byte
// must be the same.
bool gelijkZonderHoofdletters(std::string_view a, std::string_view b) noexcept;

// The password line of a lesson with an owner holds no password: it holds an Argon2id hash of it
// (libsodium's crypto_pwhash_str at its interactive costs, with a salt of its own), made of the password
// with the letters A..Z folded to a..z, so that a password still matches in any case of those letters.
// Lessons saved before hold the password itself, which is compared as text.
inline constexpr std::string_view wachtwoordHashBegin = "$argon2id$";

// Whether a password line is a hash as this program writes them: "$argon2id$" with the costs it
// writes, readable salt and hash parts, shorter than libsodium's crypto_pwhash_STRBYTES, no zero byte.
// Quick: nothing is hashed. A hash of other costs is refused, so that no file can make a load take
// more memory or time than one check at the program's own costs.
bool isWachtwoordHash(std::string_view regel) noexcept;
// Whether `wachtwoord` opens a lesson with the password line `regel`. A line that begins with
// "$argon2id$" is checked as a hash and only so (one verification, 64 MiB and a tenth of a second
// or two): a line that is not a usable hash opens nothing, and typing the line itself as the password
// does not help. Any other line is a lesson saved before: compared as text, the letters a..z equal to
// their capitals. Throws std::bad_alloc when the memory of the verification cannot be had.
bool wachtwoordKlopt(std::string_view regel, std::string_view wachtwoord);
// A new hash of `wachtwoord` (a new salt every call), as wachtwoordKlopt checks it.
std::string maakWachtwoordHash(std::string_view wachtwoord);
// The password line a save writes for `g`: "-algemeen-" as it is; for any other password its hash,
// made by the first save of this identity and kept in g.Hash for the next ones (a crash-recovery copy
// every minute makes no new hash).
std::string wachtwoordRegel(const TGebruiker &g);

enum class Eigenaar { Toegestaan, AnderePersoon, FoutWachtwoord };
// The owner check of loading and merging on the owner lines as texts of the program (RegelLezer::tekst);
// a password line of exactly "-algemeen-" opens the lesson to everyone. The name is compared first; a
// password line is checked only for the right name (wachtwoordKlopt). A hash line that opened the
// lesson for this password is not verified again right after (loading checks the owner lines twice).
Eigenaar eigenaarControle(std::string_view naamRegel, std::string_view wachtwoordRegel, const TGebruiker &g);
// Reads the two owner lines and checks them.
Eigenaar eigenaarControle(RegelLezer &lezer, const TGebruiker &g);
// The owner check on the first two lines of the file at `pad`, read without reading the rest: a
// file that is no lesson of this user is refused before its bulk is read, however large it is.
// Throws EInOutError as leesBestand does.
Eigenaar eigenaarVanBestand(const std::string &pad, const TGebruiker &g);
// The message for a refused owner check.
const char *eigenaarMelding(Eigenaar e) noexcept;

// The question records of one category, `aantal` of them, as the file holds them: entry i of every
// row is question i + 1 (no entry 0), and a category without questions has empty rows. The numbers
// are read first: a Goed or Fout line that is no number (EConvertError) ends the reading before any
// text is kept. Then the texts, into rows of just the size the records need, however many the count
// promised.
using VraagRecords = std::vector<Opgave>;  // Gehad all clear
VraagRecords leesRecords(RegelLezer &lezer, int32_t aantal);
// The same, appended to these questions; a failure leaves them as they were. Questions that would
// grow beyond 2147483647 throw ERangeError(teVeel), after the records were found good.
void leesRecordsAan(RegelLezer &lezer, int32_t aantal, std::vector<Opgave> &vragen, const std::string &teVeel = {});
// Hands the records to category c of the bank, which holds none yet.
void voegRijenToe(TVragenbank &b, int32_t c, VraagRecords &&r);

// Reads everything after the owner lines into `nieuw`, which must be a fresh bank. Memory is taken
// as lines are read, never on the strength of a count. A UTF-8 file makes the bank one that is saved
// as UTF-8 again (TVragenbank::Utf8); its lines are checked as they are read, and a line that is not
// UTF-8 ends the reading with the EInOutError of RegelLezer::tekst (lines after the last question are
// not read, as in every lesson file).
// Throws EConvertError for a line that must hold a whole number and does not, and ERangeError for a
// negative count. No table is sized from a count before the lines that fill it have been read, so a
// file claiming billions of questions in a few bytes ends with the error of its first missing line.
void leesLesInhoud(RegelLezer &lezer, TVragenbank &nieuw);

// Whether the bank is written as UTF-8: it was read from UTF-8, or one of its texts (the owner's name
// included; the password line is a hash or "-algemeen-", plain ASCII) has a character that
// Windows-1252 cannot hold, or its Windows-1252 form would begin with the bytes of the byte-order
// mark (a name beginning with "ï»¿"), which would be read as UTF-8.
bool lesInUtf8(const TVragenbank &bank);

// Every line of the file for the bank as it stands, owner lines from its Gebruiker (the name, and the
// password line of wachtwoordRegel), handed to `uit` in pieces; as UTF-8 with the byte-order mark
// when lesInUtf8, in Windows-1252 otherwise. Throws Fout when a text holds a line break, which a line
// of the file cannot hold; its message names the text and the category and question it belongs to.
void schrijfLes(const TVragenbank &bank, const std::function<void(std::string_view)> &uit);

// The lesson as one text (for tests and small files).
std::string lesTekst(const TVragenbank &bank);

} // namespace kw
