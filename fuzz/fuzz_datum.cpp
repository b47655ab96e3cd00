// Text to date on any bytes, in a few short date formats and in formats made from the input itself.
// A text either reads as a real calendar date or ends with the conversion error naming the text; a
// date read is written back as text that reads as the same date (for two-digit years: within the
// window around the current year); and day numbers and calendar dates convert back and forth.
#include "dateconv.h"
#include "errors.h"
#include "fuzzhulp.h"

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    static const std::array<const char *, 8> formaten = {"dd-MM-yyyy", "d-M-yyyy", "M/d/yy",   "yyyy-MM-dd",
                                                         "d.M.yyyy",   "dd/MM/yy", "d MMM yyyy", "yy.M.d"};
    const unsigned keuze = data[0] % 9;
    const int huidigJaar = 1950 + (data[1] | (data[2] << 8)) % 200;
    std::string_view rest(reinterpret_cast<const char *>(data) + 3, size - 3);

    kw::DatumPatroon patroon;
    if (keuze < formaten.size()) {
        patroon = kw::patroonUitFormaat(formaten[keuze]);
    } else {
        // A format of the input's own: the text up to the first line end.
        const size_t eind = rest.find('\n');
        patroon = kw::patroonUitFormaat(rest.substr(0, eind));
        rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
    }

    // Leading blanks are passed over, so a blank in front changes nothing: this also holds the quick
    // reading of the common ten-character shape to the full one. The remembering reader agrees, the
    // second time too.
    const std::optional<double> gelezen = kw::probeerStrToDate(rest, patroon, huidigJaar);
    KW_EIS(kw::probeerStrToDate(" " + std::string(rest), patroon, huidigJaar) == gelezen);
    kw::DatumLezer lezer(patroon, huidigJaar);
    KW_EIS(lezer.lees(rest) == gelezen);
    KW_EIS(lezer.lees(rest) == gelezen);

    double dag = 0;
    try {
        dag = kw::StrToDate(rest, patroon, huidigJaar);
    } catch (const kw::EConvertError &f) {
        KW_EIS(f.tekst() == "'" + std::string(rest) + "' is not a valid date");
        KW_EIS(!gelezen);
        return 0;
    }
    KW_EIS(gelezen && *gelezen == dag);
    int j = 0, m = 0, d = 0;
    kw::kalenderdatum(static_cast<int>(dag), j, m, d);
    KW_EIS(kw::geldigeDatum(j, m, d));
    KW_EIS(kw::dagnummer(j, m, d) == static_cast<int>(dag));

    const bool inVenster = j >= huidigJaar - 50 && j < huidigJaar + 50;
    if (patroon.jaarVierCijfers || inVenster) {
        const std::string terug = kw::DateToStr(dag, patroon);
        KW_EIS(kw::StrToDate(terug, patroon, huidigJaar) == dag);
    }
    return 0;
}
