#pragma once
// Rules of the question editor that need no window: the name of a recorded clip, the folder part of a
// path picked in the folder dialog, and adding a question to a category of the bank.
// Texts are UTF-8, as the bank holds them.
#include "vragenbank.h"

#include <cstdint>
#include <string>

namespace kw {

// The file a new clip is recorded into: the working folder, "/", the category's name, "N", the number
// the question will get, ".wav". The parts are joined as they are (a category name keeps its blanks and
// whatever else it holds); for the root folder "/" the result starts with "//".
std::string clipPad(const std::string &werkMap, const std::string &catNaam, const std::string &nummer);

// The folder of a path: everything before its last "/". The root keeps its "/" ("/Kwistelenfile" gives
// "/"), as does a folder whose name ends in a doubled "/"; a path without "/" has no folder ("").
std::string mapDeel(const std::string &pad);

// Makes room in category c for one more question: its eight question rows get exactly AantVragen[c] + 1
// entries, keeping what they hold; new entries are empty, 0 or false. Called right after AantVragen[c]
// was raised.
void ArrayUitbreiden(TVragenbank &bank, int32_t c);

// Appends a question to category c (which must be a category of the bank) and returns its number.
// Goed and Fout start at 0, Gehad at false, HerkomstCat is the category's name; texts are kept as
// given, untrimmed.
int32_t vraagToevoegen(TVragenbank &bank, int32_t c, const std::string &vraag, const std::string &antwoord,
                       const std::string &wave, const std::string &laatst);

} // namespace kw
