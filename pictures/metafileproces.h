#pragma once
// Metafiles are drawn out of the program's process, by its helper program kwistelen-metafile
// (pictures/tekenaar/), started for each metafile with the file's bytes on its standard input and
// the picture on its standard output. libwmf and libemf2svg are old C libraries never made for
// files from outside: a file that makes them crash, hang or fill the memory ends the helper, never
// the program with its unsaved lesson. The helper runs under limits set before it starts: processor
// time, address space, no files written, few files open, no core dump, and a wall-clock limit and a
// bound on what it may write, kept by the program. While it draws, the program's windows keep
// painting; input waits until the picture is there.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace kw {

inline constexpr char metafileHelper[] = "kwistelen-metafile";

enum class MetafileSoort { Wmf, Emf };

// The picture the helper drew, or nothing when the file is no valid metafile of that kind, the
// picture is too large, or the helper crashed, ran over a limit or wrote anything but a picture.
// Throws Fout, saying so, when the helper is missing, cannot be started or belongs to another
// version of the program.
std::optional<QImage> tekenBuitenProces(const QByteArray &data, MetafileSoort soort);

struct TekenLimieten {
    int processorSeconden = 5;
    qint64 geheugenBytes = 512ll << 20;
    int wachtMs = 10000;
    qint64 uitvoerBytes = 0;  // 0: the largest picture the drawer makes (tekenaar/uitvoer.h)
};

// Test seam: the limits the next helpers run under. Returns the limits set before.
TekenLimieten setTekenLimieten(const TekenLimieten &limieten);

} // namespace kw
