// The schedule's section of a large lesson: 1,000,000 history lines of 10 reviews each (20 categories
// of 25,000 questions, both directions), read and written, against the floor any implementation must
// pay on the same bytes: splitting the file into lines, writing those lines with one buffered stream
// (1 MB, as the writer hands on its bytes in pieces of about 1 MB).
// Every run of either side happens in a fresh child process, as in bench_les.
#include "benchhulp.h"
#include "leerschema.h"

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace kwbench;

constexpr int32_t categorieen = 20;
constexpr int32_t vragenPerCategorie = 25'000;
constexpr int64_t regelsAantal = int64_t(categorieen) * vragenPerCategorie * 2;
constexpr int herhalingenPerRegel = 10;

bool bestaat(int32_t c, int32_t q) { return c >= 1 && c <= categorieen && q >= 1 && q <= vragenPerCategorie; }

// Reviews as a learner makes them: a first one some time in 2024–2026, then gaps that grow from
// minutes to months, now and then a lapse that brings them back to a day; ratings mostly 3.
std::vector<kw::VraagGeschiedenis> maakGeschiedenissen()
{
    std::mt19937_64 toeval(29);
    std::vector<kw::VraagGeschiedenis> lijst;
    lijst.reserve(size_t(regelsAantal));
    std::vector<kw::Herhaling> h(herhalingenPerRegel);
    for (int32_t c = 1; c <= categorieen; ++c)
        for (int32_t q = 1; q <= vragenPerCategorie; ++q)
            for (uint8_t r = 0; r <= 1; ++r) {
                int64_t t = 1704067200 + int64_t(toeval() % (3 * 365 * 86400ull));
                int64_t gat = 600 + int64_t(toeval() % 3000);
                for (kw::Herhaling &x : h) {
                    const unsigned w = unsigned(toeval() % 20);
                    x.cijfer = w == 0 ? kw::Cijfer::Opnieuw
                               : w < 3 ? kw::Cijfer::Moeilijk
                               : w < 18 ? kw::Cijfer::Goed
                                        : kw::Cijfer::Makkelijk;
                    x.tijd = t;
                    gat = x.cijfer == kw::Cijfer::Opnieuw ? 86400 : gat * 2 + int64_t(toeval() % 86400);
                    t += gat;
                }
                lijst.push_back({c, q, r, kw::Geschiedenis(h)});
            }
    return lijst;
}

kw::Leerschema schema()
{
    kw::Leerschema s;
    s.retentie = 0.87;
    s.gewichten = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                   1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    return s;
}

struct Bestand {
    std::string pad;
    size_t bytes = 0;
    // Made in a child process, so that this one's heap holds none of what making it took (each
    // measurement's child starts from this process's memory).
    Bestand() : pad(werkMap() + "/leerschema.txt")
    {
        const Duur d = tijdInKind(
            [] {
                std::string tekst;
                kw::schrijfLeerschema(tekst, schema(), maakGeschiedenissen());
                schrijf("leerschema.txt", tekst);
            },
            [] {});
        struct stat st {};
        if (d.wand < 0 || ::stat(pad.c_str(), &st) != 0)
            throw std::runtime_error("kan " + pad + " niet maken");
        bytes = static_cast<size_t>(st.st_size);
    }
};

const Bestand &bestand()
{
    static const Bestand b;
    return b;
}

// Reads the section from the file; everything stays in memory until it returns, as the histories
// would in a loaded lesson.
void leesSectie(const std::string &pad)
{
    const std::string data = leesAlles(pad);
    const std::vector<std::string_view> regels = kw::splitsRegels(data);
    const kw::LeerschemaLezing l = kw::leesLeerschema(regels, 1, bestaat);
    if (l.fout || int64_t(l.geschiedenissen.size()) != regelsAantal)
        throw std::runtime_error("leerschema niet gelezen");
    benchmark::DoNotOptimize(l.geschiedenissen.data());
}

// Writes the section to a file, in the pieces the writer hands on, each with one write.
void schrijfSectie(const std::string &pad, const kw::LeerschemaLezing &l)
{
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("kan " + pad + " niet schrijven");
    bool gelukt = true;
    kw::schrijfLeerschema(
        l.schema,
        [&](const kw::Geef &geef) {
            for (const kw::VraagGeschiedenis &v : l.geschiedenissen)
                geef(v.cat, v.vraag, v.richting, v.herhalingen);
        },
        [&](std::string_view deel) {
            while (!deel.empty()) {
                const ssize_t n = ::write(fd, deel.data(), deel.size());
                if (n <= 0) {
                    gelukt = false;
                    return;
                }
                deel.remove_prefix(static_cast<size_t>(n));
            }
        });
    ::close(fd);
    if (!gelukt)
        throw std::runtime_error("kan " + pad + " niet schrijven");
}

void BM_LeerschemaLezen(benchmark::State &state)
{
    const std::string &pad = bestand().pad;
    Vergelijking v;
    const auto niets = [] {};
    for (auto _ : state)
        if (!meet(v, state, niets, [&] { leesSectie(pad); }, niets,
                  [&] { benchmark::DoNotOptimize(splitsBestand(pad).size()); }))
            return;
    state.counters["MB"] = double(bestand().bytes) / 1e6;
    v.rapporteer(state, 1.0);
}

void BM_LeerschemaSchrijven(benchmark::State &state)
{
    const std::string &pad = bestand().pad;
    const std::string ons = werkMap() + "/geschreven.txt";
    const std::string basis = werkMap() + "/regels.txt";
    kw::LeerschemaLezing l;
    std::vector<std::string> regels;
    Vergelijking v;
    for (auto _ : state) {
        const bool gelukt = meet(
            v, state,
            [&] {
                const std::string data = leesAlles(pad);
                const std::vector<std::string_view> r = kw::splitsRegels(data);
                l = kw::leesLeerschema(r, 1, bestaat);
            },
            [&] { schrijfSectie(ons, l); },
            [&] { regels = splitsBestand(pad); }, [&] { schrijfRegels(basis, regels); });
        if (!gelukt)
            return;
    }
    // Both wrote the section as it was read.
    const std::string origineel = leesAlles(pad);
    if (leesAlles(ons) != origineel || leesAlles(basis) != origineel)
        state.SkipWithError("het geschreven leerschema verschilt van het gelezen");
    v.rapporteer(state, 1.5);
}

void BM_PiekgeheugenLeerschema(benchmark::State &state)
{
    const std::string &pad = bestand().pad;
    long ons = 0, basis = 0;
    for (auto _ : state) {
        ons = piekGroeiInKind([&] { leesSectie(pad); });
        basis = piekGroeiInKind([&] { benchmark::DoNotOptimize(splitsBestand(pad).size()); });
        if (ons < 0 || basis <= 0) {
            state.SkipWithError("meting in het kindproces mislukt");
            return;
        }
    }
    // What the histories alone hold once read, per review.
    const std::vector<kw::VraagGeschiedenis> lijst = maakGeschiedenissen();
    size_t blokken = 0;
    for (const kw::VraagGeschiedenis &g : lijst)
        blokken += g.herhalingen.geheugen();
    state.counters["bytes_per_herhaling"] = double(blokken) / double(regelsAantal * herhalingenPerRegel);
    state.counters["ons_MiB"] = ons / 1024.0;
    state.counters["basis_MiB"] = basis / 1024.0;
    state.counters["verhouding"] = static_cast<double>(ons) / static_cast<double>(basis);
    state.counters["doel"] = 1.0;
}

} // namespace

BENCHMARK(BM_PiekgeheugenLeerschema)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerschemaLezen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeerschemaSchrijven)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
