#include "errorhandler.h"

#include "codec.h"
#include "errors.h"
#include "messagebox.h"

#include <new>

namespace kw {

QString foutTekst(const QString &tekst)
{
    if (tekst.isEmpty() || tekst.endsWith(QLatin1Char('.')))
        return tekst;
    return tekst + QLatin1Char('.');
}

void toonHuidigeFout()
{
    QString tekst;
    try {
        throw;
    } catch (const Fout &e) {
        tekst = naarQt(e.tekst());
    } catch (const std::bad_alloc &) {
        tekst = QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        tekst = QString::fromLocal8Bit(e.what());
    } catch (...) {
        tekst = QStringLiteral("Onbekende fout");
    }
    try {
        MessageBox::fout(foutTekst(tekst));
    } catch (...) {
    }
}

} // namespace kw
