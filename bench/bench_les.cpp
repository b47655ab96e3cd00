// Loading, saving and merging a large lesson, each against the floor any implementation must pay
// on the same bytes: splitting the file into lines, writing those lines with one buffered stream.
// Both sides of the load read the file from disk (the page cache, after the first run). Every run of
// either side happens in a fresh child process, as in a program that has just started: neither side
// profits from memory the other, or an earlier run, gave back to the allocator.
#include "benchhulp.h"
#include "bijlaadopslag.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "lesopslag.h"
#include "vragenbank.h"

#include <QString>

namespace {

// The lesson in memory the benchmarks work on, the program's bank.
kw::TVragenbank Vragenbank;

using namespace kwbench;

constexpr int64_t grootAantal = 1'000'000;
constexpr int64_t bijlaadAantal = 100'000;

struct Bestanden {
    std::string groot;        // 1,000,000 questions in 20 categories, Windows-1252
    std::string russisch;     // the same shape in Russian, UTF-8
    std::string bijGelijk;    // 100,000 questions in the same 20 categories
    std::string bijNieuw;     // 100,000 questions in 20 other categories
    Bestanden()
    {
        groot = schrijf("groot.les", maakLes({.vragen = grootAantal, .zaad = 1}));
        russisch = schrijf("russisch.les", maakLes({.vragen = grootAantal, .zaad = 1, .russisch = true}));
        bijGelijk = schrijf("bij-gelijk.les", maakLes({.vragen = bijlaadAantal, .zaad = 2}));
        bijNieuw = schrijf("bij-nieuw.les", maakLes({.vragen = bijlaadAantal, .eersteCategorie = 21, .zaad = 3}));
    }
};

const Bestanden &bestanden()
{
    static const Bestanden b;
    return b;
}

void laad(const std::string &pad)
{
    if (!kw::laadLes(Vragenbank, QString::fromStdString(pad)))
        throw std::runtime_error("laden geweigerd");
}

int64_t aantalVragen(const kw::TVragenbank &b)
{
    int64_t n = 0;
    for (int32_t c = 1; c <= b.AantCat(); ++c)
        n += b.AantVragen(c);
    return n;
}

// The Windows-1252 lesson of 1,000,000 questions with a schedule: 10 reviews of every question.
const std::string &geplandeLes()
{
    static const std::string pad =
        schrijf("gepland.les", maakLes({.vragen = grootAantal, .zaad = 1, .herhalingen = 10}));
    return pad;
}

// Arg 0: the Windows-1252 lesson; 1: the Russian one; 2: the Windows-1252 one with its schedule.
const std::string &lesVan(const benchmark::State &state)
{
    if (state.range(0) == 2)
        return geplandeLes();
    return state.range(0) == 0 ? bestanden().groot : bestanden().russisch;
}

void BM_Laden(benchmark::State &state)
{
    const std::string &pad = lesVan(state);
    Vergelijking v;
    const auto niets = [] {};
    for (auto _ : state) {
        const bool gelukt = meet(
            v, state, niets,
            [&] {
                laad(pad);
                if (aantalVragen(Vragenbank) != grootAantal ||
                    (state.range(0) == 2 && Vragenbank.opgave(1, 1)->Herhalingen[0].aantal() != 10))
                    throw std::runtime_error("niet alles geladen");
            },
            niets, [&] { benchmark::DoNotOptimize(splitsBestand(pad).size()); });
        if (!gelukt)
            return;
    }
    // Reading the reviews of the schedule costs more than splitting their lines.
    v.rapporteer(state, state.range(0) == 2 ? 1.5 : 1.0);
}

void BM_Bewaren(benchmark::State &state)
{
    const std::string &pad = lesVan(state);
    const std::string ons = werkMap() + "/bewaard.les";
    const std::string basis = werkMap() + "/regels.les";
    std::vector<std::string> regels;
    Vergelijking v;
    for (auto _ : state) {
        const bool gelukt = meet(
            v, state,
            [&] {
                laad(pad);
                Vragenbank.Gebruiker = {"leerling", "-algemeen-"};
            },
            [&] { kw::Bewaren(Vragenbank, QString::fromStdString(ons)); }, [&] { regels = splitsBestand(pad); },
            [&] { schrijfRegels(basis, regels); });
        if (!gelukt)
            return;
    }
    // Both wrote the lesson as it was read.
    const std::string origineel = kw::leesBestand(pad);
    if (kw::leesBestand(ons) != origineel || kw::leesBestand(basis) != origineel)
        state.SkipWithError("het bewaarde bestand verschilt van het geladen bestand");
    v.rapporteer(state, 1.5);
}

void BM_PiekgeheugenLaden(benchmark::State &state)
{
    const std::string &pad = lesVan(state);
    long ons = 0, basis = 0;
    for (auto _ : state) {
        ons = piekGroeiInKind([&] { laad(pad); });
        basis = piekGroeiInKind([&] { benchmark::DoNotOptimize(splitsBestand(pad).size()); });
        if (ons < 0 || basis <= 0) {
            state.SkipWithError("meting in het kindproces mislukt");
            return;
        }
    }
    state.counters["ons_MiB"] = ons / 1024.0;
    state.counters["basis_MiB"] = basis / 1024.0;
    state.counters["verhouding"] = static_cast<double>(ons) / static_cast<double>(basis);
    state.counters["doel"] = 1.0;
}

// Merging 100,000 questions into the loaded lesson of 1,000,000, against reading that file of
// 100,000 into a fresh bank, as loading does before it puts the new bank in place of the old one;
// both with the lesson of 1,000,000 in memory. Arg 0: the file's categories all exist in the bank;
// arg 1: all are new.
void BM_Bijladen(benchmark::State &state)
{
    const std::string &bij = state.range(0) == 0 ? bestanden().bijGelijk : bestanden().bijNieuw;
    const auto laadGroot = [] { laad(bestanden().groot); };
    Vergelijking v;
    for (auto _ : state) {
        const bool gelukt = meet(
            v, state, laadGroot,
            [&] {
                if (!kw::bijlaadLes(Vragenbank, QString::fromStdString(bij)))
                    throw std::runtime_error("bijladen geweigerd");
                if (aantalVragen(Vragenbank) != grootAantal + bijlaadAantal)
                    throw std::runtime_error("niet alles bijgeladen");
            },
            laadGroot,
            [&] {
                const std::string data = kw::leesBestand(bij);
                kw::RegelLezer lezer(data);
                const std::string_view naam = lezer.volgende();
                const std::string_view wachtwoord = lezer.volgende();
                if (kw::eigenaarControle(naam, wachtwoord, Vragenbank.Gebruiker) != kw::Eigenaar::Toegestaan)
                    throw std::runtime_error("laden geweigerd");
                kw::TVragenbank nieuw;
                kw::leesLesInhoud(lezer, nieuw);
                benchmark::DoNotOptimize(nieuw.AantCat());
            });
        if (!gelukt)
            return;
    }
    v.rapporteer(state, 1.5);
}

// Files shaped to cost the reader the most memory for their size, 8 MB each, loaded in a fresh child:
// 0 many categories without questions (3 bytes each), 1 one category of questions whose texts are
// all empty (9 bytes each), 2 a count of 2,147,483,647 questions followed by empty lines (refused at
// the first count that is no number, as a file cut short), 3 texts of one letter (14 bytes a
// question), 4 texts of 16 letters, the shortest a text object cannot hold inside itself, 5 texts of
// 64 KiB, 6 many categories of one question with empty texts (12 bytes each). Reported against the
// file's size.
void BM_PiekgeheugenVorm(benchmark::State &state)
{
    static const std::string kop = [] {
        const std::string les = maakLes({.vragen = 1, .categorieen = 1});
        kw::RegelLezer lezer(les);
        const std::string naam(lezer.volgende()), wachtwoord(lezer.volgende());
        return naam + "\r\n" + wachtwoord + "\r\n";
    }();
    constexpr size_t grootte = 8u << 20;
    std::string inhoud = kop;
    // One category of questions whose five texts are `tekst`, as many as fit in the size.
    const auto vragenMet = [&](const std::string &tekst) {
        const std::string vraag = tekst + "\n" + tekst + "\n" + tekst + "\n0\n0\n" + tekst + "\n" + tekst + "\n";
        const size_t n = grootte / vraag.size();
        inhoud += "1\n\n" + std::to_string(n) + "\n";
        for (size_t i = 0; i < n; ++i)
            inhoud += vraag;
    };
    switch (state.range(0)) {
    case 0: {
        const size_t n = grootte / 3;
        inhoud += std::to_string(n) + "\n";
        for (size_t i = 0; i < n; ++i)
            inhoud += "\n0\n";
        break;
    }
    case 1:
        vragenMet("");
        break;
    case 2:
        inhoud += "1\nDieren\n2147483647\n";
        inhoud.append(grootte, '\n');
        break;
    case 3:
        vragenMet("a");
        break;
    case 4:
        vragenMet(std::string(16, 'a'));
        break;
    case 5:
        vragenMet(std::string(64 * 1024, 'a'));
        break;
    default: {
        const size_t n = grootte / 12;
        inhoud += std::to_string(n) + "\n";
        for (size_t i = 0; i < n; ++i)
            inhoud += "\n1\n";
        for (size_t i = 0; i < n; ++i)
            inhoud += "\n\n\n0\n0\n\n\n";
        break;
    }
    }
    const std::string pad = schrijf("vorm.les", inhoud);
    long ons = 0;
    for (auto _ : state) {
        ons = piekGroeiInKind([&] {
            try {
                kw::laadLes(Vragenbank, QString::fromStdString(pad));
            } catch (const std::exception &) {
                // the file cut short: refused, as it should be
            }
        });
        if (ons < 0) {
            state.SkipWithError("meting in het kindproces mislukt");
            return;
        }
    }
    state.counters["ons_MiB"] = ons / 1024.0;
    state.counters["bestand_MiB"] = static_cast<double>(inhoud.size()) / (1024.0 * 1024.0);
    state.counters["verhouding"] = ons * 1024.0 / static_cast<double>(inhoud.size());
    // No file may make the program hold more than 32 times its size; a count alone takes nothing.
    state.counters["doel"] = state.range(0) == 2 ? 2.0 : 32.0;
}

} // namespace

BENCHMARK(BM_PiekgeheugenVorm)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiekgeheugenLaden)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laden)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bewaren)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bijladen)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
