#include "messagebox.h"

#include "codec.h"

namespace kw {

namespace {

quint64 s_aantal = 0;

int toon(Dialoogloper::Soort soort, const QString &tekst, QStringList knoppen, int standaard, int sluiten)
{
    const QString titel = soort == Dialoogloper::Waarschuwing ? QStringLiteral("Waarschuwing") : programmaTitel;
    ++s_aantal;
    return dialoogloper().bericht({soort, titel, tekst, std::move(knoppen), standaard, sluiten});
}

// A box with OK, or with OK and Cancel for a question; closing it counts as its last button.
int toonOK(Dialoogloper::Soort soort, const QString &tekst)
{
    if (soort == Dialoogloper::Vraag)
        return toon(soort, tekst, {QStringLiteral("OK"), QStringLiteral("Cancel")}, 0, 1);
    return toon(soort, tekst, {QStringLiteral("OK")}, 0, 0);
}

} // namespace

void MessageBox::bericht(const std::string &tekst) { toonOK(Eigen, naarQt(tekst)); }
void MessageBox::bericht(const QString &tekst) { toonOK(Eigen, tekst); }
bool MessageBox::vraag(const std::string &tekst) { return toonOK(Vraag, naarQt(tekst)) == OK; }
bool MessageBox::vraag(const QString &tekst) { return toonOK(Vraag, tekst) == OK; }

MessageBox::Keuze MessageBox::bewaarVraag(const QString &tekst)
{
    const int k = toon(BewaarVraag, tekst,
                       {QStringLiteral("&Bewaren"), QStringLiteral("&Niet bewaren"), QStringLiteral("&Annuleren")},
                       Bewaren, Annuleren);
    return k == Bewaren ? Bewaren : k == NietBewaren ? NietBewaren : Annuleren;
}

MessageBox::HerstelKeuze MessageBox::herstelVraag(const QString &tekst)
{
    const int k = toon(HerstelVraag, tekst, {QStringLiteral("&Terugzetten"), QStringLiteral("&Weggooien")},
                       Terugzetten, Terugzetten);
    return k == Weggooien ? Weggooien : Terugzetten;
}

bool MessageBox::keuzeVraag(const QString &tekst, const QString &eerste, const QString &tweede)
{
    return toon(KeuzeVraag, tekst, {eerste, tweede}, 0, 1) == 0;
}

void MessageBox::waarschuwing(const QString &tekst) { toonOK(Waarschuwing, tekst); }
void MessageBox::fout(const QString &tekst) { toonOK(Foutmelding, tekst); }
quint64 MessageBox::aantalGetoond() { return s_aantal; }

} // namespace kw
