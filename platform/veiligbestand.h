#pragma once
// The one way the program writes a file: lessons, exported lists, PDFs, spoken clips and the recovery
// file all go through veiligSchrijven.
//
// The new contents go to a new file beside the target. Every write is checked, the file is synced to
// the disk and its size compared with what was written; only then does it take the target's place (a
// rename, which the old file survives until that moment), with the old file's permissions, and the
// folder is synced. Any failure removes the new file, leaves the old one byte for byte as it was and
// throws EInOutError with the file error's text: "Disk full", "File access denied", "Path not found",
// or "I/O error: " and the system's text.
//
// A folder that refuses the new file while the target exists and may be written gets the target
// written in place: the room the new contents need is claimed first, so a full disk still leaves the
// old file as it was.
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace kw {

// Hands the file's bytes, piece by piece, to the function it is given.
using BestandsSchrijver = std::function<void(const std::function<void(std::string_view)> &)>;

struct SchrijfOpties {
    // The permissions of the file; without, a new file gets the usual ones (0666 less the umask) and
    // a file that replaces another keeps that one's.
    std::optional<mode_t> modus;
    // Whether the in-place fallback above may be used.
    bool opZijnPlaats = true;
};

// An exception from `schrijf` itself leaves the old file as it was too, and is passed on.
void veiligSchrijven(const QString &pad, const BestandsSchrijver &schrijf, const SchrijfOpties &opties = {});
void veiligSchrijven(const QString &pad, std::string_view inhoud, const SchrijfOpties &opties = {});

// The text of a file error, as the error box shows it.
std::string bestandsFoutTekst(int fout);

} // namespace kw
