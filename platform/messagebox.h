#pragma once
// The program's message boxes. Custom boxes have no icon and "Kwistelen" as caption, with OK, or OK and
// Cancel for a question (closing counts as Cancel); they are centred on the screen. The question whether
// to save changes has three buttons: "Bewaren", "Niet bewaren" and "Annuleren" (closing counts as
// "Annuleren"). The question at start whether to bring back work that was not saved has two buttons,
// "Terugzetten" (the default) and "Weggooien"; closing it counts as "Terugzetten", so that nothing is lost
// unasked. Beside them there are the warning box and the error box of the general error handler.
//
// Test seam: in test mode (setTestModus) nothing is shown. Every box is recorded (getoond()); a question
// takes the next queued answer (setNextAnswer), or Cancel when none is queued; the save question takes
// the next queued choice (setNextKeuze), or "Annuleren" when none is queued; the recovery question the next
// queued choice (setNextHerstel), or "Terugzetten" when none is queued. Outside test mode nothing
// is recorded, only counted (aantalGetoond()).
#include <QList>
#include <QString>
#include <string>

class QWidget;

namespace kw {

inline const QString programmaTitel = QStringLiteral("Kwistelen");

class MessageBox {
public:
    enum Antwoord { OK, Cancel };
    enum Keuze { Bewaren, NietBewaren, Annuleren };
    enum HerstelKeuze { Terugzetten, Weggooien };
    enum Soort { Eigen, Vraag, Waarschuwing, Foutmelding, BewaarVraag, HerstelVraag };
    struct Getoond {
        Soort soort;
        QString titel;
        QString tekst;
    };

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
    // Warning icon, OK.
    static void waarschuwing(const QString &tekst);
    // Error icon, caption "Kwistelen", OK; the text as given (the error handler adds the full stop).
    static void fout(const QString &tekst);

    static void setTestModus(bool aan);
    static bool testModus();
    static void setNextAnswer(Antwoord antwoord);
    static void setNextKeuze(Keuze keuze);
    static void setNextHerstel(HerstelKeuze keuze);
    static QList<Getoond> getoond();
    // How many boxes were shown in this run, in test mode or not.
    static quint64 aantalGetoond();
    static QStringList teksten();
    static void wisGetoond();

private:
    static Antwoord toon(Soort soort, const QString &tekst);
};

} // namespace kw
