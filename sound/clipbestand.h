#pragma once
// A clip is only ever a regular file. A lesson made by someone else (say one unpacked from an archive)
// may name as its clip a FIFO, a device, a socket or a folder, or a link to one of these: reading a FIFO
// waits for a writer that never comes, /dev/zero never ends, a folder holds no sound. Every place that
// plays a clip, records or speaks into one or hands one to the desktop asks clipPlek first, and the
// code that opens a clip itself does so through openClipBestand, which refuses anything else without
// waiting, also when the file was swapped after clipPlek looked.
#include <QString>

namespace kw {

enum class ClipPlek {
    Niets,    // nothing at the path: a clip can be made there
    Bestand,  // a regular file (through links)
    Anders,   // anything else: a FIFO, device, socket or folder, a link to one, or a link to nothing
};

ClipPlek clipPlek(const QString &pad);

inline bool isGewoonBestand(const QString &pad) { return clipPlek(pad) == ClipPlek::Bestand; }

// Opens `pad` with the open(2) flags `vlaggen` (O_RDONLY, or O_WRONLY with O_CREAT and O_TRUNC), never
// waiting: the descriptor of a regular file (its own, close-on-exec, to close with ::close), or -1 when
// the path is anything else (`*gewoon` false then) or cannot be opened. O_TRUNC empties the file only
// once it is known to be a regular file.
int openClipBestand(const QString &pad, int vlaggen, bool *gewoon = nullptr);

} // namespace kw
