// The lesson reader on any bytes, Windows-1252 or UTF-8 (a file beginning with the byte-order mark):
// it ends with the program's own error or with a bank whose counts match its tables and whose texts
// are all UTF-8, and what it read is written back and read again without change. A broken UTF-8
// file is refused with a message naming a line of the file. The owner check and the form of password
// hashes are tried on every file, without computing a hash.
#include "ansi.h"
#include "errors.h"
#include "fuzzhulp.h"
#include "intconv.h"
#include "lesbestand.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool allesUtf8(const kw::TVragenbank &b)
{
    bool ok = kw::isUtf8(b.Gebruiker.Naam) && kw::isUtf8(b.Gebruiker.Wachtwoord);
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        ok = ok && kw::isUtf8(b.CatNaam(c));
        for (const kw::Opgave &o : b.categorie(c)->Vragen)
            for (const std::string *tekst : {&o.Vraag, &o.Antwoord, &o.HerkomstCat, &o.Laatst, &o.Wave})
                ok = ok && kw::isUtf8(*tekst);
    }
    return ok;
}

// The line a UTF-8 error names must be one that is not UTF-8.
void controleerUtf8Melding(std::string_view invoer, std::string_view melding)
{
    constexpr std::string_view begin = "Ongeldig lesbestand: regel ";
    const size_t nummer = std::stoul(std::string(melding.substr(begin.size())));
    kw::RegelLezer opnieuw(invoer);
    KW_EIS(opnieuw.utf8());
    KW_EIS(nummer >= 1);
    for (size_t r = 1; r < nummer; ++r) {
        KW_EIS(!opnieuw.opEinde());
        opnieuw.volgende();
    }
    KW_EIS(!kw::isUtf8(opnieuw.volgende()));
}

// The owner check on a cheap path. A password line that is a hash as the program writes them is
// looked at only in its form (each verification would take 64 MiB and a tenth of a second), and
// checked for a name that no line can hold (a line break), which is refused before the hash is
// verified. Every other line is decided without hashing: a line that begins as a hash opens nothing,
// not even typed as it stands; any other is the password of a lesson saved before, which opens with
// itself.
void controleerEigenaar(const std::string &naam, const std::string &wachtwoord)
{
    const kw::TGebruiker jan{"jan", "geheim"}, niemand{"\n", "geheim"}, zelf{naam, wachtwoord};
    if (kw::isWachtwoordHash(wachtwoord)) {
        KW_EIS(wachtwoord.starts_with("$argon2id$v=19$m=65536,t=2,p=1$"));
        KW_EIS(wachtwoord.size() < 128 && wachtwoord.find('\0') == std::string::npos);
        KW_EIS(kw::eigenaarControle(naam, wachtwoord, niemand) == kw::Eigenaar::AnderePersoon);
        return;
    }
    const kw::Eigenaar e = kw::eigenaarControle(naam, wachtwoord, jan);
    KW_EIS((e == kw::Eigenaar::Toegestaan) == (*kw::eigenaarMelding(e) == '\0'));
    if (wachtwoord == kw::algemeenWachtwoord) {
        KW_EIS(e == kw::Eigenaar::Toegestaan);
        return;
    }
    const kw::Eigenaar eigen = kw::eigenaarControle(naam, wachtwoord, zelf);
    if (wachtwoord.starts_with(kw::wachtwoordHashBegin))
        KW_EIS(eigen == kw::Eigenaar::FoutWachtwoord && e != kw::Eigenaar::Toegestaan);
    else
        KW_EIS(eigen == kw::Eigenaar::Toegestaan);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view invoer(reinterpret_cast<const char *>(data), size);
    kw::RegelLezer lezer(invoer);
    std::string naam, wachtwoord;
    // The reader is tried on every file, refused owners too.
    kw::TVragenbank bank;
    try {
        naam = lezer.tekst();
        wachtwoord = lezer.tekst();
        controleerEigenaar(naam, wachtwoord);
        kw::leesLesInhoud(lezer, bank);
    } catch (const kw::Fout &f) {
        // The half-read bank is thrown away by the caller; the message must say something, and what
        // it quotes of the file is UTF-8 as every text of the program.
        const std::string_view melding = f.tekst();
        KW_EIS(!melding.empty());
        KW_EIS(kw::isUtf8(melding));
        // A UTF-8 file is refused at its first line that is not UTF-8, and the message names it.
        if (melding.starts_with("Ongeldig lesbestand: regel ") && melding.ends_with(" is geen geldige UTF-8-tekst"))
            controleerUtf8Melding(invoer, melding);
        return 0;
    }
    kwfuzz::controleerBank(bank);
    KW_EIS(allesUtf8(bank) && kw::isUtf8(naam) && kw::isUtf8(wachtwoord));
    KW_EIS(bank.Utf8 == lezer.utf8());
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        for (int32_t q = 1; q <= bank.AantVragen(c); ++q)
            KW_EIS(!bank.opgave(c, q)->Gehad);

    // Written by the program and read back: the same lesson, line for line; a lesson read from UTF-8
    // is written as UTF-8 again. Written open to everyone: any other password line is written as a hash,
    // which costs 64 MiB.
    bank.Gebruiker = {naam, kw::algemeenWachtwoord};
    const std::string tekst = kw::lesTekst(bank);
    kw::RegelLezer terug(tekst);
    KW_EIS(terug.utf8() == kw::lesInUtf8(bank));
    KW_EIS(!lezer.utf8() || terug.utf8());
    KW_EIS(terug.tekst() == naam);
    KW_EIS(terug.tekst() == kw::algemeenWachtwoord);
    kw::TVragenbank bank2;
    kw::leesLesInhoud(terug, bank2);
    // Nothing after the last question but the schedule, and that only when there is one to keep.
    const bool metSchema = !terug.opEinde();
    KW_EIS(!metSchema || terug.data().substr(terug.positie()).starts_with(kw::leerschemaMarkering));
    bool herhalingen = false;
    for (const kw::Categorie &cat : bank.Categorieen)
        for (const kw::Opgave &o : cat.Vragen)
            herhalingen = herhalingen || !o.Herhalingen[0].leeg() || !o.Herhalingen[1].leeg();
    KW_EIS(metSchema == (herhalingen || !bank.Schema.standaard()));
    bank2.Gebruiker = bank.Gebruiker;
    KW_EIS(kwfuzz::zelfde(bank, bank2));
    KW_EIS(kw::lesTekst(bank2) == tekst);
    // A Windows-1252 file that stays Windows-1252 is written with the very bytes it was read from,
    // line by line (a number as the program writes numbers), up to its schedule, which is written as
    // the program writes it.
    if (!lezer.utf8() && !terug.utf8()) {
        kw::RegelLezer a(invoer), b(tekst);
        int64_t regels = 3 + 2 * int64_t(bank.AantCat());
        for (int32_t c = 1; c <= bank.AantCat(); ++c)
            regels += 7 * int64_t(bank.AantVragen(c));
        for (int regel = 1; !b.opEinde() && regel <= regels; ++regel) {
            const std::string_view x = a.volgende(), y = b.volgende();
            KW_EIS(x == y || regel == 2 || (kw::probeerStrToInt(y) && kw::probeerStrToInt(x) == kw::probeerStrToInt(y)));
        }
    }
    return 0;
}
