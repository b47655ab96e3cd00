#pragma once
// The program's message boxes. Custom boxes have no icon and "Kwistelen" as caption, with OK, or OK and
// Cancel for a question (closing counts as Cancel); they are centred on the screen. The question whether
// to save changes has three buttons: "Bewaren", "Niet bewaren" and "Annuleren" (closing counts as
// "Annuleren"). The question at start whether to bring back work that was not saved has two buttons,
// "Terugzetten" (the default) and "Weggooien"; closing it counts as "Terugzetten", so that nothing is lost
// unasked. A question between two courses has two buttons with texts of their own, the first the
// default; closing it counts as the second. Beside them there are the warning box and the error box of the general error handler.
//
// Every box is shown by the dialog runner (dialoogloper.h); the boxes are counted (aantalGetoond()).
#include "dialoogloper.h"

#include <QString>
#include <string>

namespace kw {

inline const QString programmaTitel = QStringLiteral("Kwistelen");

class MessageBox {
public:
    enum Antwoord { OK, Cancel };
    enum Keuze { Bewaren, NietBewaren, Annuleren };
    enum HerstelKeuze { Terugzetten, Weggooien };
    using Soort = Dialoogloper::Soort;
    static constexpr Soort Eigen = Dialoogloper::Eigen, Vraag = Dialoogloper::Vraag,
                           Waarschuwing = Dialoogloper::Waarschuwing, Foutmelding = Dialoogloper::Foutmelding,
                           BewaarVraag = Dialoogloper::BewaarVraag, HerstelVraag = Dialoogloper::HerstelVraag,
                           KeuzeVraag = Dialoogloper::KeuzeVraag;

    // Custom box with OK; the text is UTF-8 (as the program keeps texts) or a QString.
    static void bericht(const std::string &tekst);
    static void bericht(const QString &tekst);
    // Custom box with OK and Cancel; true when OK was chosen.
    static bool vraag(const std::string &tekst);
    static bool vraag(const QString &tekst);
    // Custom box with "Bewaren" (the default button), "Niet bewaren" and "Annuleren".
    static Keuze bewaarVraag(const QString &tekst);
    // Custom box with "Terugzetten" (the default button) and "Weggooien".
    static HerstelKeuze herstelVraag(const QString &tekst);
    // Custom box with the buttons `eerste` (the default) and `tweede`, as "Laden zonder leerschema" and
    // "Annuleren"; true when the first was chosen.
    static bool keuzeVraag(const QString &tekst, const QString &eerste, const QString &tweede);
    // Warning icon, OK.
    static void waarschuwing(const QString &tekst);
    // Error icon, caption "Kwistelen", OK; the text as given (the error handler adds the full stop).
    static void fout(const QString &tekst);

    // How many boxes were shown in this run.
    static quint64 aantalGetoond();
};

} // namespace kw
