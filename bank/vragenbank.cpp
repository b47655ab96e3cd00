#include "vragenbank.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kw {

TVragenbank Vragenbank;

namespace {
const std::string leeg;

int32_t dagCode(int dag, bool gelezen, const std::string &laatst, const std::string &antwoord)
{
    if (laatst.empty())
        return antwoord == geluidMarker ? TVragenbank::geluidAntwoord : TVragenbank::geenDatum;
    if (!gelezen)
        return TVragenbank::onleesbareDatum;
    return antwoord == geluidMarker ? TVragenbank::geluidAntwoord : dag;
}
} // namespace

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
    markeerGewijzigd();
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
    markeerGewijzigd();
}

bool TVragenbank::dagenGeldig(int32_t c) const
{
    const LaatstDagen &d = m_dagen;
    return c >= 0 && d.c == c && size_t(c) < Laatst.size() && size_t(c) < Antwoord.size() &&
           d.laatst == Laatst.versie() && d.antwoord == Antwoord.versie();
}

const std::vector<int32_t> &TVragenbank::laatstDagen(int32_t c, const DatumPatroon &p, int jaar) const
{
    static const std::vector<int32_t> geen;
    if (c < 0 || size_t(c) >= Laatst.size() || size_t(c) >= Antwoord.size())
        return geen;
    LaatstDagen &d = m_dagen;
    if (dagenGeldig(c) && d.patroon == p && d.jaar == jaar)
        return d.dag;
    const auto &laatst = Laatst[c];
    const auto &antwoord = Antwoord[c];
    size_t n = std::min(laatst.size(), antwoord.size());
    if (n <= 1)
        n = 0;
    d.c = -1;  // not valid while being read (reading may run out of memory)
    d.dag.resize(n);
    DatumLezer datums(p, jaar);
    for (size_t i = 1; i < n; ++i) {
        int dag = 0;
        const bool gelezen = !laatst[i].empty() && datums.leesDag(laatst[i], dag);
        d.dag[i] = dagCode(dag, gelezen, laatst[i], antwoord[i]);
    }
    d.patroon = p;
    d.jaar = jaar;
    d.laatst = Laatst.versie();
    d.antwoord = Antwoord.versie();
    d.c = c;
    return d.dag;
}

void TVragenbank::zetLaatst(int32_t c, int32_t q, std::string tekst)
{
    if (!isCategorie(c) || q < 1 || size_t(q) >= std::as_const(Laatst)[c].size())
        return;
    const bool bijhouden = dagenGeldig(c) && size_t(q) < m_dagen.dag.size();
    std::string &laatst = Laatst[c][size_t(q)];
    laatst = std::move(tekst);
    markeerGewijzigd();
    if (!bijhouden)
        return;
    LaatstDagen &d = m_dagen;
    const std::optional<double> dag = laatst.empty() ? std::nullopt : probeerStrToDate(laatst, d.patroon, d.jaar);
    d.dag[size_t(q)] = dagCode(dag ? static_cast<int>(*dag) : 0, dag.has_value(), laatst,
                               std::as_const(Antwoord)[c][size_t(q)]);
    d.laatst = Laatst.versie();
}

} // namespace kw
