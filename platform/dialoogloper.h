#pragma once
// Everything modal the program shows goes through one runner: the message boxes, the file dialogs, the
// input box and the program's own modal dialogs. The program installs the real runner at start
// (echteDialoogloper(), which shows them on screen); another runner can take its place, for instance one
// that answers from a list without showing anything. Windows only ever call dialoogloper().
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace kw {

class FileDialog;

class Dialoogloper {
public:
    enum Soort { Eigen, Vraag, Waarschuwing, Foutmelding, BewaarVraag, HerstelVraag, KeuzeVraag };

    // A message box: its kind, caption, text and buttons (their captions, with their accelerators);
    // `standaard` is the button Enter presses, `sluiten` the one that closing the box counts as.
    struct Bericht {
        Soort soort = Eigen;
        QString titel, tekst;
        QStringList knoppen;
        int standaard = 0;
        int sluiten = 0;
    };

    virtual ~Dialoogloper() = default;

    // Shows the box and returns the index of the button chosen.
    virtual int bericht(const Bericht &b) = 0;
    // Shows the open or save dialog with the settings of `dialoog`, starting in `startMap`; returns
    // the name chosen, or nothing after Cancel. May change the dialog's filter index to the one chosen.
    virtual std::optional<QString> bestand(QWidget *ouder, FileDialog &dialoog, const QString &startMap) = 0;
    // The input box: returns the text typed, or nothing after Cancel.
    virtual std::optional<QString> invoer(QWidget *ouder, const QString &titel, const QString &prompt,
                                          const QString &standaard) = 0;
    // Runs a dialog the program built (filled and ready) modally; returns its result (QDialog::Accepted
    // or Rejected).
    virtual int toonModaal(QDialog &dialoog) = 0;
};

// The runner in use; the real one until another is installed.
Dialoogloper &dialoogloper();
// Installs a runner (not owned); nullptr brings back the real one.
void installeerDialoogloper(Dialoogloper *loper);
// The runner that shows everything on screen.
Dialoogloper &echteDialoogloper();

} // namespace kw
