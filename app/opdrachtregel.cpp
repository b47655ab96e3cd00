/*
 * Turns the argument list into one action (start with at most one lesson, help, version or an
 * error) and builds the Dutch texts for --help and --version. main calls leesOpdrachtregel twice:
 * first on the raw argv, before any window, then on what Qt leaves after taking its own options.
 */
#include "opdrachtregel.h"

#include "bureaublad.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

namespace kw {

Opdrachtregel leesOpdrachtregel(const QStringList &argumenten)
{
    QCommandLineParser p;
    const QCommandLineOption hulp({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}, QString());
    const QCommandLineOption versie({QStringLiteral("v"), QStringLiteral("version")}, QString());
    p.addOption(hulp);
    p.addOption(versie);

    Opdrachtregel r;
    // parse() reports a failure instead of ending the program, so a known option found before an
    // error still counts.
    const bool goed = p.parse(argumenten);
    // Help and version answer whatever else is on the line.
    if (p.isSet(hulp)) {
        r.actie = Opdrachtregel::Hulp;
        return r;
    }
    if (p.isSet(versie)) {
        r.actie = Opdrachtregel::Versie;
        return r;
    }
    if (!goed) {
        r.actie = Opdrachtregel::Fout;
        const QStringList onbekend = p.unknownOptionNames();
        // An unknown option gets a Dutch message naming the first one, without its dashes: "--foo"
        // gives "onbekende optie 'foo'".
        r.tekst = onbekend.isEmpty() ? p.errorText()
                                     : QStringLiteral("onbekende optie '%1'").arg(onbekend.first());
        return r;
    }
    const QStringList lessen = p.positionalArguments();
    // "kwistelen a.les b.les" is an error rather than a silent choice of one lesson.
    if (lessen.size() > 1) {
        r.actie = Opdrachtregel::Fout;
        r.tekst = QStringLiteral("geef hoogstens één les op");
        return r;
    }
    if (!lessen.isEmpty())
        r.les = lessen.first();
    return r;
}

QString hulpTekst(const QString &helpBestand, bool helpGevonden)
{
    QString t = QStringLiteral(
        "Gebruik: kwistelen [OPTIE] [LES]\n"
        "Overhoort vragen en antwoorden, zoals de woordjes van een taalles.\n"
        "\n"
        "Argument:\n"
        "  LES            een les (.les) die geladen wordt na de vraag om naam en\n"
        "                 wachtwoord, zoals Bestanden > Laden hem laadt\n"
        "\n"
        "Opties:\n"
        "  -h, --help     toont deze hulp en stopt\n"
        "  -v, --version  toont het versienummer en stopt\n"
        "\n");
    t += helpGevonden ? QStringLiteral("Handleiding: %1\n").arg(QDir::toNativeSeparators(helpBestand))
                      : QStringLiteral("Handleiding: niet gevonden (verwacht in %1)\n")
                            .arg(QDir::toNativeSeparators(helpBestand));
    return t;
}

QString versieTekst() { return QStringLiteral("Kwistelen %1\n").arg(programmaVersie()); }

} // namespace kw
