#include "launcher.h"

#include "clipbestand.h"
#include "messagebox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

std::function<void(const QString &)> s_starter;

bool isGeluidType(const QMimeType &type)
{
    if (!type.isValid())
        return false;
    if (type.name().startsWith(QLatin1String("audio/")))
        return true;
    const QStringList ouders = type.allAncestors();
    return std::any_of(ouders.begin(), ouders.end(),
                       [](const QString &o) { return o.startsWith(QLatin1String("audio/")); });
}

// What the type by content is judged on: the start of the file, as much as the desktop's own type
// rules look at.
constexpr qsizetype kopGrootte = 16384;

bool isGeluidsbestandNaam(const QString &pad, const QMimeDatabase &db)
{
    return isGewoonBestand(pad) && isGeluidType(db.mimeTypeForFile(pad, QMimeDatabase::MatchExtension));
}

} // namespace

void setTestStarter(std::function<void(const QString &pad)> starter) { s_starter = std::move(starter); }

bool isGeluidsbestand(const QString &pad)
{
    const QMimeDatabase db;
    if (!isGeluidsbestandNaam(pad, db))
        return false;
    // The content is read from the file opened here, which is a regular file, so that nothing waits on
    // a FIFO (or reads a device) that took the file's place.
    const int fd = openClipBestand(pad, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool leeg = ::fstat(fd, &st) == 0 && st.st_size == 0;
    QByteArray begin(kopGrootte, Qt::Uninitialized);
    qsizetype gelezen = 0;
    while (!leeg && gelezen < begin.size()) {
        const ssize_t n = ::read(fd, begin.data() + gelezen, size_t(begin.size() - gelezen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelezen += n;
    }
    ::close(fd);
    if (leeg)
        return true;
    begin.truncate(gelezen);
    return isGeluidType(db.mimeTypeForData(begin));
}

bool openMetSysteem(const QString &pad)
{
    if (!QFileInfo::exists(pad)) {
        MessageBox::bericht(QStringLiteral(" Dit geluidsbestand bestaat niet en wordt niet geopend: ") + pad);
        return false;
    }
    if (!isGeluidsbestand(pad)) {
        MessageBox::bericht(QStringLiteral(" Dit bestand is geen geluidsbestand en wordt niet geopend: ") + pad);
        return false;
    }
    if (s_starter) {
        s_starter(pad);
        return true;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pad).absoluteFilePath()));
    return true;
}

} // namespace kw
