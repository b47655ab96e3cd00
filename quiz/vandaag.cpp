#include "vandaag.h"

#include "herhaalschema.h"

#include <algorithm>
#include <limits>

namespace kw {

VandaagAanDeBeurt vandaagAanDeBeurt(const TVragenbank &bank, int32_t c, bool andersom, int64_t dag,
                                    int32_t nieuwPerDag, int32_t hoeveel)
{
    VandaagAanDeBeurt uit;
    const Categorie *cat = bank.categorie(c);
    if (!cat)
        return uit;
    const Gewichten g = gewichtenVan(bank.Schema);
    const Model model(g);
    const double retentie = bank.Schema.retentie;
    const size_t r = andersom ? 1 : 0;
    Leerdagen dagen;
    std::vector<Herhaling> buffer;

    struct Verval {
        double kans;
        int32_t q;
    };
    std::vector<Verval> verval;
    std::vector<int32_t> nieuw;
    int64_t vandaagBegonnen = 0;
    const int32_t n = static_cast<int32_t>(cat->Vragen.size());
    for (int32_t q = 1; q <= n; ++q) {
        const Opgave &o = cat->Vragen[size_t(q - 1)];
        if (verwachtAntwoord(o, andersom) == geluidMarker)
            continue;
        const Geschiedenis &h = o.Herhalingen[r];
        if (h.leeg()) {
            nieuw.push_back(q);
            continue;
        }
        const Schema s = schemaVan(o, andersom, model, retentie, dagen, buffer);
        if (dagen.dag(buffer.front().tijd) == dag)
            ++vandaagBegonnen;
        if (s.vervaldag <= dag)
            verval.push_back({herinneringOp(s, dag, g), q});
    }
    const int64_t ruimte = std::max<int64_t>(0, int64_t(nieuwPerDag) - vandaagBegonnen);
    uit.herhalen = static_cast<int32_t>(verval.size());
    uit.nieuw = static_cast<int32_t>(std::min<int64_t>(ruimte, int64_t(nieuw.size())));
    // Only the first `hoeveel` are asked: just those put in order, least likely first and ties in
    // category order.
    const size_t max = static_cast<size_t>(std::max(hoeveel, 0));
    const auto eerst = verval.begin() + static_cast<ptrdiff_t>(std::min(max, verval.size()));
    std::partial_sort(verval.begin(), eerst, verval.end(),
                      [](const Verval &a, const Verval &b) { return a.kans < b.kans || (a.kans == b.kans && a.q < b.q); });
    for (auto v = verval.begin(); v != eerst; ++v)
        uit.vragen.push_back(v->q);
    for (int32_t i = 0; i < uit.nieuw && uit.vragen.size() < max; ++i)
        uit.vragen.push_back(nieuw[size_t(i)]);
    return uit;
}

void noteerHerhaling(TVragenbank &bank, int32_t c, int32_t q, bool andersom, bool goed, int64_t nu)
{
    Opgave *o = bank.statistiek(c, q);
    if (!o)
        return;
    Geschiedenis &h = o->Herhalingen[andersom ? 1 : 0];
    int64_t tijd = nu;
    if (const auto laatste = h.laatste())
        tijd = std::max(tijd, laatste->tijd);
    if (h.voegToe({tijd, goed ? Cijfer::Goed : Cijfer::Opnieuw}))
        bank.markeerGewijzigd();
}

void laatTerugkomen(TBeurt &beurt)
{
    const int32_t v = beurt.Volgnummer;
    const int32_t aantal = static_cast<int32_t>(beurt.Selectie.size()) - 1;
    if (v < 1 || v > aantal || beurt.AantTeVragen >= std::numeric_limits<int32_t>::max())
        return;
    const int32_t plek = std::min(v + 4, aantal + 1);
    beurt.Selectie.insert(beurt.Selectie.begin() + plek, beurt.Selectie[size_t(v)]);
    ++beurt.AantTeVragen;
}

} // namespace kw
