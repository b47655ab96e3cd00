#pragma once
// Word lists from other programs: a delimited text file (a spreadsheet's CSV, a tab list) read into
// a bank of its own, and one category written out as CSV for a spreadsheet. The rules here need no
// Qt; the KDE vocabulary reader, which needs Qt's XML reader, is in kvtml.h.
//
// A list refused for bad input throws EWoordenlijst with a Dutch text that names the line; the
// caller's bank is never touched by the readers.
#include "errors.h"
#include "vragenbank.h"

#include <string>
#include <string_view>
#include <vector>

namespace kw {

class EWoordenlijst : public Fout {
public:
    using Fout::Fout;
};

// The separators a delimited list can have, in the order a tie goes.
inline constexpr char scheidingen[] = {'\t', ';', ','};

// The separator a list is read with when the user chose none: the one that gives every non-empty
// line the same number of fields, two or three (or as many as a first row "Vraag", "Antwoord", ...
// names), quotes honoured; when no separator or more than one does so, the one that splits the most
// lines into two or more fields; a tie goes to tab, then ";", then ",".
char raadScheiding(std::string_view data);

// What a list is read against, besides its own bytes.
struct LijstInstellingen {
    // The category of a question that names none: the file's name (UTF-8). `ok` false means the
    // file's name cannot be a category name (it holds a control character), which refuses a line
    // that gives no category.
    std::string bestandsCategorie;
    bool bestandsCategorieOk = true;
    // Laatst of a question the list gives no date.
    std::string vandaag;
    // The system's short date format and the current year, to read the dates the list gives.
    DatumPatroon datum;
    int jaar = 2000;
};

// One question of the list as it will be added, with the line it starts on: what the import
// preview shows.
struct LijstRij {
    size_t regel = 0;
    std::string vraag, antwoord, categorie;  // UTF-8, as the bank holds texts
};

// A text of the preview: at most this many bytes of it (whole characters), then "…". A cell shows far
// less, and the preview keeps no second copy of long texts.
inline constexpr size_t voorbeeldTekstMax = 1000;
LijstRij voorbeeldRij(size_t regel, std::string_view vraag, std::string_view antwoord, std::string_view categorie);

// What a word list may take in memory. Reading, previewing and importing a list takes at most 32
// times the file's size (and a fixed allowance for small files): the bank a list becomes may take
// `maal` times the file, the rest is room for the file's own bytes and the reader. The readers count
// what the bank will hold (its texts, and the fixed part of every question and category) before they
// build it, and refuse the list with `teGroot` when it would take more.
class LijstBudget {
public:
    static constexpr size_t maal = 24;
    static constexpr size_t vast = size_t(1) << 20;
    // The fixed part of a question: its record in the bank.
    static constexpr size_t perVraag = sizeof(Opgave);
    // The fixed part of a category: its name, count and place in every column, and the reader's own
    // bookkeeping of it.
    static constexpr size_t perCategorie = 1024;

    explicit LijstBudget(size_t bestandsGrootte) : m_grens(maal * bestandsGrootte + vast) {}
    // The heap bytes a text of this length takes (none for a short one, held in place).
    static size_t tekst(size_t lengte) { return lengte < 16 ? 0 : (lengte + 1 + 8 + 15) / 16 * 16; }
    // Counts this many bytes more; false once the list takes more than it may.
    bool neem(size_t bytes)
    {
        m_genomen += bytes;
        return m_genomen <= m_grens;
    }
    // The refusal, `waar` naming the line or lesson where the list grows past its bound.
    static std::string teGroot(const std::string &waar);

private:
    size_t m_grens;
    size_t m_genomen = 0;
};

// The questions of one category of a word list, every field a vector of exactly its questions
// (from question 1), to be added to a bank in one go.
struct LijstCategorie {
    std::string naam;
    std::vector<Opgave> vragen;
    void reserveer(size_t n);
    void voegToe(std::string v, std::string a, const std::string &h, int32_t g, int32_t f, std::string l, std::string w);
};
// Appends the category to the bank and empties it.
void voegCategorieToe(TVragenbank &bank, LijstCategorie &&cat);

// Reads a delimited text into a new bank.
// - Encoding: UTF-16 (little or big endian) when the data begins with its byte-order mark, as a
//   spreadsheet saves "Unicode text"; UTF-8 when it begins with that mark or is well-formed UTF-8;
//   Windows-1252 otherwise. Texts of any script go into the bank as UTF-8.
// - Separator: `scheiding` (one of `scheidingen`). Fields are quoted as RFC 4180 has it; blanks
//   around an unquoted field are dropped; empty lines are passed over.
// - Columns: question, answer, and an optional third with the category; without one the question
//   goes into the category `bestandsCategorie`. A first row "Vraag", "Antwoord", ... (as categorieCsv
//   writes it) names the columns instead: then "Categorie", "Goed", "Fout", "Laatst" and "Wave" are
//   read where they stand and other columns are left out.
// - A field that begins with one or more "'" followed by "=", "+", "-" or "@" loses its first "'":
//   the mark categorieCsv puts in front so that a spreadsheet shows the field as text.
// - Every question gets HerkomstCat = its category, Laatst = `vandaag` unless the list gives a date,
//   Wave = the list's clip path (a sound question is "-geluid-" with its clip, as in a lesson).
// Refused (EWoordenlijst): no words at all; a line without a question or an answer; a text with a
// control character (U+0000..U+001F, U+007F..U+009F) or a line break inside quotes; a quote left
// open; Goed or Fout not a whole number; Laatst not a date in the system's format; a file with zero
// bytes that is not UTF-16 (not a text file); broken UTF-8 after its byte-order mark, broken UTF-16
// (half of a surrogate pair, a byte left over), each with the line it is on; a list whose bank would
// take more than LijstBudget allows, naming the line where it grows past it.
// When `rijen` is given it receives the first `maxRijen` questions in the order of the file
// (voorbeeldRij). The data is read twice: once to check it and count what it holds, then to build the
// bank with exactly the room it needs.
TVragenbank leesScheidingsLijst(std::string_view data, char scheiding, const LijstInstellingen &in,
                                std::vector<LijstRij> *rijen = nullptr, size_t maxRijen = 0);

// Category c as UTF-8 CSV (with byte-order mark, so that spreadsheets take it for UTF-8): a header
// row Vraag, Antwoord, Goed, Fout, Laatst, Wave, then one row per question; every field quoted
// (RFC 4180), lines ended with CR LF. A text that begins with "=", "+", "-" or "@", after any number of
// "'", gets one "'" in front, so that a spreadsheet shows it as text and runs no formula;
// leesScheidingsLijst takes it off again, so every text comes back as it was.
std::string categorieCsv(const TVragenbank &bank, int32_t c);

} // namespace kw
