#pragma once
// The main window: the menu, the rules that enable its entries, the background picture and help.
#include "filedialog.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QSessionManager;
class QWindow;

namespace kw {

class CategorieInspreker;
class Herstel;
class TFAfdrukken;
class TFCatInspreken;
class TFExporteren;
class TFImporteren;
struct TVragenbank;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // The window reads and changes `bank`, and alone is told of its changes.
    explicit TFMain(TVragenbank &bank, QWidget *parent = nullptr);
    ~TFMain() override;

    QLabel *TotaalImg;
    QMenu *File1, *Werken1, *Maken1, *Help1;
    QAction *MLaden, *Bijladen1, *MBewaren, *N1, *MStoppen;
    QAction *Woordenlijstimporteren1, *Categorieexporteren1, *MAfdrukken;
    QAction *MKwistelen, *MResultaten, *MCatInspreken;
    QAction *Kwistelinginstellen1, *MMaken, *Instellennaamenwachtwoord1, *Algemeenoverzicht1, *N2, *MAchtergrond;
    QAction *MHelp;

    FileDialog OpenDial{FileDialog::Openen};
    FileDialog SaveDial{FileDialog::Opslaan};
    // The word lists have dialogs of their own, so the lesson dialogs keep their settings.
    FileDialog LijstDial{FileDialog::Openen};
    FileDialog ExportDial{FileDialog::Opslaan};
    QString HelpFile;
    // The lesson file loaded or saved last, for the heading of what is printed; empty before either.
    QString LesBestand;

    // Start-up identity prompt; false when the program must end (no name given).
    bool FormShow();
    void FormActivate();

    void MLadenClick();
    void MBewarenClick();
    void Bijladen1Click();
    void Woordenlijstimporteren1Click();
    void Categorieexporteren1Click();
    void MAfdrukkenClick();
    void MStoppenClick();
    void MKwistelenClick();
    void MResultatenClick();
    // "Categorie inspreken…": the dialog (opened without waiting for it), then on OK the run.
    void MCatInsprekenClick();
    void CatInsprekenOK();
    void Kwistelinginstellen1Click();
    void MMakenClick();
    void Instellennaamenwachtwoord1Click();
    void Algemeenoverzicht1Click();
    void MAchtergrondClick();
    void MHelpClick();

    // Loads a lesson named on the command line, as "Laden" loads a chosen file.
    void laadBijStart(const QString &pad);

    // "Bewaren": the lesson to a file the user picks. True when it was written; false when the dialog
    // or the question about an existing file was cancelled. A failed write throws.
    bool bewaarLes();
    // Whether the program may end. With unsaved changes it asks "Wijzigingen bewaren?": "Bewaren" saves
    // as "Bewaren" does and ends only when the lesson was written (a cancelled or failed save keeps the
    // program as it was), "Niet bewaren" ends, "Annuleren" keeps everything as it was.
    bool magStoppen();
    // The recovery file as the bank now stands: written at once when it holds unsaved changes (after an
    // import, a merge, a spoken category or the end of a quiz), removed when not.
    void herstelBijwerken();
    Herstel *herstel() const { return m_herstel; }
    // The mark of unsaved changes in the title ("Kwistelen*"), as the bank now stands.
    void titelBijwerken();

    // Menu rules after a successful load or merge.
    void naLaden();
    void naBijladen();
    // Import is possible whenever a name has been given, export, printing and speaking a category
    // whenever the bank holds a category.
    void woordenlijstMenu();
    // Sets the open dialog up for lesson files (default extension, filter, filter index).
    static void voorLessen(FileDialog &dlg);

    // Shows a modeless window, or brings it to the front when it is open.
    static void toonVenster(QWidget *venster);

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void focusVensterGewijzigd(QWindow *venster);
    // The desktop session ends: the same question as on closing, when the session manager lets the
    // program ask; "Annuleren" or a save that did not happen cancels the end of the session.
    void sessieEindigt(QSessionManager &sessie);
    // The user agreed to end the program with the changes the bank holds now; a new change undoes it.
    bool m_stoppenAfgesproken = false;
    // The built-in background is still to be drawn at the first showing; no other picture was put in its place.
    bool m_ingebouwdeAchtergrondLaden = true;
    QWindow *m_vorigeFocus = nullptr;
    TFExporteren *m_exporteren = nullptr;  // made on first use
    TFImporteren *m_importeren = nullptr;  // made on first use
    TFAfdrukken *m_afdrukken = nullptr;    // made on first use
    TFCatInspreken *m_catInspreken = nullptr;  // made on first use, with the run it starts
    CategorieInspreker *m_inspreker = nullptr;
    bool m_eersteActivering = true;
    Herstel *m_herstel = nullptr;
    TVragenbank &m_bank;
};

extern TFMain *FMain;

} // namespace kw
