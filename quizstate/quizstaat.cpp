#include "quizstaat.h"

namespace kw {

void beginBeurt(TBeurt &beurt, const TVragenbank &bank)
{
    beurt.AantGoed = 0;
    beurt.AantFout = 0;
    beurt.Foutenlijst.assign(1, FoutRegel{});
    beurt.Volgnummer = 1;
    beurt.Generatie = bank.Generatie;
}

bool vanDezeLes(const TBeurt &beurt, const TVragenbank &bank)
{
    return beurt.Generatie == bank.Generatie;
}

void Omdraaien(TVragenbank &bank)
{
    const int32_t c = bank.HuidigeCat;
    if (!bank.isCategorie(c))
        return;
    bank.wisselVraagAntwoord(c);
}

void zetRichting(TVragenbank &bank, bool andersom)
{
    if (bank.omgedraaid(bank.HuidigeCat) != andersom)
        Omdraaien(bank);
}

} // namespace kw
