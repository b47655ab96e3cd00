#include "errorhandler.h"
#include "tfmain.h"
#include "vensters.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

} // namespace

int main(int argc, char *argv[])
{
    Toepassing app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kwistelen"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kwistelen/kwistelen.png")));

    // The standard dialogs and buttons speak Dutch like the rest of the program.
    QTranslator qtNl;
    if (qtNl.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtNl);

    kw::maakVensters();
    if (!kw::FMain->FormShow())
        return 0;
    kw::FMain->showMaximized();
    const int uitkomst = QApplication::exec();
    kw::ruimVenstersOp();
    return uitkomst;
}
