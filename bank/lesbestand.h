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
#include "eigenaar.h"
#include "regellezer.h"
#include "vragenbank.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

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
