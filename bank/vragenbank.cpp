#include "vragenbank.h"

namespace kw {

TVragenbank Vragenbank;

namespace {
const std::string leeg;
}

const std::string &TVragenbank::naam(int64_t c) const
{
    return isCategorie(c) ? CatNaam[c] : leeg;
}

int32_t TVragenbank::nieuweCategorie(const std::string &naam)
{
    const int32_t n = AantCat + 1;
    CatNaam.resize(n + 1);
    AantVragen.resize(n + 1);
    for (auto *t : {&Vraag, &Antwoord, &HerkomstCat, &Laatst, &Wave})
        t->resize(n + 1);
    Goed.resize(n + 1);
    Fout.resize(n + 1);
    Gehad.resize(n + 1);
    CatNaam[n] = naam;
    AantVragen[n] = 0;
    AantCat = n;
    return n;
}

void TVragenbank::rijenOpMaat(int32_t c)
{
    const size_t n = static_cast<size_t>(AantVragen[c]) + 1;
    for (auto *t : {&Vraag, &Antwoord, &HerkomstCat, &Laatst, &Wave})
        (*t)[c].resize(n);
    Goed[c].resize(n);
    Fout[c].resize(n);
    Gehad[c].resize(n);
}

void TVragenbank::wisselVraagAntwoord(int32_t c)
{
    Vraag[c].swap(Antwoord[c]);
    if (Omgedraaid.size() <= size_t(c))
        Omgedraaid.resize(size_t(c) + 1);
    Omgedraaid[c] = !Omgedraaid[c];
    categorieGewijzigd(c);
}

void TVragenbank::categorieGewijzigd(int32_t c)
{
    if (c < 0)
        return;
    if (CatGeneratie.size() <= size_t(c))
        CatGeneratie.resize(size_t(c) + 1);
    ++CatGeneratie[c];
}

} // namespace kw
