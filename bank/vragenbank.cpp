/*
 * Holds the out-of-line parts of TVragenbank: category names, adding a category, per-category
 * change counters and updating a single cached day number in place. zetLaatst writes a question's
 * date and, when the cached day numbers belong to that category, recomputes just that question's
 * entry, so the cache need not be read again.
 */
#include "vragenbank.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kw {

namespace {
// A static empty string, so that naam can return a reference even for a number that names no
// category.
const std::string leeg;

// Works like leesDagCode, but with the date already read. An empty Laatst is checked first, then
// an unreadable date, and the sound marker comes before a readable date.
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
    return isCategorie(c) ? Categorieen[size_t(c - 1)].Naam : leeg;
}

int32_t TVragenbank::nieuweCategorie(const std::string &naam)
{
    Categorieen.push_back(Categorie{naam, {}});
    markeerGewijzigd();
    return AantCat();
}

void TVragenbank::categorieGewijzigd(int32_t c)
{
    // Negative numbers are ignored. The list grows on demand: with an empty list, c = 4 resizes it
    // to 5 entries and sets entry 4 to 1.
    if (c < 0)
        return;
    if (CatGeneratie.size() <= size_t(c))
        CatGeneratie.resize(size_t(c) + 1);
    ++CatGeneratie[c];
    markeerGewijzigd();
}

bool TVragenbank::dagenGeldig(int32_t c) const
{
    return isCategorie(c) && m_dagen.c == c && m_dagen.versie == m_versie;
}

const std::vector<int32_t> &TVragenbank::laatstDagen(int32_t c, const DatumPatroon &p, int jaar) const
{
    static const std::vector<int32_t> geen;
    if (!isCategorie(c))
        return geen;
    // The empty callback only makes laatstDagenLangs fill or confirm the cache. Entry 0 of the
    // returned vector is unused.
    laatstDagenLangs(c, p, jaar, [](int32_t, const Opgave &, int32_t) {});
    return m_dagen.dag;
}

void TVragenbank::zetLaatst(int32_t c, int32_t q, std::string tekst)
{
    // statistiek does not raise m_versie, so getting the question does not by itself invalidate
    // the cached day numbers.
    Opgave *o = statistiek(c, q);
    if (!o)
        return;
    // Decided before Laatst changes: only a cache that belongs to c and already has an entry for q
    // is updated.
    const bool bijhouden = dagenGeldig(c) && size_t(q) < m_dagen.dag.size();
    o->Laatst = std::move(tekst);
    markeerGewijzigd();
    if (!bijhouden)
        return;
    LaatstDagen &d = m_dagen;
    // Read with the cache's own pattern and year, so the new entry matches the others in the
    // vector.
    const std::optional<double> dag = o->Laatst.empty() ? std::nullopt : probeerStrToDate(o->Laatst, d.patroon, d.jaar);
    d.dag[size_t(q)] = dagCode(dag ? static_cast<int>(*dag) : 0, dag.has_value(), o->Laatst, o->Antwoord);
}

} // namespace kw
