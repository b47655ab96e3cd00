// A stand-in for the metafile helper, placed where a test's program looks for kwistelen-metafile: it
// does what the first word of its input says, as a helper whose libraries went wrong would.
//   afbreken  aborts                         rekenen  computes for ever
//   geheugen  takes and touches 1 GB         slapen   sleeps for ever
//   veel      writes without end             rommel   writes no picture
//   kort      writes half a picture          goed     writes a green picture of 2 x 2
//   grenzen M writes a green picture when its limits are those the program sets (M: the address
//             space in MiB, 0 for none), a red one otherwise
// All but the first five end with exit code 0.
#include "uitvoer.h"

#include <QByteArray>
#include <QImage>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void schrijf(const QByteArray &b)
{
    qsizetype klaar = 0;
    while (klaar < b.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, b.constData() + klaar, size_t(b.size() - klaar));
        if (n <= 0)
            std::exit(7);
        klaar += n;
    }
}

void plaatje(QRgb kleur)
{
    QImage beeld(2, 2, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(kleur);
    QByteArray uit = kw::meta::uitvoerKopVan(beeld.size());
    for (int y = 0; y < 2; ++y)
        uit.append(reinterpret_cast<const char *>(beeld.constScanLine(y)), 8);
    schrijf(uit);
}

rlim_t grens(int soort)
{
    rlimit r{};
    ::getrlimit(soort, &r);
    return r.rlim_cur;
}

bool grenzenKloppen(long asMiB)
{
    if (grens(RLIMIT_CPU) > 5 || grens(RLIMIT_FSIZE) != 0 || grens(RLIMIT_NOFILE) > 64 || grens(RLIMIT_CORE) != 0)
        return false;
    if (asMiB > 0 && grens(RLIMIT_AS) != rlim_t(asMiB) << 20)
        return false;
    // No file can be written: the write fails, and does not end the helper.
    char pad[] = "/tmp/kw-proefhelper-XXXXXX";
    const int fd = ::mkstemp(pad);
    if (fd >= 0) {
        ::unlink(pad);
        const bool geschreven = ::write(fd, "x", 1) == 1;
        ::close(fd);
        if (geschreven)
            return false;
    }
    return true;
}

} // namespace

int main()
{
    QByteArray invoer;
    char stuk[4096];
    ssize_t n;
    while ((n = ::read(STDIN_FILENO, stuk, sizeof stuk)) > 0)
        invoer.append(stuk, n);
    const QByteArray woord = invoer.split(' ').value(0).trimmed();

    if (woord == "afbreken")
        std::abort();
    if (woord == "rekenen") {
        volatile unsigned long teller = 0;
        while (true)
            teller = teller + 1;
    }
    if (woord == "geheugen") {
        for (int i = 0; i < 16; ++i) {
            char *p = static_cast<char *>(std::malloc(64u << 20));
            if (!p)
                std::abort();  // as a library does that does not check its allocations
            std::memset(p, 1, 64u << 20);
        }
        plaatje(qRgba(0, 255, 0, 255));
        return 0;
    }
    if (woord == "slapen") {
        while (true)
            ::pause();
    }
    if (woord == "veel") {
        const QByteArray blok(1 << 16, 'x');
        while (true)
            schrijf(blok);
    }
    if (woord == "rommel") {
        schrijf(QByteArray(100, 'r'));
        return 0;
    }
    if (woord == "kort") {
        QByteArray uit = kw::meta::uitvoerKopVan(QSize(10, 10));
        uit.append(QByteArray(200, '\xff'));
        schrijf(uit);
        return 0;
    }
    if (woord == "grenzen") {
        plaatje(grenzenKloppen(std::atol(invoer.split(' ').value(1).constData())) ? qRgba(0, 255, 0, 255)
                                                                                 : qRgba(255, 0, 0, 255));
        return 0;
    }
    plaatje(qRgba(0, 255, 0, 255));
    return 0;
}
