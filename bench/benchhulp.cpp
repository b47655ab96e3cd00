#include "benchhulp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace kwbench {

namespace {

struct Map {
    std::string pad;
    Map()
    {
        std::string sjabloon = (std::filesystem::temp_directory_path() / "kw-bench-XXXXXX").string();
        if (!mkdtemp(sjabloon.data()))
            throw std::runtime_error("geen tijdelijke map");
        pad = sjabloon;
    }
    ~Map()
    {
        std::error_code ec;
        std::filesystem::remove_all(pad, ec);
    }
};

} // namespace

const std::string &werkMap()
{
    static Map map;
    return map.pad;
}

std::string schrijf(const std::string &naam, const std::string &bytes)
{
    const std::string pad = werkMap() + "/" + naam;
    std::ofstream uit(pad, std::ios::binary | std::ios::trunc);
    uit.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!uit)
        throw std::runtime_error("kan " + pad + " niet schrijven");
    return pad;
}

std::string leesAlles(const std::string &pad)
{
    const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("kan " + pad + " niet openen");
    struct stat st {};
    ::fstat(fd, &st);
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t gelezen = 0;
    while (gelezen < data.size()) {
        const ssize_t n = ::read(fd, data.data() + gelezen, data.size() - gelezen);
        if (n <= 0)
            break;
        gelezen += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(gelezen);
    return data;
}

std::vector<std::string> splitsBestand(const std::string &pad)
{
    const std::string data = leesAlles(pad);

    size_t aantal = 0;
    for (const char *p = data.data(), *e = p + data.size(); (p = static_cast<const char *>(std::memchr(p, '\n', e - p)));
         ++p)
        ++aantal;
    std::vector<std::string> regels;
    regels.reserve(aantal + 1);
    const char *p = data.data();
    const char *const eind = p + data.size();
    while (p < eind) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', eind - p));
        const char *regelEind = lf ? lf : eind;
        const char *tekstEind = regelEind > p && regelEind[-1] == '\r' ? regelEind - 1 : regelEind;
        regels.emplace_back(p, tekstEind);
        p = lf ? lf + 1 : eind;
    }
    return regels;
}

void schrijfRegels(const std::string &pad, const std::vector<std::string> &regels)
{
    static std::vector<char> buffer(1 << 20);
    std::ofstream uit;
    uit.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    uit.open(pad, std::ios::binary | std::ios::trunc);
    for (const std::string &r : regels) {
        uit.write(r.data(), static_cast<std::streamsize>(r.size()));
        uit.write("\r\n", 2);
    }
    uit.close();
    if (!uit)
        throw std::runtime_error("kan " + pad + " niet schrijven");
}

Duur tijdInKind(const std::function<void()> &voor, const std::function<void()> &werk)
{
    int buis[2];
    if (::pipe(buis) != 0)
        return {-1, -1};
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0)
        return {-1, -1};
    if (kind == 0) {
        ::close(buis[0]);
        Duur d{-1, -1};
        try {
            voor();
            const Moment t0 = nu();
            werk();
            d = nu() - t0;
        } catch (...) {
        }
        [[maybe_unused]] const ssize_t n = ::write(buis[1], &d, sizeof d);
        ::_exit(0);
    }
    ::close(buis[1]);
    Duur d{-1, -1};
    if (::read(buis[0], &d, sizeof d) != sizeof d)
        d = {-1, -1};
    ::close(buis[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return d;
}

long piekGroeiInKind(const std::function<void()> &werk)
{
    int buis[2];
    if (::pipe(buis) != 0)
        return -1;
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0)
        return -1;
    if (kind == 0) {
        ::close(buis[0]);
        rusage voor {}, na {};
        ::getrusage(RUSAGE_SELF, &voor);
        long groei = -1;
        try {
            werk();
            ::getrusage(RUSAGE_SELF, &na);
            groei = na.ru_maxrss - voor.ru_maxrss;
        } catch (...) {
        }
        [[maybe_unused]] const ssize_t n = ::write(buis[1], &groei, sizeof groei);
        ::_exit(0);
    }
    ::close(buis[1]);
    long groei = -1;
    if (::read(buis[0], &groei, sizeof groei) != sizeof groei)
        groei = -1;
    ::close(buis[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return groei;
}

Moment nu()
{
    timespec w{}, c{};
    ::clock_gettime(CLOCK_MONOTONIC, &w);
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
    return {double(w.tv_sec) + double(w.tv_nsec) * 1e-9, double(c.tv_sec) + double(c.tv_nsec) * 1e-9};
}

void Vergelijking::rapporteer(benchmark::State &state, double doel) const
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ons_ms"] = ons.wand * 1e3 / n;
    state.counters["basis_ms"] = basis.wand * 1e3 / n;
    state.counters["verhouding"] = basis.wand > 0 ? ons.wand / basis.wand : 0;
    state.counters["ons_cpu_ms"] = ons.cpu * 1e3 / n;
    state.counters["basis_cpu_ms"] = basis.cpu * 1e3 / n;
    state.counters["verhouding_cpu"] = basis.cpu > 0 ? ons.cpu / basis.cpu : 0;
    state.counters["doel"] = doel;
}

bool meet(Vergelijking &v, benchmark::State &state, const std::function<void()> &onsVoor,
          const std::function<void()> &ons, const std::function<void()> &basisVoor, const std::function<void()> &basis)
{
    const Duur a = tijdInKind(onsVoor, ons);
    const Duur b = tijdInKind(basisVoor, basis);
    if (a.wand < 0 || b.wand < 0) {
        state.SkipWithError("een meting in een kindproces mislukte");
        return false;
    }
    v.ons += a;
    v.basis += b;
    state.SetIterationTime(a.wand);
    return true;
}

} // namespace kwbench
