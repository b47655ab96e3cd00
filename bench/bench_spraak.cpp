// Spoken clips, on Qt's offscreen platform. Opening the editor for the first time (building it and its
// first showing) loads nothing of the speech code: checked in the process's memory map, and timed.
// "Categorie inspreken…" on a category of 30 words (speaking, writing the wave files, the progress
// dialog, putting the clips in place, the new category): clips a second, against the synthesiser alone
// speaking the same 30 words into memory, the floor any run pays.
#include "benchhulp.h"
#include "categorieinspreken.h"
#include "codec.h"
#include "datum.h"
#include "makenregels.h"
#include "stilleloper.h"
#include "module.h"
#include "spraak.h"
#include "tfmaken.h"
#include "vragenbank.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// The lesson in memory the benchmarks work on, the program's bank.
kw::TVragenbank Vragenbank;

using namespace kwbench;

const char *const woorden[30][2] = {
    {"chien", "hond"},   {"chat", "kat"},      {"maison", "huis"},    {"pomme", "appel"},   {"livre", "boek"},
    {"arbre", "boom"},   {"voiture", "auto"},  {"fleur", "bloem"},    {"pain", "brood"},    {"eau", "water"},
    {"soleil", "zon"},   {"lune", "maan"},     {"porte", "deur"},     {"table", "tafel"},   {"chaise", "stoel"},
    {"fromage", "kaas"}, {"oiseau", "vogel"},  {"cheval", "paard"},   {"vache", "koe"},     {"poisson", "vis"},
    {"jardin", "tuin"},  {"lait", "melk"},     {"beurre", "boter"},   {"rue", "straat"},    {"ville", "stad"},
    {"cuisine", "keuken"}, {"montagne", "berg"}, {"grenouille", "kikker"}, {"fenêtre", "raam"}, {"école", "school"},
};

bool spraakGeladen()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QByteArray alles = maps.readAll();
    return alles.contains("/spraak.so") || alles.contains("libespeak-ng");
}

void BM_EditorOpenen(benchmark::State &state)
{
    Duur totaal;
    for (auto _ : state) {
        const Moment t0 = nu();
        {
            kw::TFMaken editor(Vragenbank);
            editor.show();
            QApplication::processEvents();
        }
        const Moment t1 = nu();
        state.SetIterationTime((t1 - t0).wand);
        totaal += t1 - t0;
        if (spraakGeladen()) {
            state.SkipWithError("de spraakmodule is geladen voordat iemand ging inspreken");
            return;
        }
    }
    state.counters["cpu_ms"] = totaal.cpu * 1e3 / double(state.iterations());
}

kw::TVragenbank bankMetFrans(const QString &map)
{
    kw::TVragenbank bank;
    const int32_t c = bank.nieuweCategorie("Frans");
    for (const auto &w : woorden)
        kw::vraagToevoegen(bank, c, w[0], w[1], "", "01-01-2025");
    bank.WerkMap = kw::vanQt(map);
    return bank;
}

void BM_CategorieInspreken(benchmark::State &state)
{
    QString fout;
    if (kw::spraakStemmen(&fout).isEmpty()) {  // the module loaded and the synthesiser started first
        state.SkipWithError(qPrintable(fout));
        return;
    }
    Duur ons, basis;
    for (auto _ : state) {
        QTemporaryDir map(QDir(QString::fromStdString(werkMap())).filePath(QStringLiteral("spraak-XXXXXX")));
        kw::TVragenbank bank = bankMetFrans(map.path());

        const Moment b0 = nu();
        qint64 bytes = 0;
        for (const auto &w : woorden)
            bytes += kw::spreek(QString::fromUtf8(w[0]), QStringLiteral("roa/fr"), 140, &fout).size();
        const Moment b1 = nu();
        benchmark::DoNotOptimize(bytes);

        kw::CategorieInspreker inspreker(bank);
        const Moment t0 = nu();
        const int32_t nieuw = inspreker.maak({1, QStringLiteral("roa/fr"), 140, false}, nullptr);
        const Moment t1 = nu();
        if (nieuw != 2 || bank.aantal(2) != 30 || !kwbench::StilleLoper::installeer().teksten.isEmpty()) {
            state.SkipWithError("de categorie is niet gemaakt");
            return;
        }
        state.SetIterationTime((t1 - t0).wand);
        ons += t1 - t0;
        basis += b1 - b0;
    }
    const double n = double(state.iterations());
    state.counters["clips_per_s"] = 30.0 * n / ons.wand;
    state.counters["basis_clips_per_s"] = 30.0 * n / basis.wand;
    state.counters["ratio"] = ons.wand / basis.wand;
    state.counters["cpu_ratio"] = ons.cpu / basis.cpu;
}

} // namespace

// The editor first: nothing may have loaded the speech code before it.
BENCHMARK(BM_EditorOpenen)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategorieInspreken)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kwbench::StilleLoper::installeer();  // no box may wait for a click
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kw::leesDatumPatroon();
    // The modules where the build puts them, beside the program.
    kw::setModuleMappen({QStringLiteral(KW_MODULE_BOUWMAP)});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
