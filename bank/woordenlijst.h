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

namespace kw {

class EWoordenlijst : public Fout {
public:
    using Fout::Fout;
};

// Reads a delimited text into a new bank.
// - Encoding: UTF-8 with or without byte-order mark; bytes that are not UTF-8 are Windows-1252.
// - Separator: tab, semicolon or comma, whichever splits the most of the first lines into a
//   question and an answer (on a tie in that order). Fields are quoted as RFC 4180 has it; blanks
//   around an unquoted field are dropped; empty lines are passed over.
// - Columns: question, answer, and an optional third with the category; without one the question
//   goes into the category `bestandsCategorie`. A first row "Vraag", "Antwoord", ... (as categorieCsv
//   writes it) names the columns instead: then "Categorie", "Goed", "Fout" and "Laatst" are read
//   where they stand and other columns are left out.
// - Every question gets HerkomstCat = its category, Laatst = `vandaag` (unless the list gives one),
//   no sound.
// Refused (EWoordenlijst): no words at all; a line without a question or an answer; a text with a
// character Windows-1252 cannot hold, a control character, or a line break inside quotes; a quote left open; Goed or
// Fout not a whole number; a file with zero bytes (not a text file), or one in UTF-16.
// `bestandsCategorie` is a text of the bank (UTF-8); `bestandsCategorieOk` false means the file's name
// cannot be a category name, which refuses a line that gives no category.
TVragenbank leesScheidingsLijst(std::string_view data, const std::string &bestandsCategorie, bool bestandsCategorieOk,
                                const std::string &vandaag);

// Category c as UTF-8 CSV (with byte-order mark, so that spreadsheets take it for UTF-8): a header
// row Vraag, Antwoord, Goed, Fout, Laatst, then one row per question; every field quoted (RFC 4180),
// lines ended with CR LF.
std::string categorieCsv(const TVragenbank &bank, int32_t c);

} // namespace kw
