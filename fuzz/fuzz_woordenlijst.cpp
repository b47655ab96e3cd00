// The delimited word list reader on any bytes, with the separator it guesses. A list it takes gives a
// sound bank: at least one category, every question and answer filled, no text with a line break.
// Written out as CSV and read back, every category gives the same texts and statistics.
#include "errors.h"
#include "fuzzhulp.h"
#include "woordenlijst.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view invoer(reinterpret_cast<const char *>(data), size);
    kw::LijstInstellingen in;
    in.bestandsCategorie = "lijst";
    in.vandaag = "01-01-2026";
    in.jaar = 2026;
    kw::TVragenbank b;
    try {
        b = kw::leesScheidingsLijst(invoer, kw::raadScheiding(invoer), in);
    } catch (const kw::EWoordenlijst &) {
        return 0;
    }
    kwfuzz::controleerBank(b);
    KW_EIS(b.AantCat >= 1);
    for (int32_t c = 1; c <= b.AantCat; ++c) {
        KW_EIS(b.AantVragen[c] >= 1);
        for (int32_t q = 1; q <= b.AantVragen[c]; ++q) {
            KW_EIS(!b.Vraag[c][q].empty() && !b.Antwoord[c][q].empty());
            for (const std::string *t : {&b.Vraag[c][q], &b.Antwoord[c][q], &b.CatNaam[c], &b.Laatst[c][q]})
                KW_EIS(t->find_first_of("\r\n") == std::string::npos);
        }
        const std::string csv = kw::categorieCsv(b, c);
        KW_EIS(kw::raadScheiding(csv) == ',');
        in.bestandsCategorie = "terug";
        const kw::TVragenbank terug = kw::leesScheidingsLijst(csv, ',', in);
        KW_EIS(terug.AantCat == 1 && terug.AantVragen[1] == b.AantVragen[c]);
        for (int32_t q = 1; q <= b.AantVragen[c]; ++q) {
            // Blanks around a field of the list were dropped when it was read; the CSV quotes all.
            KW_EIS(terug.Vraag[1][q] == b.Vraag[c][q] && terug.Antwoord[1][q] == b.Antwoord[c][q]);
            KW_EIS(terug.Goed[1][q] == b.Goed[c][q] && terug.Fout[1][q] == b.Fout[c][q]);
            KW_EIS(terug.Laatst[1][q] == b.Laatst[c][q] && terug.Wave[1][q] == b.Wave[c][q]);
        }
    }
    return 0;
}
