/*
 * Implements the test dialog runner as one static Loper behind the static Wachtrij methods. Tests
 * push answers onto a queue for each kind of request. When the program asks for a box, file
 * dialog, input box or modal dialog, the installed Loper records the request and pops the next
 * answer of that kind. installeer() should run before answers are queued, because it replaces the
 * Loper with an empty one, dropping its queues, its records and strict mode.
 */
#include "wachtrij.h"

#include <QFileInfo>
#include <deque>
#include <optional>

namespace kwtest {

namespace {

// A queued answer for a dialog: an action, or nothing to leave it open.
using DialoogActie = std::optional<std::function<void(QDialog &)>>;

// Moves the front element out of the queue. An empty queue gives nullopt, which callers can tell
// apart from a queued nullopt because the file and text answers come back as
// optional<optional<QString>>.
template <class T>
std::optional<T> volgende(std::deque<T> &rij)
{
    if (rij.empty())
        return std::nullopt;
    T t = std::move(rij.front());
    rij.pop_front();
    return t;
}

class Loper : public kw::Dialoogloper {
public:
    bool streng = false;
    std::deque<int> vragen, keuzes, herstelKeuzes;
    std::deque<std::optional<QString>> bestanden, teksten;
    std::deque<DialoogActie> dialogen;
    QList<Bericht> berichten;
    QList<Wachtrij::Bestandsdialoog> bestandsdialogen;
    QList<Wachtrij::Invoer> invoerBoxen;
    QList<Wachtrij::Dialoog> getoondeDialogen;
    QPointer<QDialog> open;

    void onbeantwoord(const char *wat, const QString &tekst) const
    {
        if (streng)
            qFatal("%s without a queued answer: %s", wat, qPrintable(tekst));
    }

    int bericht(const Bericht &b) override
    {
        berichten.append(b);
        // Vraag and KeuzeVraag share the antwoord queue, while BewaarVraag and HerstelVraag each
        // have their own; any other kind has no queue.
        std::deque<int> *rij = b.soort == Vraag || b.soort == KeuzeVraag ? &vragen
                               : b.soort == BewaarVraag  ? &keuzes
                               : b.soort == HerstelVraag ? &herstelKeuzes
                                                         : nullptr;
        if (!rij)
            return b.standaard;  // a box with OK only
        if (const std::optional<int> k = volgende(*rij))
            return *k;
        onbeantwoord("question", b.tekst);
        // With nothing queued, the box's sluiten value is returned.
        return b.sluiten;
    }

    std::optional<QString> bestand(QWidget *, kw::FileDialog &d, const QString &startMap) override
    {
        bestandsdialogen.append(
            {d.soort(), d.title, d.filter, d.defaultExt, d.fileName, startMap, d.filterIndex, d.eigenDialoog});
        // An empty outer optional means nothing was queued. An empty inner one comes from
        // geenBestand() and gives nullopt without the unanswered check.
        const std::optional<std::optional<QString>> a = volgende(bestanden);
        if (!a) {
            onbeantwoord("file dialog", d.title);
            return std::nullopt;
        }
        if (!*a)
            return std::nullopt;
        QString naam = **a;
        // With defaultExt "txt", a queued "rapport" becomes "rapport.txt", while "rapport.csv" and
        // an empty name stay as they are.
        if (!d.defaultExt.isEmpty() && !naam.isEmpty() && QFileInfo(naam).suffix().isEmpty())
            naam += QLatin1Char('.') + d.defaultExt;
        return naam;
    }

    std::optional<QString> invoer(QWidget *, const QString &titel, const QString &prompt,
                                  const QString &standaard) override
    {
        invoerBoxen.append({titel, prompt, standaard});
        const std::optional<std::optional<QString>> a = volgende(teksten);
        if (!a) {
            onbeantwoord("input box", titel);
            return std::nullopt;
        }
        return *a;
    }

