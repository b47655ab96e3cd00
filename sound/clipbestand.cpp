#include "clipbestand.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {

ClipPlek clipPlek(const QString &pad)
{
    if (pad.isEmpty())
        return ClipPlek::Niets;
    const QByteArray naam = QFile::encodeName(pad);
    struct stat st {};
    if (::stat(naam.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? ClipPlek::Bestand : ClipPlek::Anders;
    // A link that leads nowhere: writing through it would make a file somewhere else.
    if (::lstat(naam.constData(), &st) == 0)
        return ClipPlek::Anders;
    return ClipPlek::Niets;
}

int openClipBestand(const QString &pad, int vlaggen, bool *gewoon)
{
    bool dummy = true;
    if (!gewoon)
        gewoon = &dummy;
    *gewoon = true;
    if (pad.isEmpty())
        return -1;
    const bool legen = (vlaggen & O_TRUNC) != 0;
    // O_NONBLOCK: opening a FIFO returns at once (or fails) instead of waiting for its other end; on a
    // regular file it changes nothing.
    const int fd = ::open(QFile::encodeName(pad).constData(), (vlaggen & ~O_TRUNC) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A folder cannot be opened to write, a FIFO without a reader or a socket not at all.
        *gewoon = errno != EISDIR && errno != ENXIO;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *gewoon = false;
        ::close(fd);
        return -1;
    }
    if (legen && ::ftruncate(fd, 0) != 0) {
        const int fout = errno;
        ::close(fd);
        errno = fout;
        return -1;
    }
    return fd;
}

} // namespace kw
