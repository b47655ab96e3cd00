#include "veiligbestand.h"

#include "errors.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kw {

namespace {

// Read once while the program starts, before any other thread could create a file: umask() can
// only be read by setting it.
const mode_t s_umask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}();

bool schijfVol(int fout) noexcept { return fout == ENOSPC || fout == EFBIG || fout == EDQUOT; }

[[noreturn]] void gooi(int fout) { throw EInOutError(bestandsFoutTekst(fout)); }

// Collects the small pieces a writer hands out (a lesson comes line by line) into large writes, and
// checks every one of them. After the first failure nothing more is written; `fout` holds its errno.
class Uitvoer {
public:
    explicit Uitvoer(int fd) : m_fd(fd) { m_buffer.reserve(capaciteit); }

    void operator()(std::string_view deel)
    {
        if (m_fout)
            return;
        if (m_buffer.size() + deel.size() > capaciteit) {
            leeg();
            if (deel.size() >= capaciteit) {
                direct(deel);
                return;
            }
        }
        m_buffer.append(deel);
    }

    // Writes what is still in the buffer; false after any failure.
    bool leeg()
    {
        if (!m_fout && !m_buffer.empty())
            direct(m_buffer);
        m_buffer.clear();
        return m_fout == 0;
    }

    int fout() const { return m_fout; }
    off_t geschreven() const { return m_geschreven; }

private:
    static constexpr size_t capaciteit = 256 * 1024;

    void direct(std::string_view d)
    {
        while (!d.empty() && !m_fout) {
            const ssize_t n = ::write(m_fd, d.data(), d.size());
            if (n < 0) {
                if (errno != EINTR)
                    m_fout = errno;
                continue;
            }
            if (n == 0) {
                m_fout = EIO;
                continue;
            }
            d.remove_prefix(size_t(n));
            m_geschreven += n;
        }
    }

    int m_fd;
    int m_fout = 0;
    off_t m_geschreven = 0;
    std::string m_buffer;
};

// Hands everything `schrijf` makes to the file, syncs it and checks its size. A file written in place
// (`inPlaats`) loses what its old contents held beyond the new ones. Returns 0 or the errno of the first
// failure.
int schrijfInhoud(int fd, const BestandsSchrijver &schrijf, bool inPlaats = false)
{
    Uitvoer uit(fd);
    schrijf([&](std::string_view deel) { uit(deel); });
    if (!uit.leeg())
        return uit.fout();
    if (inPlaats && ::ftruncate(fd, uit.geschreven()) != 0)
        return errno;
    if (::fsync(fd) != 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    // What the disk holds must be what was written, to the byte.
    if (st.st_size != uit.geschreven())
        return EIO;
    return 0;
}

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Closes the file and reports a failure of the close itself (as on some network file systems).
    int sluit()
    {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0 ? 0 : errno;
    }
};

// Writes over the existing file itself, for a folder that refuses the new file beside it. The room the
// new contents need is claimed before the first byte is written, so a full disk leaves the former file as
// it was; only a fault of the disk half-way can still spoil it.
void schrijfOpZijnPlaats(const QByteArray &pad, const BestandsSchrijver &schrijf)
{
    // The length first: this also refuses a text the file cannot hold before the file is touched.
    off_t lengte = 0;
    schrijf([&](std::string_view deel) { lengte += off_t(deel.size()); });

    Fd f;
    f.fd = ::open(pad.constData(), O_RDWR | O_CLOEXEC);
    if (f.fd < 0)
        gooi(errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        gooi(errno);
    const int ruimte = ::posix_fallocate(f.fd, 0, lengte);
    if (ruimte != 0 && ruimte != EOPNOTSUPP && ruimte != EINVAL) {
        // Whatever was claimed before the disk ran out is given back; the contents were not touched.
        if (::fstat(f.fd, &st) == 0 && st.st_size != lengte)
            (void)::ftruncate(f.fd, st.st_size);
        gooi(ruimte);
    }
    int fout = schrijfInhoud(f.fd, schrijf, true);
    if (fout == 0)
        fout = f.sluit();
    if (fout != 0)
        gooi(fout);
}

// The file a path names, through a symbolic link: the link stays and its target is replaced.
QByteArray doelVan(const QString &pad)
{
    const QFileInfo info(pad);
    if (info.isSymLink()) {
        const QString doel = info.canonicalFilePath();
        if (!doel.isEmpty())
            return QFile::encodeName(doel);
    }
    return QFile::encodeName(info.absoluteFilePath());
}

} // namespace

std::string bestandsFoutTekst(int fout)
{
    if (schijfVol(fout))
        return "Disk full";
    switch (fout) {
    case EACCES:
    case EPERM:
    case EROFS:
        return "File access denied";
    case ENOENT:
    case ENOTDIR:
        return "Path not found";
    default:
        return std::string("I/O error: ") + std::strerror(fout);
    }
}

void veiligSchrijven(const QString &pad, const BestandsSchrijver &schrijf, const SchrijfOpties &opties)
{
    const QByteArray doel = doelVan(pad);
    struct stat oud {};
    const bool bestaat = ::stat(doel.constData(), &oud) == 0;
    // A file that may not be overwritten is refused before anything is written.
    if (bestaat && ::access(doel.constData(), W_OK) != 0)
        gooi(errno == EROFS ? EROFS : EACCES);

    const qsizetype schuin = doel.lastIndexOf('/');
    const QByteArray map = schuin <= 0 ? QByteArray("/") : doel.left(schuin);
    // The new file is hidden beside the target, so that the rename stays within one file system.
    QByteArray tijdelijk = doel.mid(schuin + 1).left(200);
    tijdelijk = map + "/." + tijdelijk + ".XXXXXX";
    Fd f;
    f.fd = ::mkostemp(tijdelijk.data(), O_CLOEXEC);
    if (f.fd < 0) {
        const int fout = errno;
        // The folder takes no new file, but the file that is there may be written: it is written in
        // place.
        if (opties.opZijnPlaats && (fout == EACCES || fout == EPERM) && bestaat && S_ISREG(oud.st_mode)) {
            schrijfOpZijnPlaats(doel, schrijf);
            return;
        }
        gooi(fout);
    }

    int fout = 0;
    try {
        const mode_t modus = opties.modus ? *opties.modus : bestaat ? (oud.st_mode & 07777) : (0666 & ~s_umask);
        if (::fchmod(f.fd, modus) != 0)
            fout = errno;
        // The owner and group stay too, where this user may give them (root, or a group of the user's).
        if (!fout && bestaat && (oud.st_uid != ::geteuid() || oud.st_gid != ::getegid()))
            (void)::fchown(f.fd, oud.st_uid, oud.st_gid);
        if (!fout)
            fout = schrijfInhoud(f.fd, schrijf);
    } catch (...) {
        f.sluit();
        ::unlink(tijdelijk.constData());
        throw;
    }
    const int sluitFout = f.sluit();
    if (!fout)
        fout = sluitFout;
    if (!fout && ::rename(tijdelijk.constData(), doel.constData()) != 0)
        fout = errno;
    if (fout) {
        ::unlink(tijdelijk.constData());
        gooi(fout);
    }
    // The rename itself on the disk: the folder is synced too.
    Fd m;
    m.fd = ::open(map.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m.fd >= 0 && ::fsync(m.fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        gooi(errno);
}

void veiligSchrijven(const QString &pad, std::string_view inhoud, const SchrijfOpties &opties)
{
    veiligSchrijven(pad, [&](const std::function<void(std::string_view)> &uit) { uit(inhoud); }, opties);
}

} // namespace kw
