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
    // The category of a question that names none: the file's name, Windows-1252 bytes. `ok` false
    // means the file's name cannot be a category name, which refuses a line that gives no category.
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
    std::string vraag, antwoord, categorie;  // Windows-1252 bytes
};

// Reads a delimited text into a new bank.
// - Encoding: UTF-8 with or without byte-order mark; bytes that are not UTF-8 are Windows-1252.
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
// character Windows-1252 cannot hold, a control character, or a line break inside quotes; a quote
// left open; Goed or Fout not a whole number; Laatst not a date in the system's format; a file with
// zero bytes (not a text file), or one in UTF-16.
// When `rijen` is given it receives the first `maxRijen` questions in the order of the file.
TVragenbank leesScheidingsLijst(std::string_view data, char scheiding, const LijstInstellingen &in,
                                std::vector<LijstRij> *rijen = nullptr, size_t maxRijen = 0);

// Category c as UTF-8 CSV (with byte-order mark, so that spreadsheets take it for UTF-8): a header
// row Vraag, Antwoord, Goed, Fout, Laatst, Wave, then one row per question; every field quoted
// (RFC 4180), lines ended with CR LF. A text that begins with "=", "+", "-" or "@", after any number of
// "'", gets one "'" in front, so that a spreadsheet shows it as text and runs no formula;
// leesScheidingsLijst takes it off again, so every text comes back as it was.
std::string categorieCsv(const TVragenbank &bank, int32_t c);

} // namespace kw
