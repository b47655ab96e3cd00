#pragma once
// The dialog runner of the tests: nothing modal is ever shown for real and nothing blocks. Every box,
// file dialog, input box and dialog asked for is recorded; each takes the next answer queued for its
// kind (a button, a file name, a text, or for a dialog an action that fills its real controls and presses
// its real buttons while it is shown). Without a queued answer a box, file dialog or input box counts as
// closed (Cancel, "Annuleren", "Terugzetten", the default text), and a dialog counts as closed with its
// close box. In strict mode (streng()) a question without a queued answer ends the test program instead.
#include "dialoogloper.h"
#include "filedialog.h"
#include "messagebox.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

namespace kwtest {

class Wachtrij {
public:
    struct Bestandsdialoog {
        kw::FileDialog::Soort soort;
        QString title, filter, defaultExt, fileName, initialDir;
        int filterIndex;
        bool eigenDialoog;
    };
    struct Invoer {
        QString titel, prompt, standaard;
    };
    struct Dialoog {
        QString naam, titel;  // object name and caption
    };

    // Installs this runner with nothing queued and nothing recorded.
    static void installeer();
    // Installs the real runner, for a test of what the user sees on screen; installeer() comes back.
    static void echt();
    // With `aan`, a question without a queued answer ends the test program with its text.
    static void streng(bool aan = true);

    // Message boxes.
    // OK or Cancel; for a question with buttons of its own (keuzeVraag) OK is its first button.
    static void antwoord(kw::MessageBox::Antwoord a);
    static void keuze(kw::MessageBox::Keuze k);
    static void herstel(kw::MessageBox::HerstelKeuze k);
    static QList<kw::Dialoogloper::Bericht> berichten();
    static QStringList teksten();
    static void wisBerichten();

    // File dialogs: the name chosen (the dialog's default extension is added when it has none).
    static void bestand(const QString &naam);
    static void geenBestand();
    static QList<Bestandsdialoog> bestandsdialogen();
    // Drops the file names not taken and the record of the file dialogs.
    static void wisBestanden();

    // The input box.
    static void tekst(const QString &t);
    static void geenTekst();
    static QList<Invoer> invoer();

    // The next dialog, of type T, is handed to `actie` while it is shown; its result is what the action
    // left (Rejected unless a button accepted it). Another type of dialog ends the test program.
    template <class T>
    static void dialoog(std::function<void(T &)> actie)
    {
        voegToe([actie = std::move(actie)](QDialog &d) {
            T *t = qobject_cast<T *>(&d);
            if (!t)
                qFatal("dialog %s shown while another one was expected", qPrintable(d.objectName()));
            actie(*t);
        });
    }
    // The next dialog is shown and left open when the program goes on; open() gives it, until it closes.
    static void laatOpen();
    template <class T = QDialog>
    static T *open()
    {
        return qobject_cast<T *>(openDialoog());
    }
    static QList<Dialoog> dialogen();
    // Drops the dialog actions not taken.
    static void wisDialogen();

private:
    static void voegToe(std::function<void(QDialog &)> actie);
    static QDialog *openDialoog();
};

} // namespace kwtest
