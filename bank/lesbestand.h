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
//
// After the last question may come the learning schedule's section (leerschema.h), beginning with
// the line "-kwistelen-leerschema-" right after the question's last line: the reviews of every question
// in both directions and the lesson's retention and weights. A reader that stops after the last
// question (as every version of the program before the schedule) reads the same questions.
#include "eigenaar.h"
#include "errors.h"
#include "leerschema.h"
#include "regellezer.h"
#include "vragenbank.h"

#include <cstdint>
#include <functional>
#include <optional>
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
// After the questions, a schedule section is read into the bank (its Schema and every question's
// Herhalingen). One that breaks its rules throws ELeerschemaFout after the questions were read.
void leesLesInhoud(RegelLezer &lezer, TVragenbank &nieuw);
// The same, but a section that breaks its rules leaves the bank with its questions and without any
// schedule, and its fault in `schemaFout` (empty when the section was read or there is none).
void leesLesInhoud(RegelLezer &lezer, TVragenbank &nieuw, std::optional<LeerschemaFout> &schemaFout);

// The message for a schedule section that was refused, naming the line of the file:
// "Het leerschema van deze les klopt niet (regel 1234: ...)."
std::string leerschemaMelding(const LeerschemaFout &fout);

// A lesson file whose schedule section breaks its rules; the message is leerschemaMelding's.
class ELeerschemaFout : public Fout {
public:
    explicit ELeerschemaFout(LeerschemaFout f) : Fout(leerschemaMelding(f)), fout(std::move(f)) {}
    LeerschemaFout fout;
};

// Reads the schedule section when the reader stands at its marker line: nothing happens when the next
// line is not the marker. `bestaat` tells whether the file's category c has a question q, `vraag` gives
// the question of the bank that it became; the schedule goes to `schema` when that is given. A section
// that breaks its rules changes nothing and is returned, its line counted from the start of the file.
std::optional<LeerschemaFout> leesLeerschemaIn(const RegelLezer &lezer, const VraagBestaat &bestaat,
                                               const std::function<Opgave &(int32_t c, int32_t q)> &vraag,
                                               Leerschema *schema);

// Whether the bank is written as UTF-8: it was read from UTF-8, or one of its texts (the owner's name
// included; the password line is a hash or "-algemeen-", plain ASCII) has a character that
// Windows-1252 cannot hold, or its Windows-1252 form would begin with the bytes of the byte-order
// mark (a name beginning with "ï»¿"), which would be read as UTF-8.
bool lesInUtf8(const TVragenbank &bank);

// Every line of the file for the bank as it stands (its schedule section after the questions, when it
// has reviews or a schedule other than the defaults), owner lines from its Gebruiker (the name, and the
// password line of wachtwoordRegel), handed to `uit` in pieces; as UTF-8 with the byte-order mark
// when lesInUtf8, in Windows-1252 otherwise. Throws Fout when a text holds a line break, which a line
// of the file cannot hold; its message names the text and the category and question it belongs to.
void schrijfLes(const TVragenbank &bank, const std::function<void(std::string_view)> &uit);

// The lesson as one text (for tests and small files).
std::string lesTekst(const TVragenbank &bank);

} // namespace kw
