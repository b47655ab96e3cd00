#include "resultatenafdruk.h"

#include "codec.h"
#include "procent.h"

namespace kw {

Afdruk resultatenVanBeurt(const TBeurt &beurt, const TVragenbank &bank, const QString &datum)
{
    static const std::string geen;
    const auto veld = [&](const stringarray &tabel, const FoutRegel *r) -> const std::string & {
        if (!r || !bank.isVraag(r->CatNr, r->VraagNr) || r->VraagNr >= static_cast<int64_t>(tabel[r->CatNr].size()))
            return geen;
        return tabel[r->CatNr][r->VraagNr];
    };
    std::vector<FoutAfdruk> fouten;
    for (int64_t i = 1; i <= beurt.AantFout; ++i) {
        const FoutRegel *r = beurt.fout(i);
        const std::string &wave = veld(bank.Wave, r);
        fouten.push_back({afdrukTekst(veld(bank.Vraag, r), wave), r ? naarQt(r->GegevenAntwoord) : QString(),
                          afdrukTekst(veld(bank.Antwoord, r), wave)});
    }
    const int64_t goed = beurt.AantGoed, fout = beurt.AantFout;
    return resultatenAfdruk(naarQt(bank.Gebruiker.Naam), naarQt(bank.naam(bank.HuidigeCat)), datum, goed, fout,
                            procent(goed, goed + fout), fouten);
}

} // namespace kw
