// Building the selection of a quiz on a category of 1,000,000 questions, for each selection rule,
// against the floor: one pass over the statistics of the category (Goed, Fout and every byte of
// Laatst), which any selection has to read.
#include "benchhulp.h"
#include "lesbank.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "quizstaat.h"
#include "selectie.h"
#include "vandaag.h"
#include "vragenbank.h"

#include "fsrs.h"
#include "klok.h"
#include "leerdag.h"

#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace {

using namespace kwbench;

kw::TVragenbank maakBank() { return lesBank({.vragen = 1'000'000, .categorieen = 1, .zaad = 4}); }

kw::TVragenbank &bank()
{
    static kw::TVragenbank b = maakBank();
    return b;
}

// The same category with every Laatst empty: what the selection costs when it reads no date.
const kw::TVragenbank &bankZonderDatums()
{
    static const kw::TVragenbank b = [] {
        kw::TVragenbank z = maakBank();
        for (kw::Opgave &o : z.categorie(1)->Vragen)
            o.Laatst.clear();
        return z;
    }();
    return b;
}

int64_t eenDoorgang(const kw::TVragenbank &b, int32_t c)
{
    int64_t som = 0;
    for (const kw::Opgave &o : b.categorie(c)->Vragen) {
        som += o.Goed + o.Fout;
        for (const char ch : o.Laatst)
            som += ch;
    }
    return som;
}

// A quiz on category 1 as the quiz window runs it: the selection, then every question it asks shown
// (its Laatst set to today) and answered, every other one wrongly.
void kwisMet(kw::TVragenbank &b, const kw::TAfvraagInstellingen &inst, const kw::DatumPatroon &patroon)
{
    kw::TBeurt beurt;
    b.HuidigeCat = 1;
    for (kw::Opgave &o : b.categorie(1)->Vragen)
        o.Gehad = false;
    kw::beginBeurt(beurt, b, inst.Andersom);
    kw::AfvraagWatMaken(b, inst, beurt, patroon);
    const std::string vandaag = kw::DateToStr(kw::Vandaag(), patroon);
    for (beurt.Volgnummer = 1; beurt.Volgnummer <= beurt.AantTeVragen; ++beurt.Volgnummer) {
        if (!kw::volgendeInVolgorde(beurt))
            break;
        b.zetLaatst(1, beurt.HuidigeVraag, vandaag);
        const kw::Opgave &o = *std::as_const(b).opgave(1, size_t(beurt.HuidigeVraag));
        const std::string &goed = kw::verwachtAntwoord(o, inst.Andersom);
        kw::beoordeel(b, beurt, beurt.Volgnummer % 2 ? goed : goed + "x");
    }
}

// Arg: the rule Wat (1 everything, 2 ever wrong, 3 wrong more often than 50 %). Arg 11: Wat 1 on
// the category with every Laatst empty, which shows what reading the dates costs (its baseline
// then reads no date either). Args 21-23: Wat 1-3 right after the dates were written straight into
// the row, past the bank, so that the selection has to read every date text again first. Args 31-33:
// Wat 1-3 in the normal flow, a quiz on the category right after a first one on it: the bank keeps
// the day numbers up to date as the quiz sets dates and judges answers. Arg 41: as 31, asked in
// reverse ("Andersom"), where the expected answer is the question.
void BM_Selectie(benchmark::State &state)
{
    const bool zonderDatums = state.range(0) > 10 && state.range(0) < 20;
    const bool opnieuwLezen = state.range(0) > 20 && state.range(0) < 30;
    const bool naEenKwis = state.range(0) > 30;
    const kw::TVragenbank &b = zonderDatums ? bankZonderDatums() : bank();
    kw::TAfvraagInstellingen inst;
    inst.Wat = static_cast<int32_t>(state.range(0) % 10);
    inst.WatProc = 50;
    inst.Hoeveel = 10;
    inst.VanafDatum = 0;  // 30-12-1899: no question is too old
    inst.Andersom = state.range(0) > 40;
    const kw::DatumPatroon patroon;  // dd-MM-yyyy, as the lesson's dates
    kw::TBeurt beurt;
    Vergelijking v;
    int64_t gekozen = 0;
    for (auto _ : state) {
        if (opnieuwLezen)
            benchmark::DoNotOptimize(&bank().opgave(1, 1)->Laatst);  // a question handed out for writing: counts as a change
        if (naEenKwis)
            kwisMet(bank(), inst, patroon);
        const Moment t0 = nu();
        const auto fout = kw::AfvraagWatMaken(b, inst, beurt, patroon);
        const Moment t1 = nu();
        const int64_t som = eenDoorgang(b, 1);  // on the same category
        const Moment t2 = nu();
        benchmark::DoNotOptimize(som);
        if (fout) {
            state.SkipWithError(fout->c_str());
            return;
        }
        gekozen = static_cast<int64_t>(beurt.Selectie.size()) - 1;
        v.ons += t1 - t0;
        v.basis += t2 - t1;
        state.SetIterationTime((t1 - t0).wand);
    }
    state.counters["gekozen"] = static_cast<double>(gekozen);
    v.rapporteer(state, 2.0);
}

// The due quiz ("Wat vandaag aan de beurt is") on a category of 1,000,000 questions with 10 reviews
// each in the direction they were made, on a learning day on which some 15 % of them are due.

