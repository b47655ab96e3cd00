#pragma once
// A generated lesson read into a bank of its own, as loading reads it (owner lines passed over), with
// its first category chosen.
#include "lesbestand.h"
#include "lesgenerator.h"
#include "vragenbank.h"

namespace kwbench {

inline kw::TVragenbank lesBank(const LesOpties &opties)
{
    const std::string les = maakLes(opties);
    kw::RegelLezer lezer(les);
    lezer.volgende();
    lezer.volgende();
    kw::TVragenbank nieuw;
    kw::leesLesInhoud(lezer, nieuw);
    nieuw.HuidigeCat = 1;
    return nieuw;
}

} // namespace kwbench
