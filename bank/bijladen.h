#pragma once
// Merging a second lesson file into the bank: a category of the file whose name equals that of a
// category of the bank (exact bytes; of several such, the one with the highest number) gets the
// file's questions added after its own; every other category of the file is appended as a new one.
// Nothing in the bank is changed or removed, and nothing is checked for duplicates. A merge raises the
// bank's generation (windows filled before see that it changed) and marks it as holding unsaved changes.
#include "lesbestand.h"

#include <optional>
#include <string_view>

namespace kw {

// Merges the lesson file `data` into `bank` after the owner check against `gebruiker`.
// Returns the outcome of the owner check; the bank is changed only when it is Toegestaan.
//
// The number of categories and each category's count are read leniently: blanks, tabs and line
// ends before the number are passed over, the number ends at the next blank or control character,
// the rest of its line is ignored, and a number missing at the end of the file reads as 0.
//
// A UTF-8 file (see lesbestand.h) makes the bank one that is saved as UTF-8.
//
// Errors, all thrown:
// - EInOutError("Invalid numeric input"): such a number is not a number. The bank is unchanged.
// - EInOutError: a UTF-8 file with a byte sequence that is not UTF-8 (controleerUtf8). The bank is
//   unchanged.
// - ERangeError: a negative number of categories or questions, or a file that ends before all its
//   category headers; the bank is unchanged.
// - EConvertError("'...' is not a valid integer value"): a Goed or Fout line. The categories of the
//   file before the one being read stay merged in full; the one being read adds nothing.
//
// The file's schedule section brings the reviews of its questions, which land where the questions do;
// the bank keeps its own retention and weights. A section that breaks its rules throws ELeerschemaFout
// once the questions are merged (they stay merged, without any review of the file).
Eigenaar bijladen(std::string_view data, const TGebruiker &gebruiker, TVragenbank &bank);
// The same, but such a section's fault is left in `schemaFout` instead of thrown.
Eigenaar bijladen(std::string_view data, const TGebruiker &gebruiker, TVragenbank &bank,
                  std::optional<LeerschemaFout> &schemaFout);

// Merges the categories of the bank `erbij` (a word list read into a bank of its own) into `bank`
// by the same rule, in order, and empties `erbij`. Nothing of `bank` changes when the result would
// exceed the counts' range (ERangeError).
void bijladen(TVragenbank &erbij, TVragenbank &bank);

// The lenient reading of a number described above, from the reader's position.
int32_t leesLeidendGetal(RegelLezer &lezer);

} // namespace kw
