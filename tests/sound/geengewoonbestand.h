#pragma once
// Things that are not regular files put where a clip is expected (a FIFO, a folder, a socket, a device,
// links to them), and a watchdog for the calls that must not wait on them.
//
// A call that blocks in the kernel (opening or reading a FIFO that has no other end) holds the event
// loop too, so a QTimer could never fail such a test: the watchdog is a thread of its own, which ends
// the test program with a message when the guarded call has not returned in time.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <thread>

namespace kwtest {

class Waakhond {
public:
    explicit Waakhond(std::string wat, std::chrono::seconds tijd = std::chrono::seconds(20))
        : m_wat(std::move(wat)), m_draad([this, tijd] {
              std::unique_lock<std::mutex> slot(m_mutex);
              if (!m_wacht.wait_for(slot, tijd, [this] { return m_klaar; })) {
                  std::fprintf(stderr, "FAIL! %s did not return within %lld s: it waits on the file\n",
                               m_wat.c_str(), static_cast<long long>(tijd.count()));
                  std::fflush(stderr);
                  std::_Exit(3);
              }
          })
    {
    }
    ~Waakhond()
    {
        {
            std::lock_guard<std::mutex> slot(m_mutex);
            m_klaar = true;
        }
        m_wacht.notify_all();
        m_draad.join();
    }
    Waakhond(const Waakhond &) = delete;
    Waakhond &operator=(const Waakhond &) = delete;

private:
    std::string m_wat;
    std::mutex m_mutex;
    std::condition_variable m_wacht;
    bool m_klaar = false;
    std::thread m_draad;  // last: it starts once everything above is there
};

// Runs `doe` under a watchdog named after the current test row.
template <class F>
void zonderWachten(const char *wat, F &&doe)
{
    Waakhond hond(std::string(QTest::currentTestFunction()) + "(" + (QTest::currentDataTag() ? QTest::currentDataTag() : "") +
                  "): " + wat);
    doe();
}

// The kinds of non-files a lesson can name as a clip, as rows of a data table (column "soort");
// `apparaatZelf`: with the row for /dev/zero named by its own name.
inline void nietGewoneBestanden(bool apparaatZelf = true)
{
    QTest::addColumn<QString>("soort");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "map";
    QTest::newRow("socket") << "socket";
    QTest::newRow("link to a FIFO") << "link fifo";
    QTest::newRow("link to /dev/zero") << "link zero";
    if (apparaatZelf)
        QTest::newRow("/dev/zero itself") << "zero";
    QTest::newRow("link to nothing") << "link weg";
}

// Makes a thing of that kind named `naam` in `map` and returns its path (for "zero": /dev/zero itself).
inline QString maakNietGewoon(const QString &soort, const QString &map, const QString &naam)
{
    const QString pad = QDir(map).filePath(naam);
    const QByteArray p = QFile::encodeName(pad);
    if (soort == QLatin1String("zero"))
        return QStringLiteral("/dev/zero");
    bool gelukt = false;
    if (soort == QLatin1String("fifo")) {
        gelukt = ::mkfifo(p.constData(), 0600) == 0;
    } else if (soort == QLatin1String("map")) {
        // With a file in it, so that a folder removed or moved would be seen.
        QFile binnen(QDir(pad).filePath(QStringLiteral("binnen.txt")));
        gelukt = QDir().mkpath(pad) && binnen.open(QIODevice::WriteOnly);
    } else if (soort == QLatin1String("socket")) {
        // The socket's file stays after its descriptor is closed; opening it fails at once.
        sockaddr_un adres{};
        adres.sun_family = AF_UNIX;
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        gelukt = s >= 0 && size_t(p.size()) < sizeof(adres.sun_path);
        if (gelukt) {
            std::memcpy(adres.sun_path, p.constData(), size_t(p.size()));
            gelukt = ::bind(s, reinterpret_cast<const sockaddr *>(&adres), sizeof(adres)) == 0;
        }
        if (s >= 0)
            ::close(s);
    } else if (soort == QLatin1String("link fifo")) {
        const QString doel = pad + QStringLiteral(".fifo");
        gelukt = ::mkfifo(QFile::encodeName(doel).constData(), 0600) == 0 && QFile::link(doel, pad);
    } else if (soort == QLatin1String("link zero")) {
        gelukt = QFile::link(QStringLiteral("/dev/zero"), pad);
    } else if (soort == QLatin1String("link weg")) {
        gelukt = QFile::link(pad + QStringLiteral(".nergens"), pad);
    }
    if (!gelukt)
        qFatal("cannot make a %s at %s", qPrintable(soort), p.constData());
    return pad;
}

// What is at `pad` without following a link: its type bits, to see that it was left alone.
inline unsigned soortVan(const QString &pad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pad).constData(), &st) == 0 ? unsigned(st.st_mode & S_IFMT) : 0u;
}

} // namespace kwtest
