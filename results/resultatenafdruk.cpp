#include "resultatenafdruk.h"

#include "codec.h"
#include "procent.h"

namespace kw {

Afdruk resultatenVanBeurt(const TBeurt &beurt, const TVragenbank &bank, const QString &datum)
{
    static const std::string geen;
    const auto veld = [&](std::string Opgave::*tekst, const FoutRegel *r) -> const std::string & {
        const Opgave *o = r ? bank.opgave(r->CatNr, r->VraagNr) : nullptr;
        return o ? o->*tekst : geen;
    };
    std::vector<FoutAfdruk> fouten;
    for (int64_t i = 1; i <= beurt.AantFout; ++i) {
        const FoutRegel *r = beurt.fout(i);
        const std::string &wave = veld(&Opgave::Wave, r);
        fouten.push_back({afdrukTekst(veld(&Opgave::Vraag, r), wave), r ? naarQt(r->GegevenAntwoord) : QString(),
                          afdrukTekst(veld(&Opgave::Antwoord, r), wave)});
    }
    const int64_t goed = beurt.AantGoed, fout = beurt.AantFout;
    return resultatenAfdruk(naarQt(bank.Gebruiker.Naam), naarQt(bank.naam(bank.HuidigeCat)), datum, goed, fout,
                            procent(goed, goed + fout), fouten);
}

} // namespace kw
