#pragma once
// The learning schedule's section of a lesson file, after the last question:
//
//   -kwistelen-leerschema-
//   1                          the section's version
//   0.9                        the desired retention
//   w1 w2 … w21                the model's weights, or an empty line for its defaults
//   N                          the number of history lines that follow
//   c q r t:g t:g …            N lines: category, question (as numbered in the file, from 1), direction
//                              (0 as made, 1 reversed), then every review as seconds since 1970 (UTC),
//                              ':' and its rating 1–4, oldest first
//
// Every line ends with CR LF and everything in it is ASCII; fields are separated by one blank. A
// history line exists only for a question and direction with at least one review, and the lines come in
// the order of category, question and direction. Lines after the N history lines are kept as they were
// and written back unchanged, for later versions of the section.
#include "geschiedenis.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kw {

inline constexpr std::string_view leerschemaMarkering = "-kwistelen-leerschema-";

struct Leerschema {
    static constexpr int32_t huidigeVersie = 1;
    static constexpr double standaardRetentie = 0.9;
    static constexpr double minRetentie = 0.70;
    static constexpr double maxRetentie = 0.97;
    static constexpr size_t aantalGewichten = 21;

    int32_t versie = huidigeVersie;
    double retentie = standaardRetentie;
    // Empty for the model's defaults, else aantalGewichten numbers, as read.
    std::vector<double> gewichten;
    // The lines after the histories, without their line ends.
    std::vector<std::string> rest;

    // Nothing here that a lesson without the section would not give: the default retention and
    // weights and no further lines.
    bool standaard() const noexcept
    {
        return versie == huidigeVersie && retentie == standaardRetentie && gewichten.empty() && rest.empty();
    }
    bool operator==(const Leerschema &) const = default;
};

// The reviews of question `vraag` of category `cat` in direction `richting`.
struct VraagGeschiedenis {
    int32_t cat = 0;
    int32_t vraag = 0;
    uint8_t richting = 0;
    Geschiedenis herhalingen;
    bool operator==(const VraagGeschiedenis &) const = default;
};

// Why a section was refused: the line of the file it concerns (counted from 1) and what is wrong
// with it, as a Dutch sentence for the user.
struct LeerschemaFout {
    int64_t regel = 0;
    std::string tekst;
    bool operator==(const LeerschemaFout &) const = default;
};

struct LeerschemaLezing {
    // Set when the section was refused; the schedule and the histories are then left empty.
    std::optional<LeerschemaFout> fout;
    Leerschema schema;
    // In the order of the file: category, question, direction.
    std::vector<VraagGeschiedenis> geschiedenissen;
};

// Whether category c holds a question q (both counted from 1, as in the file).
using VraagBestaat = std::function<bool(int32_t c, int32_t q)>;

// Reads the section from its lines (without their line ends), the first being the marker at line
// `markeringRegel` of the file; the lines after the histories become the schedule's `rest`. A section
// that breaks its rules is refused whole, naming the line at fault.
LeerschemaLezing leesLeerschema(std::span<const std::string_view> regels, int64_t markeringRegel,
                                const VraagBestaat &bestaat);

// The lines of a text: each ends with CR LF, a lone CR or a lone LF; a last line without line end
// counts too, an empty text has none.
std::vector<std::string_view> splitsRegels(std::string_view tekst);

// Hands every history of a lesson to `geef`, in the order of category, question and direction
// (empty ones may be handed too; they are left out).
using Geef = std::function<void(int32_t c, int32_t q, uint8_t richting, const Geschiedenis &)>;
using GeschiedenisWandeling = std::function<void(const Geef &geef)>;

// Writes the section for `schema` and the histories `wandeling` walks over, handing its bytes to `uit`
// in pieces of about 1 MB (as the lesson writer hands on the rest of the file). Nothing at all is
// written when no question has a review and the schedule holds nothing but its defaults, so that a
// lesson without reviews stays as it was. Throws std::invalid_argument, before anything is written,
// when the walk is not in order or names a direction other than 0 or 1 or a number below 1, or when
// the schedule's version, retention, weights or kept lines are not what the reader takes: what it
// would write could not be read back.
void schrijfLeerschema(const Leerschema &schema, const GeschiedenisWandeling &wandeling,
                       const std::function<void(std::string_view)> &uit);
// The same, appended to `uit`.
void schrijfLeerschema(std::string &uit, const Leerschema &schema, const GeschiedenisWandeling &wandeling);
// The same for histories in a list.
void schrijfLeerschema(std::string &uit, const Leerschema &schema, std::span<const VraagGeschiedenis> lijst);

} // namespace kw
