// Building the selection of a quiz on a category of 1,000,000 questions, for each selection rule,
// against the floor: one pass over the statistics of the category (Goed, Fout and every byte of
// Laatst), which any selection has to read.
#include "benchhulp.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "quizstaat.h"
#include "selectie.h"
#include "vragenbank.h"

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
        for (auto &laatst : z.Laatst[1])
            laatst.clear();
        return z;
    }();
    return b;
}

int64_t eenDoorgang(const kw::TVragenbank &b, int32_t c)
{
    int64_t som = 0;
    const auto &goed = b.Goed[c];
    const auto &fout = b.Fout[c];
    const auto &laatst = b.Laatst[c];
    for (size_t i = 1; i < goed.size(); ++i) {
        som += goed[i] + fout[i];
        for (const char ch : laatst[i])
            som += ch;
    }
    return som;
}

// Arg: the rule Wat (1 everything, 2 ever wrong, 3 wrong more often than 50 %). Arg 11: Wat 1 on
// the category with every Laatst empty, which shows what reading the dates costs (its baseline
// then reads no date either). Args 21-23: Wat 1-3 right after the dates were written straight into
// the row, past the bank, so that the selection has to read every date text again first (the bank
// itself keeps the day numbers up to date as it loads, merges and sets dates).
void BM_Selectie(benchmark::State &state)
{
    const bool zonderDatums = state.range(0) > 10 && state.range(0) < 20;
    const bool opnieuwLezen = state.range(0) > 20;
    const kw::TVragenbank &b = zonderDatums ? bankZonderDatums() : bank();
    kw::TAfvraagInstellingen inst;
    inst.Wat = static_cast<int32_t>(state.range(0) % 10);
    inst.WatProc = 50;
    inst.Hoeveel = 10;
    inst.VanafDatum = 0;  // 30-12-1899: no question is too old
    const kw::DatumPatroon patroon;  // dd-MM-yyyy, as the lesson's dates
    kw::TBeurt beurt;
    Vergelijking v;
    int64_t gekozen = 0;
    for (auto _ : state) {
        if (opnieuwLezen)
            benchmark::DoNotOptimize(&bank().Laatst[1][1]);  // a writable reference: counts as a change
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

BENCHMARK(BM_Selectie)->DenseRange(1, 3)->Arg(11)->DenseRange(21, 23)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
