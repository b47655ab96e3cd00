#include "selectie.h"

#include "errors.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace kw {

int64_t procent(int64_t deel, int64_t totaal)
{
    if (totaal == 0)
        return 0;
    const long double quotient = static_cast<long double>(deel) / static_cast<long double>(totaal);
    const long double p = quotient * 100.0L;
    // nearbyint rounds in the current rounding mode: to nearest, halves to even.
    const long double grens = 4.0e18L;
    return static_cast<int64_t>(std::nearbyint(std::clamp(p, -grens, grens)));
}

int64_t foutProcent(int32_t goed, int32_t fout)
{
    const int64_t totaal = static_cast<int64_t>(goed) + fout;
    return totaal == 0 ? 0 : procent(fout, totaal);
}

namespace {

template <class Rij>
bool heeft(const Rij &rij, int64_t i)
{
    return i >= 0 && i < static_cast<int64_t>(rij.size());
}

bool toegelaten(const TVragenbank &bank, const TAfvraagInstellingen &inst, int32_t c, int32_t i)
{
    const int32_t goed = heeft(bank.Goed[c], i) ? bank.Goed[c][i] : 0;
    const int32_t fout = heeft(bank.Fout[c], i) ? bank.Fout[c][i] : 0;
    switch (inst.Wat) {
    case 1:
        return true;
    case 2:
        return fout >= 1;
    case 3:
        return foutProcent(goed, fout) > inst.WatProc;
    default:
        return false;
    }
}

} // namespace

std::optional<std::string> AfvraagWatMaken(const TVragenbank &bank, const TAfvraagInstellingen &inst,
                                           TBeurt &beurt, const DatumPatroon &patroon)
{
    std::optional<std::string> eersteFout;
    const int32_t c = bank.HuidigeCat;
    const int32_t n = bank.aantal(c);
    beurt.Selectie.assign(1, 0);
    beurt.Selectie.reserve(static_cast<size_t>(std::max(n, 0)) + 1);
    for (int32_t i = 1; i <= n; ++i) {
        if (!bank.isVraag(c, i))
            break;
        const std::string &laatst = heeft(bank.Laatst[c], i) ? bank.Laatst[c][i] : std::string();
        if (!laatst.empty()) {
            try {
                if (StrToDate(laatst, patroon) < inst.VanafDatum)
                    break;
            } catch (const EConvertError &e) {
                if (!eersteFout)
                    eersteFout = e.what();
                continue;
            }
        }
        const std::string &antwoord = heeft(bank.Antwoord[c], i) ? bank.Antwoord[c][i] : std::string();
        if (toegelaten(bank, inst, c, i) && antwoord != geluidMarker)
            beurt.Selectie.push_back(i);
    }
    const int32_t aantal = static_cast<int32_t>(beurt.Selectie.size() - 1);
    beurt.AantTeVragen = std::min(aantal, inst.Hoeveel);
    return eersteFout;
}

bool volgendeInVolgorde(TBeurt &beurt)
{
    const int32_t v = beurt.Volgnummer;
    if (v < 1 || v > beurt.AantTeVragen || !heeft(beurt.Selectie, v))
        return false;
    beurt.HuidigeVraag = beurt.Selectie[v];
    return true;
}

bool volgendeWillekeurig(const TVragenbank &bank, TBeurt &beurt, std::mt19937 &generator)
{
    const int32_t c = bank.HuidigeCat;
    std::vector<int32_t> open;
    const int32_t aantal = std::min<int64_t>(beurt.AantTeVragen, static_cast<int64_t>(beurt.Selectie.size()) - 1);
    for (int32_t r = 1; r <= aantal; ++r) {
        const int32_t k = beurt.Selectie[r];
        if (bank.isVraag(c, k) && heeft(bank.Gehad[c], k) && !bank.Gehad[c][k])
            open.push_back(k);
    }
    if (open.empty())
        return false;
    std::uniform_int_distribution<size_t> kies(0, open.size() - 1);
    beurt.HuidigeVraag = open[kies(generator)];
    return true;
}

std::string trimAntwoord(std::string_view tekst)
{
    auto klein = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
    size_t begin = 0, eind = tekst.size();
    while (begin < eind && klein(tekst[begin]))
        ++begin;
    while (eind > begin && klein(tekst[eind - 1]))
        --eind;
    return std::string(tekst.substr(begin, eind - begin));
}

bool beoordeel(TVragenbank &bank, TBeurt &beurt, std::string_view getypt)
{
    const int32_t c = bank.HuidigeCat;
    const int32_t q = beurt.HuidigeVraag;
    const bool bestaat = bank.isVraag(c, q);
    beurt.LaatsteAntwoord = trimAntwoord(getypt);
    const std::string &verwacht = bestaat && heeft(bank.Antwoord[c], q) ? bank.Antwoord[c][q] : std::string();
    const bool goed = beurt.LaatsteAntwoord == verwacht;
    auto eenErbij = [](int32_t &teller) {
        if (teller < std::numeric_limits<int32_t>::max())
            ++teller;
    };
    if (goed) {
        eenErbij(beurt.AantGoed);
        if (bestaat && heeft(bank.Goed[c], q))
            eenErbij(bank.Goed[c][q]);
    } else {
        eenErbij(beurt.AantFout);
        if (bestaat && heeft(bank.Fout[c], q))
            eenErbij(bank.Fout[c][q]);
        beurt.Foutenlijst.resize(static_cast<size_t>(beurt.AantFout) + 1);
        beurt.Foutenlijst[beurt.AantFout] = FoutRegel{c, q, beurt.LaatsteAntwoord};
    }
    beurt.LaatsteGoed = goed;
    if (bestaat && heeft(bank.Gehad[c], q))
        bank.Gehad[c][q] = 1;
    return goed;
}

} // namespace kw
