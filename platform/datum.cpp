#include "datum.h"

#include <QLocale>
#include <optional>

namespace kw {

namespace {
std::optional<DatumPatroon> s_patroon;
}

const DatumPatroon &datumPatroon()
{
    if (!s_patroon)
        leesDatumPatroon();
    return *s_patroon;
}

void zetDatumPatroon(const DatumPatroon &p) { s_patroon = p; }

void leesDatumPatroon()
{
    s_patroon = patroonUitFormaat(QLocale().dateFormat(QLocale::ShortFormat).toStdString());
}

std::string vandaagTekst() { return DateToStr(Vandaag(), datumPatroon()); }

} // namespace kw
