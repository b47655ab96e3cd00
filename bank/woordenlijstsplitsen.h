#pragma once
// The two ways a word list is split into records, side by side, for the tests and the fuzz target
// that hold them to each other: a text without a quote is split directly (the fast path
// leesScheidingsLijst and raadScheiding take), any text can be split by libcsv. For a text without
// a quote both must give the very same records. Not for the program's own use: it goes through
// woordenlijst.h.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kw::detail {

// Every record in the order of the text: the line it starts on (from 1) and its fields, blanks
// around an unquoted field dropped.
using LijstRecords = std::vector<std::pair<size_t, std::vector<std::string>>>;

// The direct split; only for a text without '"'.
LijstRecords recordsZonderAanhaling(std::string_view data, char scheiding);
// The split by libcsv, quotes honoured. Throws EWoordenlijst for a quote that is never closed.
LijstRecords recordsMetLibcsv(std::string_view data, char scheiding);

} // namespace kw::detail
