#include "metafileproces.h"

#include "codec.h"
#include "errors.h"
#include "module.h"
#include "programmaversie.h"
#include "uitvoer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QtDebug>

#include <csignal>
#include <utility>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define KW_MET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_MET_ASAN 1
#endif
#endif

namespace kw {

namespace {

TekenLimieten &limieten()
{
    static TekenLimieten l;
    return l;
}

[[noreturn]] void helperOntbreekt()
{
    throw Fout(vanQt(QStringLiteral("Windows-metafiles kunnen niet worden getoond: het programmaonderdeel "
                                       "daarvoor (%1) ontbreekt of kan niet worden gestart")
                            .arg(QLatin1String(metafileHelper))));
}

// Runs in the child between fork and exec: only calls that are safe there.
void zetGrens(int soort, rlim_t waarde, rlim_t hard)
{
    const rlimit grens{waarde, hard};
    ::setrlimit(soort, &grens);
}

// The wait cursor while the helper draws, on screen as long as the picture is not there.
class Wachtcursor {
public:
    Wachtcursor() : m_aan(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_aan)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Wachtcursor()
    {
        if (m_aan)
            QGuiApplication::restoreOverrideCursor();
    }
    Wachtcursor(const Wachtcursor &) = delete;
    Wachtcursor &operator=(const Wachtcursor &) = delete;

private:
    bool m_aan;
};

} // namespace

TekenLimieten setTekenLimieten(const TekenLimieten &nieuw)
{
    return std::exchange(limieten(), nieuw);
}

std::optional<QImage> tekenBuitenProces(const QByteArray &data, MetafileSoort soort)
{
    const QString helper = moduleBestand(QLatin1String(metafileHelper));
    if (helper.isEmpty()) {
        qWarning("kwistelen: %s niet gevonden", metafileHelper);
        helperOntbreekt();
    }
    const TekenLimieten l = limieten();
    const qint64 grootsteUit = l.uitvoerBytes > 0 ? l.uitvoerBytes : meta::grootsteUitvoer;

    QProcess proces;
    proces.setProgram(helper);
    proces.setArguments({QStringLiteral(KW_PROGRAMMAVERSIE),
                         soort == MetafileSoort::Wmf ? QStringLiteral("wmf") : QStringLiteral("emf")});
    proces.setWorkingDirectory(QDir::rootPath());
    const rlim_t cpu = rlim_t(qMax(1, l.processorSeconden));
    const rlim_t geheugen = rlim_t(l.geheugenBytes);
    proces.setChildProcessModifier([cpu, geheugen] {
        // Past the processor time SIGXCPU ends the helper, a second later SIGKILL.
        zetGrens(RLIMIT_CPU, cpu, cpu + 1);
#ifndef KW_MET_ASAN
        // AddressSanitizer reserves terabytes of address space for itself: a build with it keeps
        // only the other limits.
        zetGrens(RLIMIT_AS, geheugen, geheugen);
#else
        (void)geheugen;
#endif
        // No file is written: a write fails instead of ending the helper with SIGXFSZ.
        zetGrens(RLIMIT_FSIZE, 0, 0);
        ::signal(SIGXFSZ, SIG_IGN);
        zetGrens(RLIMIT_NOFILE, 64, 64);
        zetGrens(RLIMIT_CORE, 0, 0);
    });

    const Wachtcursor wacht;
    proces.start(QIODevice::ReadWrite);
    if (!proces.waitForStarted(l.wachtMs)) {
        qWarning("kwistelen: %s kan niet worden gestart: %s", metafileHelper, qPrintable(proces.errorString()));
        helperOntbreekt();
    }
    proces.write(data);
    proces.closeWriteChannel();

    QByteArray uit, fouten;
    bool teVeel = false, teLang = false;
    const auto lees = [&] {
        uit += proces.readAllStandardOutput();
        if (uit.size() > grootsteUit && !teVeel) {
            teVeel = true;
            proces.kill();
        }
        if (teVeel)
            uit.clear();
        const QByteArray f = proces.readAllStandardError();
        if (fouten.size() < 4096)
            fouten += f.left(4096 - fouten.size());
    };
    QElapsedTimer klok;
    klok.start();
    while (proces.state() != QProcess::NotRunning) {
        if (klok.elapsed() > l.wachtMs && !teLang) {
            teLang = true;
            proces.kill();
        }
        // Short waits, so that the windows keep painting in between; what the user types or clicks
        // meanwhile waits for the picture.
        proces.waitForReadyRead(20);
        lees();
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    lees();

    const auto meld = [&](const char *wat) {
        qWarning("kwistelen: %s %s%s%s", metafileHelper, wat, fouten.isEmpty() ? "" : ": ",
                 fouten.trimmed().constData());
    };
    if (teLang) {
        meld("duurde te lang en is gestopt");
        return std::nullopt;
    }
    if (teVeel) {
        meld("schreef te veel en is gestopt");
        return std::nullopt;
    }
    if (proces.exitStatus() != QProcess::NormalExit) {
        meld("is afgebroken");
        return std::nullopt;
    }
    if (proces.exitCode() == meta::andereVersie) {
        qWarning("kwistelen: %s hoort bij een andere versie van het programma", metafileHelper);
        helperOntbreekt();
    }
    if (proces.exitCode() != 0)
        return std::nullopt;
    std::optional<QImage> beeld = meta::leesUitvoer(uit);
    if (!beeld)
        meld("schreef geen geldig plaatje");
    return beeld;
}

} // namespace kw
