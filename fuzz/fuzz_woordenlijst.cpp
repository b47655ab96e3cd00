// The delimited word list reader on any bytes (UTF-8, UTF-16 with its byte-order mark, Windows-1252),
// with the separator it guesses. A list it takes gives a sound bank: at least one category, every
// question and answer filled, every text well-formed UTF-8 without a control character. Written out as
// CSV and read back, every category gives the same texts and statistics. A text without a quote is
// split by the direct splitter into the very records libcsv gives, with every separator.
#include "ansi.h"
#include "errors.h"
#include "fuzzhulp.h"
#include "woordenlijst.h"
#include "woordenlijstsplitsen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

void controleerLijst(std::string_view invoer)
{
    kw::LijstInstellingen in;
    in.bestandsCategorie = "lijst";
    in.vandaag = "01-01-2026";
    in.jaar = 2026;
    kw::TVragenbank b;
    try {
        b = kw::leesScheidingsLijst(invoer, kw::raadScheiding(invoer), in);
    } catch (const kw::EWoordenlijst &) {
        return;
    }
    kwfuzz::controleerBank(b);
    KW_EIS(b.AantCat() >= 1);
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        KW_EIS(b.AantVragen(c) >= 1);
        for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
            const kw::Opgave &o = *std::as_const(b).opgave(c, q);
            KW_EIS(!o.Vraag.empty() && !o.Antwoord.empty());
            for (const std::string *t : {&o.Vraag, &o.Antwoord, &b.CatNaam(c), &o.Laatst}) {
                KW_EIS(kw::isUtf8(*t));
                for (size_t i = 0; i < t->size(); ++i) {
                    const unsigned char ch = static_cast<unsigned char>((*t)[i]);
                    KW_EIS(ch >= 0x20 && ch != 0x7F);
                    KW_EIS(!(ch == 0xC2 && i + 1 < t->size() && static_cast<unsigned char>((*t)[i + 1]) <= 0x9F));
                }
            }
        }
        const std::string csv = kw::categorieCsv(b, c);
        KW_EIS(kw::raadScheiding(csv) == ',');
        in.bestandsCategorie = "terug";
        const kw::TVragenbank terug = kw::leesScheidingsLijst(csv, ',', in);
        KW_EIS(terug.AantCat() == 1 && terug.AantVragen(1) == b.AantVragen(c));
        for (int32_t q = 1; q <= b.AantVragen(c); ++q) {
            // Blanks around a field of the list were dropped when it was read; the CSV quotes all.
            const kw::Opgave &t = *terug.opgave(1, q), &o = *std::as_const(b).opgave(c, q);
            KW_EIS(t.Vraag == o.Vraag && t.Antwoord == o.Antwoord && t.Goed == o.Goed && t.Fout == o.Fout);
            KW_EIS(t.Laatst == o.Laatst && t.Wave == o.Wave);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view invoer(reinterpret_cast<const char *>(data), size);
    controleerLijst(invoer);
    if (invoer.find('"') == std::string_view::npos)
        for (const char scheiding : kw::scheidingen)
            KW_EIS(kw::detail::recordsZonderAanhaling(invoer, scheiding) ==
                   kw::detail::recordsMetLibcsv(invoer, scheiding));
    return 0;
}