// 8 September 2027 (day 46,638 of the program's dates), noon in Amsterdam (summer time, UTC+2).
constexpr int64_t planDag = 46638;
constexpr int64_t planMoment = (planDag - 25569) * 86400 + 10 * 3600;

kw::TVragenbank &geplandeBank()
{
    static kw::TVragenbank b = [] {
        setenv("TZ", "Europe/Amsterdam", 1);
        tzset();
        return lesBank({.vragen = 1'000'000, .categorieen = 1, .zaad = 4, .herhalingen = 10});
    }();
    return b;
}

// The floor of working the states out: every question's reviews decoded and replayed through the
// model, its seed made from its texts, and nothing else (no list, no order). The lesson holds no
// weights of its own, so the model's defaults are the rule's too. With `uit`, the states are kept.
int64_t kaleHerspeling(const kw::TVragenbank &b, std::vector<kw::Schema> *uit = nullptr)
{
    const kw::Model model{kw::Gewichten{}};
    const double retentie = b.Schema.retentie;
    kw::Leerdagen dagen;
    std::vector<kw::Herhaling> buffer;
    int64_t som = 0;
    for (const kw::Opgave &o : b.categorie(1)->Vragen) {
        const kw::Geschiedenis &h = o.Herhalingen[0];
        kw::Schema s;
        if (!h.leeg()) {
            buffer.assign(h.begin(), h.end());
            s = kw::herspeel(buffer, model, retentie, kw::zaadBasis(o.Vraag, o.Antwoord), dagen);
            som += s.vervaldag;
        }
        if (uit)
            uit->push_back(s);
    }
    return som;
}

// The states of the category as they were after the load, one per question.
const std::vector<kw::Schema> &bekendeToestanden()
{
    static const std::vector<kw::Schema> t = [] {
        std::vector<kw::Schema> s;
        s.reserve(geplandeBank().categorie(1)->Vragen.size());
        kaleHerspeling(geplandeBank(), &s);
        return s;
    }();
    return t;
}

// The floor when the states are known: one pass over them, the due ones picked (their numbers in a
// list whose room is kept between passes).
void doorgangOverToestanden(const std::vector<kw::Schema> &t, int64_t dag, std::vector<int32_t> &gekozen)
{
    gekozen.clear();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].aantal != 0 && t[i].vervaldag <= dag)
            gekozen.push_back(static_cast<int32_t>(i + 1));
}

// Arg 1: the first quiz after the load, against the bare replay of the same reviews. Arg 2: a quiz
// right after a first one whose questions were answered (every other one wrongly, each recorded as a
// review, as the quiz window does), against one pass over the states known after the load. The rule
// works the states out anew each time, so 2 costs what 1 does.
void BM_Vandaag(benchmark::State &state)
{
    const bool naEenKwis = state.range(0) == 2;
    kw::TVragenbank &b = geplandeBank();
    kw::zetKlok(planMoment);
    if (kw::leerdag(kw::klokNu()) != planDag) {
        state.SkipWithError("de klok staat niet op de geplande leerdag");
        return;
    }
    const std::vector<kw::Schema> &toestanden = bekendeToestanden();
    std::vector<int32_t> basisGekozen;
    basisGekozen.reserve(toestanden.size());
    doorgangOverToestanden(toestanden, planDag, basisGekozen);
    const double aandeel = double(basisGekozen.size()) / double(toestanden.size());
    if (aandeel < 0.10 || aandeel > 0.20) {
        state.SkipWithError("het aandeel dat vandaag aan de beurt is, ligt niet tussen 10 en 20 %");
        return;
    }
    kw::TAfvraagInstellingen inst;
    inst.Wat = 4;
    inst.Hoeveel = 10;
    const kw::DatumPatroon patroon;
    kw::TBeurt beurt;
    Vergelijking v;
    for (auto _ : state) {
        if (naEenKwis) {
            kw::AfvraagWatMaken(b, inst, beurt, patroon);
            for (int32_t i = 1; i <= beurt.AantTeVragen; ++i)
                kw::noteerHerhaling(b, 1, beurt.Selectie[size_t(i)], false, i % 2 == 1, kw::klokNu());
        }
        const Moment t0 = nu();
        const auto fout = kw::AfvraagWatMaken(b, inst, beurt, patroon);
        const Moment t1 = nu();
        if (naEenKwis)
            doorgangOverToestanden(toestanden, planDag, basisGekozen);
        else
            benchmark::DoNotOptimize(kaleHerspeling(b));
        const Moment t2 = nu();
        benchmark::DoNotOptimize(basisGekozen.data());
        if (fout) {
            state.SkipWithError(fout->c_str());
            return;
        }
        v.ons += t1 - t0;
        v.basis += t2 - t1;
        state.SetIterationTime((t1 - t0).wand);
    }
    kw::systeemklok();
    state.counters["gekozen"] = static_cast<double>(beurt.AantTeVragen);
    state.counters["aandeel_verval"] = aandeel;
    v.rapporteer(state, 2.0);
}

} // namespace

BENCHMARK(BM_Selectie)
    ->DenseRange(1, 3)
    ->Arg(11)
    ->DenseRange(21, 23)
    ->DenseRange(31, 33)
    ->Arg(41)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Vandaag)->DenseRange(1, 2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