    int toonModaal(QDialog &d) override
    {
        getoondeDialogen.append({d.objectName(), d.windowTitle()});
        std::optional<DialoogActie> actie = volgende(dialogen);
        if (!actie) {
            onbeantwoord("dialog", d.objectName());
            return QDialog::Rejected;  // as if closed with its close box
        }
        // The result is set before the action runs, so an action that presses no accepting button
        // leaves Rejected.
        d.setResult(QDialog::Rejected);
        d.show();
        // For a laatOpen() entry the dialog stays shown after this returns Rejected. It closes any
        // dialog left open earlier and takes its place in open.
        if (!*actie) {
            if (open)
                open->close();
            open = &d;
            return QDialog::Rejected;
        }
        // The guard notices when the action destroys the dialog; in that case d is not touched
        // again.
        QPointer<QDialog> blijft(&d);
        (**actie)(d);
        if (!blijft)
            return QDialog::Rejected;
        const int uitkomst = d.result();
        // The dialog is hidden here when the action did not close it, so it does not stay on
        // screen after toonModaal returns.
        if (d.isVisible())
            d.hide();
        return uitkomst;
    }
};

// The one function-local instance is shared by every Wachtrij call, so queues and records live
// across calls until installeer() resets them.
Loper &loper()
{
    static Loper l;
    return l;
}

} // namespace

void Wachtrij::installeer()
{
    Loper &l = loper();
    // The left-open dialog is closed before the reset below clears the pointer to it.
    if (l.open)
        l.open->close();
    l = Loper{};
    kw::installeerDialoogloper(&l);
}

void Wachtrij::echt()
{
    installeer();
    // installeer() leaves the cleared Loper behind, and then the real runner replaces it as the
    // installed one.
    kw::installeerDialoogloper(&kw::echteDialoogloper());
}
void Wachtrij::streng(bool aan) { loper().streng = aan; }
// The enum answers are stored as ints, and bericht returns them unchanged.
void Wachtrij::antwoord(kw::MessageBox::Antwoord a) { loper().vragen.push_back(a); }
void Wachtrij::keuze(kw::MessageBox::Keuze k) { loper().keuzes.push_back(k); }
void Wachtrij::herstel(kw::MessageBox::HerstelKeuze k) { loper().herstelKeuzes.push_back(k); }
QList<kw::Dialoogloper::Bericht> Wachtrij::berichten() { return loper().berichten; }

QStringList Wachtrij::teksten()
{
    QStringList l;
    for (const auto &b : loper().berichten)
        l << b.tekst;
    return l;
}

void Wachtrij::wisBerichten() { loper().berichten.clear(); }
void Wachtrij::bestand(const QString &naam) { loper().bestanden.emplace_back(naam); }
void Wachtrij::geenBestand() { loper().bestanden.emplace_back(std::nullopt); }
QList<Wachtrij::Bestandsdialoog> Wachtrij::bestandsdialogen() { return loper().bestandsdialogen; }
void Wachtrij::tekst(const QString &t) { loper().teksten.emplace_back(t); }
void Wachtrij::geenTekst() { loper().teksten.emplace_back(std::nullopt); }
QList<Wachtrij::Invoer> Wachtrij::invoer() { return loper().invoerBoxen; }
void Wachtrij::laatOpen() { loper().dialogen.emplace_back(std::nullopt); }
QList<Wachtrij::Dialoog> Wachtrij::dialogen() { return loper().getoondeDialogen; }
void Wachtrij::voegToe(std::function<void(QDialog &)> actie) { loper().dialogen.emplace_back(std::move(actie)); }
void Wachtrij::wisDialogen() { loper().dialogen.clear(); }

void Wachtrij::wisBestanden()
{
    // Both the untaken names and the record of file dialogs are dropped together.
    loper().bestanden.clear();
    loper().bestandsdialogen.clear();
}

QDialog *Wachtrij::openDialoog() { return loper().open; }

} // namespace kwtest
