#include "selectie.h"

#include "ansi.h"
#include "errors.h"
#include "klok.h"
#include "leerdag.h"
#include "vandaag.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace kw {

namespace {

template <class Rij>
bool heeft(const Rij &rij, int64_t i)
{
    return i >= 0 && i < static_cast<int64_t>(rij.size());
}

// foutProcent(goed, fout) > grens, mostly without floating point. The percentage rounds to more than
// grens exactly when the exact value 100 * fout / totaal lies above grens + 1/2: with a 64-bit
// significand the two roundings of the computation move the value by less than the distance
// between such a fraction and grens + 1/2 (at least 1 / (2 |totaal|)), so only a value exactly
// halfway needs the computation itself.
bool foutProcentBoven(int32_t goed, int32_t fout, int32_t grens)
{
    const int64_t totaal = static_cast<int64_t>(goed) + fout;
    // 100 f / t - (g + 1/2) has the sign of (200 f - (2g + 1) t) / t. A question without errors
    // (percentage 0) needs no case of its own: then the difference is -(2g + 1) t, never 0, and its
    // sign gives 0 > grens.
    const __int128 verschil = __int128(200) * fout - (__int128(2) * grens + 1) * totaal;
    if (verschil == 0 && totaal != 0)
        return foutProcent(goed, fout) > grens;
    // Chosen without a jump: a question never answered (totaal 0) is common and mixed among the rest.
    const bool boven = (verschil > 0) == (totaal > 0);
    const bool nul = totaal == 0;
    return (nul & (0 > grens)) | (!nul & boven);
}

// Whether the rule Wat admits a question with these counts.
bool toegelaten(int32_t wat, int32_t watProc, int32_t goed, int32_t fout)
{
    switch (wat) {
    case 1:
        return true;
    case 2:
        return fout >= 1;
    case 3:
        return foutProcentBoven(goed, fout, watProc);
    default:
        return false;
    }
}

// The day number of question o, d as the bank keeps it, for a quiz in reverse. The bank marks the
// questions whose Antwoord is the sound marker, which only the made direction leaves out; asked in
// reverse the expected answer is the Vraag, so a sound question (its Vraag the marker) drops out instead, and a
// question whose Antwoord is the marker is asked like any other: its date is read here (such questions
// are rare). An unreadable date stays unreadable, whichever way it is asked.
int32_t dagAndersom(const Opgave &o, int32_t d, const DatumPatroon &patroon, int jaar)
{
    if (d == TVragenbank::onleesbareDatum)
        return d;
    if (verwachtAntwoord(o, true) == geluidMarker)
        return TVragenbank::geluidAntwoord;
    if (d != TVragenbank::geluidAntwoord)
        return d;
    if (o.Laatst.empty())
        return TVragenbank::geenDatum;
    const std::optional<double> dag = probeerStrToDate(o.Laatst, patroon, jaar);
    return dag ? static_cast<int32_t>(*dag) : TVragenbank::onleesbareDatum;
}

} // namespace

