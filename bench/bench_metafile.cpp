// A metafile as the background picture: laadPlaatje of the WMF and EMF files that LibreOffice and
// Inkscape wrote (tests/pictures/plaatjes), on Qt's offscreen platform, each load from the file to
// the picture in memory. The first load of a run (which opens the drawing code) is not counted.
#include "benchhulp.h"
#include "module.h"
#include "plaatje.h"

#include <QApplication>

namespace {

using namespace kwbench;

const char *const bestanden[] = {"libreoffice.wmf", "libreoffice.emf", "inkscape.wmf", "inkscape.emf"};

void BM_Metafile(benchmark::State &state)
{
    const QString pad = QStringLiteral(KW_PLAATJES "/") + QLatin1String(bestanden[state.range(0)]);
    state.SetLabel(bestanden[state.range(0)]);
    if (!kw::laadPlaatje(pad)) {
        state.SkipWithError("het plaatje laadt niet");
        return;
    }
    Duur totaal;
    for (auto _ : state) {
        const Moment t0 = nu();
        const std::optional<QImage> beeld = kw::laadPlaatje(pad);
        const Moment t1 = nu();
        if (!beeld) {
            state.SkipWithError("het plaatje laadt niet");
            return;
        }
        benchmark::DoNotOptimize(beeld->constBits());
        state.SetIterationTime((t1 - t0).wand);
        totaal += t1 - t0;
    }
    // Processor time of this process's thread only: a helper process's own time is not in it.
    state.counters["cpu_ms"] = totaal.cpu * 1e3 / double(state.iterations());
}

} // namespace

BENCHMARK(BM_Metafile)->DenseRange(0, 3)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kw::setModuleMappen({QStringLiteral(KW_MODULE_BOUWMAP)});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
