// The lesson reader on any bytes: it ends with the program's own error or with a bank whose counts
// match its tables, and what it read is written back and read again without change.
#include "errors.h"
#include "fuzzhulp.h"
#include "lesbestand.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view invoer(reinterpret_cast<const char *>(data), size);
    kw::RegelLezer lezer(invoer);
    const std::string naam(lezer.volgende());
    const std::string wachtwoord(lezer.volgende());
    const kw::TGebruiker gebruiker{"jan", "geheim"};
    const kw::Eigenaar e = kw::eigenaarControle(naam, wachtwoord, gebruiker);
    KW_EIS((e == kw::Eigenaar::Toegestaan) == (*kw::eigenaarMelding(e) == '\0'));

    // The reader is tried on every file, refused owners too.
    kw::TVragenbank bank;
    try {
        kw::leesLesInhoud(lezer, bank);
    } catch (const kw::Fout &f) {
        // The half-read bank is thrown away by the caller; the message must say something.
        KW_EIS(!f.tekst().empty());
        return 0;
    }
    kwfuzz::controleerBank(bank);
    for (int32_t c = 1; c <= bank.AantCat; ++c)
        for (int32_t q = 1; q <= bank.AantVragen[c]; ++q)
            KW_EIS(!bank.Gehad[c][q]);

    // Written by the program and read back: the same lesson, line for line.
    bank.Gebruiker = {naam, wachtwoord};
    const std::string tekst = kw::lesTekst(bank);
    kw::RegelLezer terug(tekst);
    KW_EIS(terug.volgende() == naam);
    KW_EIS(terug.volgende() == wachtwoord);
    kw::TVragenbank bank2;
    kw::leesLesInhoud(terug, bank2);
    KW_EIS(terug.opEinde());
    bank2.Gebruiker = bank.Gebruiker;
    KW_EIS(kwfuzz::zelfde(bank, bank2));
    KW_EIS(kw::lesTekst(bank2) == tekst);
    return 0;
}
