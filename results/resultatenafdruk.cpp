#include "resultatenafdruk.h"

#include "codec.h"
#include "procent.h"

namespace kw {

Afdruk resultatenVanBeurt(const TBeurt &beurt, const TVragenbank &bank, const QString &datum)
{
    static const std::string geen;
    std::vector<FoutAfdruk> fouten;
    for (int64_t i = 1; i <= beurt.AantFout; ++i) {
        const FoutRegel *r = beurt.fout(i);
        const Opgave *o = r ? bank.opgave(r->CatNr, r->VraagNr) : nullptr;
        const std::string &wave = o ? o->Wave : geen;
        // As the quiz asked it: in its direction.
        fouten.push_back({afdrukTekst(o ? gesteldeVraag(*o, beurt.Andersom) : geen, wave),
                          r ? naarQt(r->GegevenAntwoord) : QString(),
                          afdrukTekst(o ? verwachtAntwoord(*o, beurt.Andersom) : geen, wave)});
    }
    const int64_t goed = beurt.AantGoed, fout = beurt.AantFout;
    return resultatenAfdruk(naarQt(bank.Gebruiker.Naam), naarQt(bank.naam(bank.HuidigeCat)), datum, goed, fout,
                            procent(goed, goed + fout), fouten);
}

} // namespace kw
