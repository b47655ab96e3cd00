#pragma once
// A disk that is full, or that fills up half-way through a save, for the tests of saving.
//
// Two kinds: a limit on the size of the files this process writes (RLIMIT_FSIZE, with SIGXFSZ
// ignored, so that a write fails with EFBIG as on a full disk; works without root), and a small tmpfs
// that is really full (ENOSPC), mounted in a mount namespace of the test's own thread, which needs
// root (as CI runs the tests).
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kwtest {

class VolleSchijf {
public:
    enum Soort { Grens, Tmpfs };

    // Whether a tmpfs can be mounted here: only root may.
    static bool kanTmpfs() { return ::geteuid() == 0; }

    // The folder `map()` to write in; for Tmpfs a file system of `grootte` bytes. `fout` is set when it
    // cannot be made.
    VolleSchijf(Soort soort, qint64 grootte, QString *fout) : m_soort(soort)
    {
        fout->clear();
        if (!m_tmp.isValid()) {
            *fout = QStringLiteral("geen tijdelijke map");
            return;
        }
        m_map = m_tmp.path() + QStringLiteral("/lessen");
        if (soort == Tmpfs) {
            if (!eigenNamespace(fout))
                return;
            const QByteArray plek = QFile::encodeName(m_tmp.path());
            const std::string opties = "size=" + std::to_string(grootte) + ",mode=0755";
            if (::mount("kwtest", plek.constData(), "tmpfs", 0, opties.c_str()) != 0) {
                *fout = QStringLiteral("mount tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            m_gemount = true;
        }
        QDir().mkpath(m_map);
    }

    ~VolleSchijf()
    {
        ruimOp();
    }

    QString map() const { return m_map; }

    // From now on only `ruimte` bytes more fit in a file: the limit, or the tmpfs filled up to that.
    bool vul(qint64 ruimte)
    {
        if (m_soort == Grens) {
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_oud);
            m_grensGezet = true;
            rlimit grens = m_oud;
            grens.rlim_cur = rlim_t(ruimte);
            return ::setrlimit(RLIMIT_FSIZE, &grens) == 0;
        }
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(m_tmp.path()).constData(), &s) != 0)
            return false;
        const qint64 vrij = qint64(s.f_bavail) * qint64(s.f_frsize);
        qint64 vulling = vrij - ruimte;
        const QByteArray pad = QFile::encodeName(m_tmp.path() + QStringLiteral("/vulling"));
        const int fd = ::open(pad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        static const std::string blok(4096, 'x');
        // Written to the last page (ENOSPC) when the disk is to be full.
        while (ruimte == 0 || vulling > 0) {
            const size_t n = ruimte == 0 ? blok.size() : size_t(std::min<qint64>(vulling, qint64(blok.size())));
            const ssize_t w = ::write(fd, blok.data(), n);
            if (w <= 0)
                break;
            vulling -= w;
        }
        ::close(fd);
        return true;
    }

    // Room again: the limit raised back, the tmpfs gone.
    void ruimOp()
    {
        if (m_grensGezet) {
            ::setrlimit(RLIMIT_FSIZE, &m_oud);
            m_grensGezet = false;
        }
        if (m_gemount) {
            ::umount2(QFile::encodeName(m_tmp.path()).constData(), MNT_DETACH);
            m_gemount = false;
        }
    }

private:
    // Once per process: the main thread gets mounts of its own, which nothing outside it sees and which
    // go with the process.
    static bool eigenNamespace(QString *fout)
    {
        static int gedaan = -1;
        if (gedaan < 0) {
            gedaan = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        }
        if (!gedaan)
            *fout = QStringLiteral("unshare/mount: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return gedaan;
    }

    Soort m_soort;
    QTemporaryDir m_tmp;
    QString m_map;
    bool m_gemount = false;
    bool m_grensGezet = false;
    rlimit m_oud{};
};

} // namespace kwtest
