// Building the selection of a quiz on a category of 1,000,000 questions, for each selection rule,
// against the floor: one pass over the statistics of the category (Goed, Fout and every byte of
// Laatst), which any selection has to read.
#include "benchhulp.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "quizstaat.h"
#include "selectie.h"
#include "vragenbank.h"

#include <utility>

namespace {

using namespace kwbench;

kw::TVragenbank maakBank()
{
    const std::string les = maakLes({.vragen = 1'000'000, .categorieen = 1, .zaad = 4});
    kw::RegelLezer lezer(les);
    lezer.volgende();
    lezer.volgende();
    kw::TVragenbank nieuw;
    kw::leesLesInhoud(lezer, nieuw);
    nieuw.HuidigeCat = 1;
    return nieuw;
}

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

BENCHMARK_MAIN();
