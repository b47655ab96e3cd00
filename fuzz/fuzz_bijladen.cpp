// The merge on any bytes, into a few kinds of bank (empty; ordinary; with an editor-made category
// without rows and two categories of the same name).
// Whatever happens, the questions already in the bank stay as they were, and every count matches its
// tables. An error in the headers or a refused owner leaves the bank exactly as it was. A file that
// the loader reads in full merges into the bank as its categories say: questions appended to the
// last category of the same name, other categories added in file order. A UTF-8 file (byte-order
// mark) that is not UTF-8 throughout is refused before the bank is touched.
#include "bijladen.h"
#include "errors.h"
#include "fuzzhulp.h"
#include "lesbestand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

kw::TVragenbank maakBank(unsigned soort)
{
    kw::TVragenbank b;
    b.Gebruiker = {"jan", "geheim"};
    b.WerkMap = "/lessen";
    b.HuidigeCat = 2;
    if (soort == 0)
        return b;
    const std::string les = "jan\r\ngeheim\r\n3\r\nDieren\r\n2\r\nKleuren\r\n1\r\nLeeg\r\n0\r\n"
                            "hond\r\ndog\r\nDieren\r\n3\r\n1\r\n01-12-2025\r\n\r\n"
                            "-geluid-\r\ncat\r\nDieren\r\n0\r\n0\r\n\r\n/clips/kat.wav\r\n"
                            "rood\r\nred\r\nKleuren\r\n1\r\n2\r\n02-01-2026\r\n\r\n";
    kw::RegelLezer lezer(les);
    lezer.volgende();
    lezer.volgende();
    kw::leesLesInhoud(lezer, b);
    if (soort == 2) {
        b.nieuweCategorie("Nieuw");
        b.nieuweCategorie("Dieren");
        b.categorie(b.AantCat())->Vragen.resize(1);
        b.opgave(b.AantCat(), 1)->Vraag = "paard";
        b.opgave(1, 1)->Gehad = 1;
    }
    return b;
}

// What the merge must give, worked out from the bank before and the file as the loader reads it.
kw::TVragenbank verwacht(const kw::TVragenbank &voor, const kw::TVragenbank &bestand)
{
    kw::TVragenbank b = voor;
    for (int32_t k = 1; k <= bestand.AantCat(); ++k) {
        int32_t doel = 0;
        for (int32_t c = 1; c <= voor.AantCat(); ++c)
            if (voor.CatNaam(c) == bestand.CatNaam(k))
                doel = c;
        if (doel == 0)
            doel = b.nieuweCategorie(bestand.CatNaam(k));
        for (int32_t q = 1; q <= bestand.AantVragen(k); ++q) {
            kw::Opgave o = *bestand.opgave(k, q);
            o.Gehad = false;
            b.categorie(doel)->Vragen.push_back(std::move(o));
        }
    }
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned soort = data[0] % 3;
    const std::string_view bestand(reinterpret_cast<const char *>(data) + 1, size - 1);

    const kw::TVragenbank voor = maakBank(soort);
    kw::TVragenbank bank = voor;
    // A password line that is a hash as the program writes them would cost a verification of 64 MiB:
    // such a file is merged for a name that no line can hold (a line break), and refused before its
    // hash is verified.
    kw::TGebruiker gebruiker = bank.Gebruiker;
    kw::RegelLezer kop(bestand);
    kop.volgende();
    const bool hash = kw::isWachtwoordHash(kop.volgende());
    if (hash)
        gebruiker.Naam = "\n";
    bool gelukt = false;
    bool bankOnveranderd = false;
    std::optional<kw::LeerschemaFout> schemaFout;
    try {
        gelukt = kw::bijladen(bestand, gebruiker, bank, schemaFout) == kw::Eigenaar::Toegestaan;
        KW_EIS(gelukt || !schemaFout);
        bankOnveranderd = !gelukt;
        KW_EIS(!hash || !gelukt);
    } catch (const kw::EConvertError &f) {
        KW_EIS(!f.tekst().empty());
    } catch (const kw::Fout &f) {
        // Errors in the headers come before the bank is touched.
        KW_EIS(!f.tekst().empty());
        bankOnveranderd = true;
    }
    kwfuzz::controleerBank(bank);
    if (bankOnveranderd) {
        KW_EIS(kwfuzz::zelfde(bank, voor));
        return 0;
    }
    // Nothing already there changes: the old categories keep their names and their questions lead
    // them.
    KW_EIS(bank.AantCat() >= voor.AantCat());
    KW_EIS(bank.HuidigeCat == voor.HuidigeCat && bank.WerkMap == voor.WerkMap);
    for (int32_t c = 1; c <= voor.AantCat(); ++c) {
        KW_EIS(bank.CatNaam(c) == voor.CatNaam(c));
        KW_EIS(bank.AantVragen(c) >= voor.AantVragen(c));
        for (int32_t q = 1; q <= voor.AantVragen(c); ++q)
            KW_EIS(bank.opgave(c, q)->Vraag == voor.opgave(c, q)->Vraag && bank.opgave(c, q)->Antwoord == voor.opgave(c, q)->Antwoord &&
                   bank.opgave(c, q)->Goed == voor.opgave(c, q)->Goed && bank.opgave(c, q)->Fout == voor.opgave(c, q)->Fout &&
                   bank.opgave(c, q)->Gehad == voor.opgave(c, q)->Gehad && bank.opgave(c, q)->Wave == voor.opgave(c, q)->Wave);
    }
    if (!gelukt)
        return 0;
    // A UTF-8 file makes the lesson one that is saved as UTF-8; a Windows-1252 file leaves it as it was.
    KW_EIS(bank.Utf8 == (voor.Utf8 || kw::RegelLezer(bestand).utf8()));

    // A file the loader reads in full: compare with the merge worked out by hand. The file's reviews
    // come with its questions, and its schedule is refused by the merge exactly when the loader
    // refuses it; the bank keeps its own retention and weights.
    kw::RegelLezer lezer(bestand);
    lezer.volgende();
    lezer.volgende();
    kw::TVragenbank gelezen;
    std::optional<kw::LeerschemaFout> gelezenFout;
    try {
        kw::leesLesInhoud(lezer, gelezen, gelezenFout);
    } catch (const kw::Fout &) {
        return 0;
    }
    KW_EIS(schemaFout == gelezenFout);
    KW_EIS(kwfuzz::zelfde(bank, verwacht(voor, gelezen)));
    return 0;
}
