#pragma once
// The command line: kwistelen [LES], with --help and --version in Dutch.
#include <QString>
#include <QStringList>

namespace kw {

struct Opdrachtregel {
    enum Actie { Starten, Hulp, Versie, Fout };
    Actie actie = Starten;
    QString les;    // Starten: the lesson to load after the identity prompt, empty for none
    QString tekst;  // Fout: what is wrong, in Dutch
};

// Reads the program's arguments (the first one is the program itself).
Opdrachtregel leesOpdrachtregel(const QStringList &argumenten);

// The text of --help, naming the help document `helpBestand` (whether it is there or not).
QString hulpTekst(const QString &helpBestand, bool helpGevonden);
// The text of --version.
QString versieTekst();

} // namespace kw
