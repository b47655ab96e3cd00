// What the owner's password costs: making its hash (the first save of an identity), verifying it (the
// load of a lesson with an owner), and a load of a lesson of 1,000 questions with an owner against
// the same lesson open to everyone, each load in the benchmark process.
#include "benchhulp.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "lesopslag.h"
#include "vragenbank.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// The lesson in memory the benchmarks work on, the program's bank.
kw::TVragenbank Vragenbank;

void BM_WachtwoordHashMaken(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(kw::maakWachtwoordHash("Geheim"));
}

// Two hashes of one password taken in turn: the check after a check of the same line is not
// computed again (loading checks the owner lines twice), so every iteration verifies.
void BM_WachtwoordControleren(benchmark::State &state)
{
    const std::string hash[2] = {kw::maakWachtwoordHash("Geheim"), kw::maakWachtwoordHash("Geheim")};
    int i = 0;
    for (auto _ : state) {
        if (!kw::wachtwoordKlopt(hash[i ^= 1], "geheim"))
            state.SkipWithError("het wachtwoord klopt niet");
    }
}

// laadLes of 1,000 questions: 0 open to everyone, 1 with an owner (two files of other salts taken
// in turn, so that every load verifies once, as the first load of a file does).
void BM_LadenEigenLes(benchmark::State &state)
{
    const bool eigen = state.range(0) == 1;
    kw::TGebruiker jan{"jan", "Geheim"};
    QString pad[2];
    for (int k = 0; k < 2; ++k) {
        const std::string les = kwbench::maakLes({.vragen = 1000, .naam = "jan"});
        if (eigen) {
            // The same lesson saved by its owner: its password line a hash of its own.
            const size_t begin = les.find("\r\n") + 2, eind = les.find("\r\n", begin);
            const std::string hash = kw::wachtwoordRegel(kw::TGebruiker{"jan", "Geheim"});
            pad[k] = QString::fromStdString(
                kwbench::schrijf("eigen-" + std::to_string(k) + ".les", les.substr(0, begin) + hash + les.substr(eind)));
        } else {
            pad[k] = QString::fromStdString(kwbench::schrijf("open.les", les));
        }
    }
    Vragenbank.Gebruiker = jan;
    int i = 0;
    for (auto _ : state) {
        if (!kw::laadLes(Vragenbank, pad[i ^= 1]))
            state.SkipWithError("laden geweigerd");
    }
}

} // namespace

BENCHMARK(BM_WachtwoordHashMaken)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WachtwoordControleren)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LadenEigenLes)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
