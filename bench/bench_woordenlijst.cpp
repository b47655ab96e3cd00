// "Woordenlijst importeren" on a list of 413,288 Dutch words as a semicolon CSV (word;word), on Qt's
// offscreen platform, step by step as the user meets it: the list read from its file, the preview
// shown (its grid filled, laid out and painted) and OK pressed, and the list added to the bank. The
// baseline, measured in the same run and alternated with it, is the load of the same words as a
// lesson ("Laden"). Goal: read + preview + import within 3 times that load. /1 reads the same list
// with every field in quotes, as a spreadsheet writes it that quotes every text.
//
// The list is generated (the same bytes every run, words shaped like those of Debian's wdutch list);
// KW_WOORDENLIJST=/usr/share/dict/nederlands takes a real word list instead.
#include "benchhulp.h"
#include "codec.h"
#include "datum.h"
#include "lesbestand.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "stilleloper.h"
#include "tfimporteren.h"
#include "vragenbank.h"
#include "woordenlijstopslag.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <cstdlib>
#include <functional>
#include <utility>
#include <stdexcept>

namespace {

// The lesson in memory the benchmarks work on, the program's bank.
kw::TVragenbank Vragenbank;

// The benchmarks' silent runner, which hands the import preview, while it is shown, to the action set
// for it.
struct ImportLoper : kwbench::StilleLoper {
    std::function<int(QDialog &)> volgende;
    int toonModaal(QDialog &d) override
    {
        if (!volgende)
            return QDialog::Rejected;
        const auto actie = std::exchange(volgende, nullptr);
        return actie(d);
    }
};
ImportLoper *huidigeLoper = nullptr;


using namespace kwbench;

constexpr int64_t woordAantal = 413'288;

// Words of 2 to 20 letters (most of 8 to 14), lower case with now and then an accented letter, a
// capital, a hyphen or an apostrophe, as a Dutch dictionary has them.
std::string maakWoorden()
{
    static const char *const letters = "eeeeeennnnaaaarrrrtttiiiioooosssdddlllgggkkkmmvvhhuubbppwwjjzcfy";
    uint64_t zaad = 0x9E3779B97F4A7C15ull;
    const auto trek = [&](uint32_t n) {
        zaad = zaad * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((zaad >> 33) % n);
    };
    std::string uit;
    uit.reserve(size_t(woordAantal) * 14);
    for (int64_t i = 0; i < woordAantal; ++i) {
        const uint32_t lengte = 2 + trek(7) + trek(7) + trek(6);
        std::string w;
        for (uint32_t k = 0; k < lengte; ++k) {
            const uint32_t r = trek(200);
            if (r == 0)
                w += "\u00e9";
            else if (r == 1)
                w += "\u00eb";
            else if (r == 2 && k > 0)
                w += '-';
            else if (r == 3 && k == 0)
                w += 'A' + char(trek(26));
            else
                w += letters[trek(64)];
        }
        if (trek(100) == 0)
            w += "'s";
        uit += w;
        uit += '\n';
    }
    return uit;
}

struct Bestanden {
    std::string lijst;        // word;word, one a line
    std::string aangehaald;   // "word";"word", as a spreadsheet writes it that quotes every text
    std::string les;    // the same words as a lesson of one category "nederlands"
    Bestanden()
    {
        std::string woorden;
        if (const char *pad = std::getenv("KW_WOORDENLIJST"))
            woorden = kw::leesBestand(pad);
        else
            woorden = maakWoorden();
        std::string csv, metAanhaling;
        csv.reserve(woorden.size() * 2);
        metAanhaling.reserve(woorden.size() * 2 + woorden.size() / 2);
        size_t pos = 0;
        while (pos < woorden.size()) {
            size_t eind = woorden.find('\n', pos);
            if (eind == std::string::npos)
                eind = woorden.size();
            const std::string_view w = std::string_view(woorden).substr(pos, eind - pos);
            if (!w.empty()) {
                csv += w;
                csv += ';';
                csv += w;
                csv += '\n';
                metAanhaling += '"';
                metAanhaling += w;
                metAanhaling += "\";\"";
                metAanhaling += w;
                metAanhaling += "\"\n";
            }
            pos = eind + 1;
        }
        lijst = schrijf("nederlands.csv", csv);
        aangehaald = schrijf("nederlands-aangehaald.csv", metAanhaling);

        kw::LijstInstellingen in;
        in.bestandsCategorie = "nederlands";
        in.vandaag = kw::vandaagTekst();
        kw::TVragenbank bank = kw::leesScheidingsLijst(csv, ';', in);
        bank.Gebruiker = {"leerling", kw::algemeenWachtwoord};
        std::string les;
        kw::schrijfLes(bank, [&](std::string_view s) { les += s; });
        this->les = schrijf("nederlands.les", les);
    }
};

const Bestanden &bestanden()
{
    static const Bestanden b;
    return b;
}

int64_t aantalVragen(const kw::TVragenbank &b)
{
    int64_t n = 0;
    for (int32_t c = 1; c <= b.AantCat(); ++c)
        n += b.AantVragen(c);
    return n;
}

// A fresh program with its identity given and nothing loaded.
void legeBank()
{
    Vragenbank = kw::TVragenbank();
    Vragenbank.Gebruiker = {"leerling", kw::algemeenWachtwoord};
}

// Arg 0: the list as word;word; 1: every field in quotes.
void BM_WoordenlijstImporteren(benchmark::State &state)
{
    const Bestanden &b = bestanden();
    const QString lijstPad = QString::fromStdString(state.range(0) == 0 ? b.lijst : b.aangehaald), lesPad = QString::fromStdString(b.les);
    legeBank();
    const int64_t verwacht = [&] {
        kw::laadLes(Vragenbank, lesPad);
        return aantalVragen(Vragenbank);
    }();
    kw::TFImporteren venster;
    Duur lezen, voorbeeld, importeren, laden;
    for (auto _ : state) {
        // The baseline: the same words loaded as a lesson.
        legeBank();
        Moment t0 = nu();
        if (!kw::laadLes(Vragenbank, lesPad))
            throw std::runtime_error("de les werd geweigerd");
        Moment t1 = nu();
        laden += t1 - t0;
        if (aantalVragen(Vragenbank) != verwacht) {
            state.SkipWithError("de les laadde niet alle woorden");
            return;
        }

        legeBank();
        t0 = nu();
        kw::Woordenlijst lijst(lijstPad);
        t1 = nu();
        // The preview as the user sees it: laid out and painted, then OK.
        bool getoond = false;
        huidigeLoper->volgende = [&](QDialog &dialoog) {
            auto &d = static_cast<kw::TFImporteren &>(dialoog);
            d.show();
            QApplication::processEvents();
            getoond = d.VoorbeeldGrid->rowCount() > 0 && d.isVisible();
            d.setResult(QDialog::Rejected);
            d.OKBtn->click();
            return d.result();
        };
        const bool ok = venster.kies(lijst);
        const Moment t2 = nu();
        lijst.voegToe(Vragenbank);
        const Moment t3 = nu();
        lezen += t1 - t0;
        voorbeeld += t2 - t1;
        importeren += t3 - t2;
        state.SetIterationTime((t3 - t0).wand);
        if (!ok || !getoond || aantalVragen(Vragenbank) != verwacht || Vragenbank.AantCat() != 1) {
            state.SkipWithError("de lijst werd niet zo ingelezen als de les");
            return;
        }
    }
    legeBank();
    const double n = double(state.iterations());
    const Duur totaal{lezen.wand + voorbeeld.wand + importeren.wand, lezen.cpu + voorbeeld.cpu + importeren.cpu};
    state.counters["woorden"] = double(verwacht);
    state.counters["lezen_ms"] = lezen.wand * 1e3 / n;
    state.counters["voorbeeld_ms"] = voorbeeld.wand * 1e3 / n;
    state.counters["importeren_ms"] = importeren.wand * 1e3 / n;
    state.counters["totaal_ms"] = totaal.wand * 1e3 / n;
    state.counters["laden_ms"] = laden.wand * 1e3 / n;
    state.counters["verhouding"] = totaal.wand / laden.wand;
    state.counters["verhouding_cpu"] = totaal.cpu / laden.cpu;
    state.counters["doel"] = 3.0;
}

} // namespace

BENCHMARK(BM_WoordenlijstImporteren)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static ImportLoper importLoper;  // no box may wait for a click
    kw::installeerDialoogloper(&importLoper);
    huidigeLoper = &importLoper;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kw::leesDatumPatroon();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
