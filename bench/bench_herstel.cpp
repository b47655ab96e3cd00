// The recovery file on the 1,000,000-question lesson, against a plain save of the same lesson: what
// the user-interface thread pays when the file is written (a copy of the bank in slices; typing and
// quiz steps wait at most one slice), what the whole write takes, and what a copy in one piece or
// serialising on the user-interface thread would cost instead.
#include "benchhulp.h"
#include "herstel.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "lesopslag.h"
#include "vragenbank.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// The lesson in memory the benchmarks work on, the program's bank.
kw::TVragenbank Vragenbank;

using namespace kwbench;

constexpr int64_t grootAantal = 1'000'000;

// Arg 0: the Windows-1252 lesson; 1: the Russian one in UTF-8. Loaded once, then changed.
void laadGroot(int russisch)
{
    static int geladen = -1;
    if (geladen == russisch)
        return;
    const std::string pad = schrijf(russisch ? "russisch.les" : "groot.les",
                                    maakLes({.vragen = grootAantal, .zaad = 1, .russisch = russisch != 0}));
    Vragenbank.Gebruiker = {"leerling", "-algemeen-"};
    if (!kw::laadLes(Vragenbank, QString::fromStdString(pad)))
        throw std::runtime_error("laden geweigerd");
    Vragenbank.zetLaatst(1, 1, "01-01-2027");  // an unsaved change
    geladen = russisch;
}

kw::Herstel &herstel()
{
    static kw::Herstel *h = [] {
        auto *n = new kw::Herstel(Vragenbank);
        n->neemPlek(false, {});
        if (n->bestand().isEmpty())
            throw std::runtime_error("geen plek voor het herstelbestand");
        return n;
    }();
    return *h;
}

// The part on the user-interface thread: the copy of the bank, in slices between other events. The
// longest slice is how long a keystroke or a quiz step can wait for it at most.
void BM_HerstelUiDraad(benchmark::State &state)
{
    laadGroot(int(state.range(0)));
    double langste = 0, totaal = 0, stappen = 0;
    for (auto _ : state) {
        herstel().wisStappen();
        const Moment a = nu();
        herstel().bijwerken(QStringLiteral("groot.les"));
        while (herstel().bezig())
            QCoreApplication::processEvents();
        state.SetIterationTime(nu().wand - a.wand);
        const kw::Herstel::Stappen &s = herstel().stappen();
        langste = std::max(langste, double(s.langsteNs) / 1e6);
        totaal += double(s.totaalNs) / 1e6;
        stappen += double(s.aantal);
        herstel().wacht();
    }
    state.counters["langste_stap_ms"] = langste;
    state.counters["ui_ms"] = totaal / double(state.iterations());
    state.counters["stappen"] = stappen / double(state.iterations());
}

// The whole recovery file: the copy, the lesson's lines, written, synced and renamed on its thread.
void BM_HerstelGeheel(benchmark::State &state)
{
    laadGroot(int(state.range(0)));
    for (auto _ : state) {
        const Moment a = nu();
        herstel().bijwerken(QStringLiteral("groot.les"));
        while (herstel().bezig())
            QCoreApplication::processEvents();
        herstel().wacht();
        state.SetIterationTime(nu().wand - a.wand);
    }
    state.counters["MB"] = double(QFileInfo(herstel().bestand()).size()) / 1e6;
}

// A plain save of the same lesson, on the user-interface thread as "Bewaren" is.
void BM_BewarenZelfde(benchmark::State &state)
{
    laadGroot(int(state.range(0)));
    const QString pad = QString::fromStdString(werkMap() + "/bewaard.les");
    for (auto _ : state) {
        const Moment a = nu();
        kw::Bewaren(Vragenbank, pad);
        state.SetIterationTime(nu().wand - a.wand);
        Vragenbank.markeerGewijzigd();
    }
}

// A copy of the whole bank in one piece, the simplest snapshot.
void BM_KopieInEenKeer(benchmark::State &state)
{
    laadGroot(int(state.range(0)));
    for (auto _ : state) {
        const Moment a = nu();
        auto kopie = std::make_unique<kw::TVragenbank>(Vragenbank);
        state.SetIterationTime(nu().wand - a.wand);
        benchmark::DoNotOptimize(kopie->AantCat());
    }
}

// What serialising the lesson on the user-interface thread would cost (the alternative to the copy).
void BM_LesTekstUiDraad(benchmark::State &state)
{
    laadGroot(int(state.range(0)));
    for (auto _ : state) {
        const Moment a = nu();
        benchmark::DoNotOptimize(kw::lesTekst(Vragenbank).size());
        state.SetIterationTime(nu().wand - a.wand);
    }
}

} // namespace

BENCHMARK(BM_HerstelUiDraad)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HerstelGeheel)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BewarenZelfde)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KopieInEenKeer)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LesTekstUiDraad)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The recovery file in the run's own folder, never in the user's.
    ::setenv("XDG_STATE_HOME", werkMap().c_str(), 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
