#include "dialoogloper.h"
#include "bureaublad.h"
#include "errorhandler.h"
#include "opdrachtregel.h"
#include "programmastaat.h"
#include "tfmain.h"
#include "vensters.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <optional>

namespace {

// Last line of defence: an error that escapes a handler is shown, never a crash.
class Toepassing : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *ontvanger, QEvent *e) override
    {
        try {
            return QApplication::notify(ontvanger, e);
        } catch (...) {
            kw::toonHuidigeFout();
            return false;
        }
    }
};

QStringList ruweArgumenten(int argc, char *argv[])
{
    QStringList l;
    for (int i = 0; i < argc; ++i)
        l << QString::fromLocal8Bit(argv[i]);
    return l;
}

// --help and --version answer in the terminal without a window or a display; nullopt when the
// program is to start.
std::optional<int> alleenTekst(int argc, char *argv[])
{
    const kw::Opdrachtregel regel = kw::leesOpdrachtregel(ruweArgumenten(argc, argv));
    if (regel.actie != kw::Opdrachtregel::Hulp && regel.actie != kw::Opdrachtregel::Versie)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QString tekst = kw::versieTekst();
    if (regel.actie == kw::Opdrachtregel::Hulp) {
        const QString help = kw::helpBestand(QCoreApplication::applicationDirPath());
        tekst = kw::hulpTekst(help, QFileInfo(help).isFile());
    }
    std::fputs(tekst.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> klaar = alleenTekst(argc, argv))
        return *klaar;

    // The lesson, the quiz settings and the last quiz, for the whole run: the windows are built on them,
    // and they outlive the application and every window.
    kw::Programmastaat staat;
    Toepassing app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kwistelen"));
    QApplication::setApplicationVersion(kw::programmaVersie());
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QLatin1String(kw::appId));
    QApplication::setWindowIcon(kw::programmaIcoon());

    // What is left of the command line once Qt took its own options (-style, -platform...).
    const kw::Opdrachtregel regel = kw::leesOpdrachtregel(QCoreApplication::arguments());
    if (regel.actie == kw::Opdrachtregel::Fout) {
        std::fprintf(stderr, "kwistelen: %s\nZie 'kwistelen --help'.\n", regel.tekst.toLocal8Bit().constData());
        return 2;
    }

    // The standard dialogs and buttons speak Dutch like the rest of the program.
    QTranslator qtNl;
    if (qtNl.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtNl);

    // Every box and dialog is shown on screen.
    kw::installeerDialoogloper(&kw::echteDialoogloper());
    kw::maakVensters(staat);
    if (!kw::FMain->FormShow())
        return 0;
    kw::FMain->showMaximized();
    if (!regel.les.isEmpty())
        kw::FMain->laadBijStart(regel.les);
    const int uitkomst = QApplication::exec();
    kw::ruimVenstersOp();
    return uitkomst;
}
