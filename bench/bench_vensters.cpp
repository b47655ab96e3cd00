// The windows on a category of 100,000 questions, on Qt's offscreen platform: opening the overview
// (filling its grid model and the first layout and paint, goal < 200 ms) and one step of a quiz
// (judging the answer and putting the next question on screen, goal < 1 ms), in order and at random.
#include "benchhulp.h"
#include "lesbank.h"
#include "codec.h"
#include "datum.h"
#include "lesbestand.h"
#include "lesgenerator.h"
#include "stilleloper.h"
#include "quizstaat.h"
#include "resalgmodel.h"
#include "tfkwistelen.h"
#include "tfresalg.h"
#include "vragenbank.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

// The lesson in memory the benchmarks work on, the program's bank.
kw::TVragenbank Vragenbank;

using namespace kwbench;

constexpr int32_t aantal = 100'000;

// `herhalingen`: reviews of every question in the direction it was made.
void vulBank(int herhalingen = 0)
{
    Vragenbank = lesBank({.vragen = aantal, .categorieen = 1, .zaad = 5, .herhalingen = herhalingen});
}

// Counts the paints of a widget, to know when the first one has been done.
class Verf : public QObject {
public:
    int aantal = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++aantal;
        return false;
    }
};

void BM_OverzichtOpenen(benchmark::State &state)
{
    // Every question with its reviews: the grid shows each one's schedule.
    vulBank(8);
    kw::TFResAlg venster(Vragenbank);
    Verf verf;
    venster.ResAlgGrid->viewport()->installEventFilter(&verf);
    Duur totaal;
    for (auto _ : state) {
        const int voor = verf.aantal;
        const Moment t0 = nu();
        venster.show();
        while (verf.aantal == voor)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        const Moment t1 = nu();
        state.SetIterationTime((t1 - t0).wand);
        totaal += t1 - t0;
        if (venster.model()->rowCount() != aantal) {
            state.SkipWithError("het overzicht toont niet alle vragen");
            return;
        }
        if (venster.model()->index(0, kw::ResAlgModel::Volgende).data().toString().isEmpty()) {
            state.SkipWithError("het overzicht toont het schema niet");
            return;
        }
        venster.hide();
        QApplication::processEvents();
    }
    state.counters["cpu_ms"] = totaal.cpu * 1e3 / double(state.iterations());
    state.counters["doel_ms"] = 200;
}

// Arg 1: in order, 0: at random.
void BM_Kwistelstap(benchmark::State &state)
{
    vulBank();
    kw::TAfvraagInstellingen instellingen;
    kw::TBeurt beurt;
    instellingen.Wat = 1;
    instellingen.Hoeveel = aantal;
    instellingen.VanafDatum = 0;
    instellingen.InVolgorde = state.range(0) == 1;
    kw::TFKwistelen venster(Vragenbank, instellingen, beurt);
    venster.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    if (beurt.AantTeVragen != aantal || venster.VraagEdit->text().isEmpty()) {
        state.SkipWithError("de kwis begon niet met alle vragen");
        return;
    }
    int stap = 0;
    Duur totaal;
    double langste = 0;
    for (auto _ : state) {
        // Every other answer is right.
        const int32_t q = beurt.HuidigeVraag;
        venster.AntwEdit->setText(stap++ % 2 ? QStringLiteral("fout") : kw::naarQt(Vragenbank.opgave(1, q)->Antwoord));
        const Moment t0 = nu();
        venster.OKBtn->click();
        const Moment t1 = nu();
        state.SetIterationTime((t1 - t0).wand);
        totaal += t1 - t0;
        langste = std::max(langste, (t1 - t0).wand);
    }
    if (beurt.AantGoed + beurt.AantFout != stap || beurt.AantGoed != (stap + 1) / 2) {
        state.SkipWithError("de antwoorden zijn niet zo beoordeeld als gegeven");
        return;
    }
    state.counters["cpu_us"] = totaal.cpu * 1e6 / double(state.iterations());
    state.counters["langste_us"] = langste * 1e6;
    state.counters["doel_us"] = 1000;
    venster.hide();
}

} // namespace

BENCHMARK(BM_OverzichtOpenen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kwistelstap)->Arg(1)->Arg(0)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kwbench::StilleLoper::installeer();  // no box may wait for a click
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    kw::leesDatumPatroon();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
