#pragma once
// What the benchmarks share: a scratch folder, the baselines (splitting a file into lines, writing
// lines with one buffered stream), a stopwatch, and peak memory measured in a child process.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kwbench {

// A fresh folder for the run's files, removed when the program ends.
const std::string &werkMap();
// Writes bytes to a file in werkMap() and returns its path.
std::string schrijf(const std::string &naam, const std::string &bytes);

// The whole file, as the lesson reader takes it: its size first, then read at once.
std::string leesAlles(const std::string &pad);
// Baseline of reading: the whole file read at once (its size taken first), then split into lines:
// every LF ends a line and a CR before it is dropped. The lines are counted first so the vector is
// sized once.
std::vector<std::string> splitsBestand(const std::string &pad);
// Baseline of writing: every line and CR LF through one stream with a buffer of 1 MB.
void schrijfRegels(const std::string &pad, const std::vector<std::string> &regels);

// A moment by two clocks: the wall clock, and the processor time of this thread (user and kernel),
// which other programs running on the machine hardly disturb.
struct Moment {
    double wand = 0;
    double cpu = 0;
};
Moment nu();
struct Duur {
    double wand = 0;
    double cpu = 0;
    Duur &operator+=(const Duur &d)
    {
        wand += d.wand;
        cpu += d.cpu;
        return *this;
    }
};
inline Duur operator-(const Moment &b, const Moment &a) { return {b.wand - a.wand, b.cpu - a.cpu}; }

// Runs `voor` and then `werk` in a child process and returns how long `werk` took there (a negative
// wall time when the child failed). Each side of a comparison thus starts from the same memory: what
// this process holds, and nothing that an earlier run left behind in the allocator.
Duur tijdInKind(const std::function<void()> &voor, const std::function<void()> &werk);

// Runs `werk` in a child process and returns how far its peak resident memory (getrusage, ru_maxrss)
// rose above what the child had when it started, in KiB. -1 when the child failed.
long piekGroeiInKind(const std::function<void()> &werk);

// Our time and the baseline's, summed over the iterations, reported as milliseconds per iteration
// and as their ratio, by the wall clock and by processor time.
struct Vergelijking {
    Duur ons;
    Duur basis;
    void rapporteer(benchmark::State &state, double doel) const;
};
// Adds one run of each side, each in a child process after its own preparation, to v, and our wall
// time as the iteration's time; false (and the benchmark skipped with an error) when a child failed.
bool meet(Vergelijking &v, benchmark::State &state, const std::function<void()> &onsVoor,
          const std::function<void()> &ons, const std::function<void()> &basisVoor, const std::function<void()> &basis);

} // namespace kwbench
