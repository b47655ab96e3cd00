#pragma once
// Rules of the question editor that need no window: the name of a recorded clip, the folder part of a
// path picked in the folder dialog, the clips of the bank that may be a given file, and adding a
// question to a category of the bank.
// Texts are UTF-8, as the bank holds them.
#include "vragenbank.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kw {

// The file a new clip is recorded into: the working folder, "/", the category's name made fit for a
// file name (clipNaamDeel), "N", the number the question will get, ".wav". For the root folder "/" the
// result starts with "//". When the file name would be longer than a file system takes (255 bytes of
// UTF-8), the category's part is cut short, between two characters.
std::string clipPad(const std::string &werkMap, const std::string &catNaam, const std::string &nummer);

// The category's name as the start of a clip's file name. A name keeps its blanks and every other
// character of any script, except those a file name cannot hold or that would make a clip hard to
// find: "/", NUL and the other control characters (U+0001..U+001F, U+007F..U+009F) become "_", and so
// does a "." at the start (a file whose name begins with a dot is
// hidden from file managers and from the dialog of "Opname laden").
std::string clipNaamDeel(const std::string &catNaam);

// The clip paths (Wave) of the questions of the bank whose file name, the part after the last "/",
// is the same as that of `pad`: the only ones that can name the same file as `pad` but for links,
// which the caller settles by asking the file system.
std::vector<std::string> wavesMetZelfdeNaam(const TVragenbank &bank, const std::string &pad);

// The folder of a path: everything before its last "/". The root keeps its "/" ("/Kwistelenfile" gives
// "/"), as does a folder whose name ends in a doubled "/"; a path without "/" has no folder ("").
std::string mapDeel(const std::string &pad);

// Appends a question to category c (which must be a category of the bank) and returns its number.
// Goed and Fout start at 0, Gehad at false, HerkomstCat is the category's name; texts are kept as
// given, untrimmed.
int32_t vraagToevoegen(TVragenbank &bank, int32_t c, const std::string &vraag, const std::string &antwoord,
                       const std::string &wave, const std::string &laatst);

} // namespace kw