std::optional<std::string> AfvraagWatMaken(const TVragenbank &bank, const TAfvraagInstellingen &inst,
                                           TBeurt &beurt, const DatumPatroon &patroon)
{
    std::optional<std::string> eersteFout;
    const int32_t c = bank.HuidigeCat;
    const int32_t n = bank.aantal(c);
    if (inst.Wat == 4) {
        // What is due today, in the order it is due; the from-date does not apply.
        const VandaagAanDeBeurt vandaag =
            vandaagAanDeBeurt(bank, c, inst.Andersom, leerdag(klokNu()), inst.NieuwPerDag, inst.Hoeveel);
        beurt.Selectie.assign(1, 0);
        beurt.Selectie.insert(beurt.Selectie.end(), vandaag.vragen.begin(), vandaag.vragen.end());
        beurt.AantTeVragen = static_cast<int32_t>(vandaag.vragen.size());
        return eersteFout;
    }
    beurt.Selectie.assign(1, 0);
    beurt.Selectie.reserve(static_cast<size_t>(std::max(n, 0)) + 1);
    // Today's year, for two-digit years, once for the whole scan.
    int jaar = 0, maand = 0, dag = 0;
    kalenderdatum(Vandaag(), jaar, maand, dag);
    // Copies of the settings: the scan writes the selection, which the compiler cannot tell apart from
    // the settings, so it would read them from memory again for every question.
    const int32_t wat = inst.Wat, watProc = inst.WatProc;
    const double vanaf = inst.VanafDatum;

    if (n > 0) {
        // The dates are read as the day numbers the bank keeps beside the texts; right after a load
        // (or a change) the bank reads them in the same pass.
        // A day number d passes the from-date when d >= drempel. The marks for an unreadable date and
        // a sound question lie below every drempel, the mark for no date above.
        double grens = std::ceil(vanaf);
        if (!(grens > double(TVragenbank::geluidAntwoord)))  // also a from-date that is no number
            grens = double(TVragenbank::geluidAntwoord) + 1;
        const int32_t drempel = static_cast<int32_t>(std::min(grens, double(TVragenbank::geenDatum)));
        // Every question is written at the next place and the place moves on only for a question
        // taken: no jump that depends on the answer, which a mix of taken and left questions would
        // mispredict.
        beurt.Selectie.resize(static_cast<size_t>(n) + 1);
        int32_t *const begin = beurt.Selectie.data();
        int32_t *uit = begin + 1;
        bool onleesbaar = false;
        // One loop for each direction: the made direction, the common one, reads the bank's numbers as
        // they are.
        const auto scan = [&](auto andersom) {
            bank.laatstDagenLangs(c, patroon, jaar, [&](int32_t i, const Opgave &o, int32_t d) {
                if constexpr (decltype(andersom)::value)
                    d = dagAndersom(o, d, patroon, jaar);
                *uit = i;
                onleesbaar |= d == TVragenbank::onleesbareDatum;
                uit += (d >= drempel) & toegelaten(wat, watProc, o.Goed, o.Fout);
            });
        };
        if (inst.Andersom)
            scan(std::true_type{});
        else
            scan(std::false_type{});
        beurt.Selectie.resize(static_cast<size_t>(uit - begin));
        if (onleesbaar) {
            const std::vector<int32_t> &dagen = bank.laatstDagen(c, patroon, jaar);
            const int32_t *dag = dagen.data();
            const int64_t k = std::find(dag + 1, dag + n + 1, TVragenbank::onleesbareDatum) - dag;
            try {
                StrToDate(bank.opgave(c, k)->Laatst, patroon, jaar);
            } catch (const EConvertError &e) {
                eersteFout = e.what();
            }
        }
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
    const int32_t aantal = std::min<int64_t>(beurt.AantTeVragen, static_cast<int64_t>(beurt.Selectie.size()) - 1);
    const auto isOpen = [&](int32_t k) { return bank.isVraag(c, k) && !bank.opgave(c, k)->Gehad; };
    // Drawn among all the quiz's questions until one not yet asked comes up: uniform among those, and
    // quick while most are still open. After many draws of asked questions, the open ones are listed
    // and one of them is drawn: uniform as well, and bounded in time near the end of a long quiz.
    if (aantal >= 1) {
        std::uniform_int_distribution<int32_t> trek(1, aantal);
        for (int poging = 0; poging < 64; ++poging) {
            const int32_t k = beurt.Selectie[static_cast<size_t>(trek(generator))];
            if (isOpen(k)) {
                beurt.HuidigeVraag = k;
                return true;
            }
        }
    }
    std::vector<int32_t> open;
    for (int32_t r = 1; r <= aantal; ++r) {
        const int32_t k = beurt.Selectie[r];
        if (isOpen(k))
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
    if (!vanDezeLes(beurt, bank)) {
        // Another lesson came in while the quiz was open: this answer is judged on its questions, and
        // what was counted before belongs to the lesson that is gone.
        beurt.AantGoed = 0;
        beurt.AantFout = 0;
        beurt.Foutenlijst.assign(1, FoutRegel{});
        beurt.Generatie = bank.Generatie;
    }
    beurt.LaatsteAntwoord = trimAntwoord(getypt);
    // The expected answer is trimmed by the same rule as the typed one, and both are composed (NFC)
    // only for the comparison: an accent typed as one character and one read as a letter followed by a
    // combining accent are the same answer. It is read, not written: the day numbers the bank keeps
    // for the next quiz stay valid.
    const Opgave *const opgave = bank.statistiek(c, q);
    const std::string_view verwacht =
        opgave ? std::string_view(verwachtAntwoord(*opgave, beurt.Andersom)) : std::string_view();
    const bool goed = nfc(beurt.LaatsteAntwoord) == nfc(trimAntwoord(verwacht));
    auto eenErbij = [](int32_t &teller) {
        if (teller < std::numeric_limits<int32_t>::max())
            ++teller;
    };
    if (goed) {
        eenErbij(beurt.AantGoed);
        if (Opgave *o = bank.statistiek(c, q))
            eenErbij(o->Goed);
    } else {
        eenErbij(beurt.AantFout);
        if (Opgave *o = bank.statistiek(c, q))
            eenErbij(o->Fout);
        beurt.Foutenlijst.resize(static_cast<size_t>(beurt.AantFout) + 1);
        beurt.Foutenlijst[beurt.AantFout] = FoutRegel{c, q, beurt.LaatsteAntwoord};
    }
    beurt.LaatsteGoed = goed;
    if (Opgave *o = bank.statistiek(c, q))
        o->Gehad = true;
    if (bestaat)
        bank.markeerGewijzigd();  // Goed or Fout
    return goed;
}

} // namespace kw
