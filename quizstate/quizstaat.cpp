#include "quizstaat.h"

namespace kw {

void beginBeurt(TBeurt &beurt, const TVragenbank &bank, bool andersom)
{
    beurt.AantGoed = 0;
    beurt.AantFout = 0;
    beurt.Foutenlijst.assign(1, FoutRegel{});
    beurt.Volgnummer = 1;
    beurt.Generatie = bank.Generatie;
    beurt.Andersom = andersom;
}

bool vanDezeLes(const TBeurt &beurt, const TVragenbank &bank)
{
    return beurt.Generatie == bank.Generatie;
}

} // namespace kw
