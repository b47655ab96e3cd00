#include "tfmain.h"

#include "afdrukvoorbeeld.h"
#include "bijlaadopslag.h"
#include "bureaublad.h"
#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "helpvenster.h"
#include "herstel.h"
#include "lesopslag.h"
#include "messagebox.h"
#include "plaatje.h"
#include "tffouten.h"
#include "tfkwistelen.h"
#include "tfkwistinstel.h"
#include "tfmaken.h"
#include "tfresalg.h"
#include "tfresult.h"
#include "tfresultaten.h"
#include "tfafdrukken.h"
#include "categorieinspreken.h"
#include "spraak.h"
#include "tfcatinspreken.h"
#include "tfexporteren.h"
#include "tfimporteren.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"
#include "woordenlijstopslag.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QSessionManager>
#include <QShowEvent>
#include <QWindow>

namespace kw {

TFMain *FMain = nullptr;

namespace {

HelpVenster *s_help = nullptr;

constexpr const char *ingebouwdeAchtergrond = ":/kwistelen/achtergrond.png";

QAction *entry(QMenu *menu, const char *naam, const QString &tekst, bool aan)
{
    QAction *a = menu->addAction(tekst);
    a->setObjectName(QLatin1String(naam));
    a->setEnabled(aan);
    return a;
}

} // namespace

TFMain::TFMain(TVragenbank &bank, QWidget *parent) : QMainWindow(parent), m_bank(bank)
{
    setObjectName(QStringLiteral("FMain"));
    // "[*]" is where the desktop's mark of unsaved changes goes: "Kwistelen*" while there are any.
    setWindowTitle(QStringLiteral("Kwistelen[*]"));
    // A window without an icon of its own shows the application's: the program sets that one at start,
    // so that its bitmaps are read once for all the windows.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(programmaIcoon());
    resize(800, 566 + menuBar()->sizeHint().height());

    auto *achtergrond = new QWidget(this);
    achtergrond->setObjectName(QStringLiteral("Achtergrond"));
    achtergrond->setAutoFillBackground(true);
    achtergrond->setBackgroundRole(QPalette::Button);
    TotaalImg = new QLabel(achtergrond);
    TotaalImg->setObjectName(QStringLiteral("TotaalImg"));
    TotaalImg->setAccessibleName(QStringLiteral("Achtergrond"));
    TotaalImg->move(0, 0);
    // The built-in background is seen only with the main window, which shows after the name and password
    // prompt: it is drawn from its file when the window is first shown (showEvent), its size read now from
    // the file's header.
    TotaalImg->resize(QImageReader(QString::fromLatin1(ingebouwdeAchtergrond)).size());
    setCentralWidget(achtergrond);

    File1 = menuBar()->addMenu(QStringLiteral("&Bestanden"));
    File1->setObjectName(QStringLiteral("File1"));
    MLaden = entry(File1, "MLaden", QStringLiteral("&Laden"), true);
    Bijladen1 = entry(File1, "Bijladen1", QStringLiteral("B&ijladen"), false);
    Woordenlijstimporteren1 =
        entry(File1, "Woordenlijstimporteren1", QStringLiteral("Woordenlijst i&mporteren\u2026"), false);
    Categorieexporteren1 = entry(File1, "Categorieexporteren1", QStringLiteral("Categorie e&xporteren\u2026"), false);
    MBewaren = entry(File1, "MBewaren", QStringLiteral("Be&waren"), false);
    MAfdrukken = entry(File1, "MAfdrukken", QStringLiteral("&Afdrukken\u2026"), false);
    N1 = File1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    N1->setEnabled(false);
    MStoppen = entry(File1, "MStoppen", QStringLiteral("&Stoppen"), true);

    Werken1 = menuBar()->addMenu(QStringLiteral("&Werken"));
    Werken1->setObjectName(QStringLiteral("Werken1"));
    MKwistelen = entry(Werken1, "MKwistelen", QStringLiteral("&Kwistelen"), false);
    MResultaten = entry(Werken1, "MResultaten", QStringLiteral("&Resultaten deze beurt"), false);
    MCatInspreken = entry(Werken1, "MCatInspreken", QStringLiteral("Categorie &inspreken\u2026"), false);

    Maken1 = menuBar()->addMenu(QStringLiteral("&Voorbereiden"));
    Maken1->setObjectName(QStringLiteral("Maken1"));
    Kwistelinginstellen1 = entry(Maken1, "Kwistelinginstellen1", QStringLiteral("Kwisteling &instellen"), false);
    MMaken = entry(Maken1, "MMaken", QStringLiteral("Kwisteling &maken"), true);
    Instellennaamenwachtwoord1 =
        entry(Maken1, "Instellennaamenwachtwoord1", QStringLiteral("Instellen &naam en wachtwoord"), true);
    Algemeenoverzicht1 = entry(Maken1, "Algemeenoverzicht1", QStringLiteral("&Algemeen overzicht"), true);
    N2 = Maken1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    MAchtergrond = entry(Maken1, "MAchtergrond", QStringLiteral("Achtergrond ins&tellen"), true);

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    MHelp = entry(Help1, "MHelp", QStringLiteral("&Help"), true);
    // The desktop's usual keys beside the menu texts.
    MLaden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MBewaren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MAfdrukken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    MStoppen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    MHelp->setShortcut(QKeySequence(Qt::Key_F1));

    verbind(MLaden, &QAction::triggered, this, [this] { MLadenClick(); });
    verbind(Bijladen1, &QAction::triggered, this, [this] { Bijladen1Click(); });
    verbind(Woordenlijstimporteren1, &QAction::triggered, this, [this] { Woordenlijstimporteren1Click(); });
    verbind(Categorieexporteren1, &QAction::triggered, this, [this] { Categorieexporteren1Click(); });
    connect(File1, &QMenu::aboutToShow, this, [this] { woordenlijstMenu(); });
    connect(Werken1, &QMenu::aboutToShow, this, [this] { woordenlijstMenu(); });
    verbind(MCatInspreken, &QAction::triggered, this, [this] { MCatInsprekenClick(); });
    verbind(MBewaren, &QAction::triggered, this, [this] { MBewarenClick(); });
    verbind(MAfdrukken, &QAction::triggered, this, [this] { MAfdrukkenClick(); });
    verbind(MStoppen, &QAction::triggered, this, [this] { MStoppenClick(); });
    verbind(MKwistelen, &QAction::triggered, this, [this] { MKwistelenClick(); });
    verbind(MResultaten, &QAction::triggered, this, [this] { MResultatenClick(); });
    verbind(Kwistelinginstellen1, &QAction::triggered, this, [this] { Kwistelinginstellen1Click(); });
    verbind(MMaken, &QAction::triggered, this, [this] { MMakenClick(); });
    verbind(Instellennaamenwachtwoord1, &QAction::triggered, this, [this] { Instellennaamenwachtwoord1Click(); });
    verbind(Algemeenoverzicht1, &QAction::triggered, this, [this] { Algemeenoverzicht1Click(); });
    verbind(MAchtergrond, &QAction::triggered, this, [this] { MAchtergrondClick(); });
    verbind(MHelp, &QAction::triggered, this, [this] { MHelpClick(); });

    // FormCreate: hints on, and the help document beside the program.
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    HelpFile = helpBestand(QCoreApplication::applicationDirPath());

    connect(qApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow *w) { bewaakt([&] { focusVensterGewijzigd(w); }); });

    m_herstel = new Herstel(m_bank, this);
    // Every change to the bank, made in whichever window, shows in the title at once, and reaches the
    // recovery file a short while later.
    m_bank.bijWijziging.f = [this] {
        m_stoppenAfgesproken = false;
        titelBijwerken();
        m_herstel->naWijziging();
    };
    titelBijwerken();
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &sessie) { sessieEindigt(sessie); }, Qt::DirectConnection);
}

TFMain::~TFMain()
{
    m_bank.bijWijziging.f = nullptr;
}

void TFMain::titelBijwerken()
{
    setWindowModified(m_bank.gewijzigd());
}

bool TFMain::FormShow()
{
    FWW.bouw()->toonModaal();
    if (m_bank.Gebruiker.Naam.empty()) {
        MessageBox::bericht(QStringLiteral("Geen naam opgegeven, start opnieuw"));
        close();
        return false;
    }
    woordenlijstMenu();
    // Work that a crash left behind comes back now, as if its lesson had been loaded, unsaved.
    bewaakt([this] {
        m_herstel->neemPlek(true, [this](const QString &lesBestand) {
            LesBestand = lesBestand;
            SaveDial.fileName = lesBestand;
            naLaden();
        });
    });
    return true;
}

void TFMain::focusVensterGewijzigd(QWindow *venster)
{
    if (!venster)
        return;
    QWindow *vorige = m_vorigeFocus;
    m_vorigeFocus = venster;
    if (venster != windowHandle())
        return;
    // The menu rules run when the main window becomes the active window of the program: at start,
    // and when the focus comes back from another of the program's own windows (not from a message
    // box or a file dialog, and not from another program).
    bool eigenVenster = m_eersteActivering;
    m_eersteActivering = false;
    if (vorige && vorige != venster) {
        // Only a window that was built can have had the focus; none is built for this.
        for (QWidget *w : {static_cast<QWidget *>(FMaken.alsGebouwd()), static_cast<QWidget *>(FKwistelen.alsGebouwd()),
                           static_cast<QWidget *>(FResult.alsGebouwd()), static_cast<QWidget *>(FKwistInstel.alsGebouwd()),
                           static_cast<QWidget *>(FWW.alsGebouwd()), static_cast<QWidget *>(FResultaten.alsGebouwd()),
                           static_cast<QWidget *>(FFouten.alsGebouwd()), static_cast<QWidget *>(FResAlg.alsGebouwd()),
                           static_cast<QWidget *>(s_help), static_cast<QWidget *>(m_exporteren),
                           static_cast<QWidget *>(m_importeren), static_cast<QWidget *>(m_afdrukken)}) {
            if (w && w->windowHandle() == vorige)
                eigenVenster = true;
        }
    }
    if (eigenVenster)
        FormActivate();
}

void TFMain::FormActivate()
{
    woordenlijstMenu();
    const TVragenbank &b = m_bank;
    if (b.AantCat() == 0) {
        MBewaren->setEnabled(false);
        MKwistelen->setEnabled(false);
        MResultaten->setEnabled(false);
        return;
    }
    for (int32_t c = 1; c <= b.AantCat(); ++c) {
        if (b.AantVragen(c) >= 1) {
            Kwistelinginstellen1->setEnabled(true);
            MKwistelen->setEnabled(true);
            MResultaten->setEnabled(true);
            MBewaren->setEnabled(true);
            return;
        }
    }
}

void TFMain::naBijladen()
{
    Kwistelinginstellen1->setEnabled(true);
    MKwistelen->setEnabled(true);
    MResultaten->setEnabled(true);
    MBewaren->setEnabled(true);
    woordenlijstMenu();
    // Windows left open show the lesson as it now is: a quiz puts its question on screen again, read
    // from this lesson, and the results of a quiz on the lesson as it was are not this lesson's.
    if (TFKwistelen *k = FKwistelen.alsGebouwd(); k && k->isVisible())
        k->herteken();
    uitslagBijwerken();
    herstelBijwerken();
}

void TFMain::herstelBijwerken()
{
    m_herstel->bijwerken(LesBestand);
}

void TFMain::woordenlijstMenu()
{
    Woordenlijstimporteren1->setEnabled(!m_bank.Gebruiker.Naam.empty());
    Categorieexporteren1->setEnabled(m_bank.AantCat() > 0);
    MAfdrukken->setEnabled(m_bank.AantCat() > 0);
    MCatInspreken->setEnabled(m_bank.AantCat() > 0);
}

void TFMain::naLaden()
{
    naBijladen();
    Bijladen1->setEnabled(true);
    titelBijwerken();
}

void TFMain::voorLessen(FileDialog &dlg)
{
    dlg.defaultExt = QStringLiteral("les");
    dlg.filter = QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*");
    dlg.filterIndex = 1;
}

void TFMain::MLadenClick()
{
    if (Bijladen1->isEnabled() && !MessageBox::vraag(QStringLiteral("  Laden wist huidige gegevens, doorgaan?  ")))
        return;
    voorLessen(OpenDial);
    if (!OpenDial.execute(this))
        return;
    if (laadLes(m_bank, OpenDial.fileName)) {
        LesBestand = OpenDial.fileName;
        naLaden();
    }
}

void TFMain::MBewarenClick()
{
    bewaarLes();
}

bool TFMain::bewaarLes()
{
    voorLessen(SaveDial);
    if (!SaveDial.execute(this))
        return false;
    if (QFileInfo::exists(SaveDial.fileName) &&
        !MessageBox::vraag(QStringLiteral("File bestaat al. Overschrijven?")))
        return false;
    Bewaren(m_bank, SaveDial.fileName);
    LesBestand = SaveDial.fileName;
    titelBijwerken();
    // What was at risk is in the lesson file now.
    herstelBijwerken();
    return true;
}

void TFMain::Bijladen1Click()
{
    // With nothing loaded there is nothing to merge into: the same as "Laden".
    if (m_bank.AantCat() == 0) {
        MLadenClick();
        return;
    }
    voorLessen(OpenDial);
    if (!OpenDial.execute(this))
        return;
    if (bijlaadLes(m_bank, OpenDial.fileName))
        naBijladen();
}

void TFMain::Woordenlijstimporteren1Click()
{
    LijstDial.filter = woordenlijstFilter;
    LijstDial.filterIndex = 1;
    if (!LijstDial.execute(this))
        return;
    // Read first, shown before anything is added; the preview may read it again with another separator.
    Woordenlijst lijst(LijstDial.fileName);
    if (!m_importeren)
        m_importeren = new TFImporteren(this);
    if (!m_importeren->kies(lijst))
        return;
    lijst.voegToe(m_bank);
    naBijladen();
}

void TFMain::Categorieexporteren1Click()
{
    if (!m_exporteren)
        m_exporteren = new TFExporteren(this);
    const int32_t c = m_exporteren->kies(m_bank);
    if (c == 0)
        return;
    ExportDial.defaultExt = QStringLiteral("csv");
    ExportDial.filter = QStringLiteral("CSV-bestanden *.csv|*.csv|Alle bestanden *.*|*.*");
    ExportDial.filterIndex = 1;
    // The category's name is offered as the file's name, without what a file name cannot hold.
    QString naam = naarQt(m_bank.CatNaam(c));
    naam.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    ExportDial.fileName = naam.trimmed() + QStringLiteral(".csv");
    if (!ExportDial.execute(this))
        return;
    if (QFileInfo::exists(ExportDial.fileName) &&
        !MessageBox::vraag(QStringLiteral("File bestaat al. Overschrijven?")))
        return;
    exporteerCategorie(ExportDial.fileName, m_bank, c);
}

void TFMain::MAfdrukkenClick()
{
    if (!m_afdrukken)
        m_afdrukken = new TFAfdrukken(this);
    const std::optional<TFAfdrukken::Keuze> keuze = m_afdrukken->kies(m_bank);
    if (!keuze)
        return;
    toonAfdrukvoorbeeld(this, categorieAfdruk(m_bank, keuze->categorie, keuze->andersom, keuze->soort,
                                              QFileInfo(LesBestand).fileName(), naarQt(vandaagTekst())));
}

void TFMain::MCatInsprekenClick()
{
    if (m_bank.AantCat() == 0)
        return;
    // The synthesiser is loaded now, the first time; without it or its voices there is nothing to choose.
    QString fout;
    const QList<Stem> stemmen = spraakStemmen(&fout);
    if (stemmen.isEmpty()) {
        MessageBox::bericht(fout);
        return;
    }
    if (!m_catInspreken) {
        m_catInspreken = new TFCatInspreken(this);
        m_inspreker = new CategorieInspreker(m_bank, this);
        m_inspreker->setObjectName(QStringLiteral("CatInspreker"));
        verbind(m_catInspreken, &QDialog::accepted, this, [this] { CatInsprekenOK(); });
    }
    const SpraakKeuze &vorige = laatsteSpraakKeuze();
    m_catInspreken->vulIn(m_bank, stemmen, vorige.stemId, vorige.snelheid);
    m_catInspreken->open();
}

void TFMain::CatInsprekenOK()
{
    const CategorieInspreekKeuze keuze = m_catInspreken->keuze();
    laatsteSpraakKeuze() = {keuze.stemId, keuze.snelheid};
    if (m_inspreker->maak(keuze, this) != 0) {
        FormActivate();  // the new category has questions: the quiz entries may be used
        herstelBijwerken();
    }
}

void TFMain::MStoppenClick()
{
    close();
}

void TFMain::toonVenster(QWidget *venster)
{
    if (!venster)
        return;
    venster->show();
    venster->raise();
    venster->activateWindow();
}

void TFMain::MKwistelenClick() { toonVenster(FKwistelen.bouw()); }
void TFMain::MResultatenClick() { toonVenster(FResultaten.bouw()); }
void TFMain::Kwistelinginstellen1Click() { toonVenster(FKwistInstel.bouw()); }
void TFMain::MMakenClick() { toonVenster(FMaken.bouw()); }

void TFMain::Instellennaamenwachtwoord1Click()
{
    const std::string naam = m_bank.Gebruiker.Naam;
    FWW.bouw()->toonModaal();
    woordenlijstMenu();
    // The recovery file goes with the user: another name writes to a file of its own (without offering
    // what that user may have left: the work of this run is in the bank now).
    if (m_bank.Gebruiker.Naam != naam) {
        m_herstel->neemPlek(false, {});
        herstelBijwerken();
    }
    if (m_bank.Gebruiker.Naam.empty())
        MessageBox::bericht(QStringLiteral("Geen naam opgegeven, probeer opnieuw"));
}

void TFMain::Algemeenoverzicht1Click()
{
    if (m_bank.AantCat() != 0)
        toonVenster(FResAlg.bouw());
    else
        MessageBox::bericht(QStringLiteral(" Geen vragen of categorieen aanwezig "));
}

void TFMain::MAchtergrondClick()
{
    if (!OpenDial.execute(this))
        return;
    const std::optional<QImage> beeld = laadPlaatje(OpenDial.fileName);
    if (!beeld) {
        MessageBox::bericht(QStringLiteral(" Geen geldig plaatjes bestand"));
        return;
    }
    m_ingebouwdeAchtergrondLaden = false;
    TotaalImg->setPixmap(QPixmap::fromImage(*beeld));
    TotaalImg->resize(beeld->size());
}

void TFMain::showEvent(QShowEvent *e)
{
    if (m_ingebouwdeAchtergrondLaden) {
        m_ingebouwdeAchtergrondLaden = false;
        const QPixmap ingebouwd(QString::fromLatin1(ingebouwdeAchtergrond));
        TotaalImg->setPixmap(ingebouwd);
        TotaalImg->resize(ingebouwd.size());
    }
    QMainWindow::showEvent(e);
}

void TFMain::MHelpClick()
{
    if (!s_help) {
        // The help window is made on first use and goes with the main window.
        s_help = new HelpVenster(this);
        connect(s_help, &QObject::destroyed, [] { s_help = nullptr; });
    }
    s_help->toonInhoud(HelpFile);
}

void TFMain::laadBijStart(const QString &pad)
{
    // As "Laden" with this file chosen in the open dialog: the lesson's folder becomes the current
    // folder (relative clip paths are found beside the lesson, and the dialog opens there next time),
    // then the owner check, the load and the menu rules. Its messages and errors are those of "Laden".
    bewaakt([&] {
        // Work brought back after a crash is not replaced unasked, as "Laden" asks after a load.
        if (Bijladen1->isEnabled() && !MessageBox::vraag(QStringLiteral("  Laden wist huidige gegevens, doorgaan?  ")))
            return;
        const QFileInfo bestand(pad);
        if (bestand.dir().exists())
            QDir::setCurrent(bestand.absolutePath());
        voorLessen(OpenDial);
        OpenDial.fileName = bestand.absoluteFilePath();
        if (laadLes(m_bank, bestand.absoluteFilePath())) {
            LesBestand = bestand.absoluteFilePath();
            naLaden();
        }
    });
}

bool TFMain::magStoppen()
{
    if (m_stoppenAfgesproken || !m_bank.gewijzigd())
        return true;
    switch (MessageBox::bewaarVraag(QStringLiteral("Wijzigingen bewaren?"))) {
    case MessageBox::NietBewaren:
        return true;
    case MessageBox::Annuleren:
        return false;
    case MessageBox::Bewaren:
        break;
    }
    try {
        return bewaarLes();
    } catch (...) {
        // The save failed: the error is shown and the program stays, the lesson still unsaved.
        toonHuidigeFout();
        return false;
    }
}

void TFMain::closeEvent(QCloseEvent *e)
{
    // "Stoppen", Ctrl+Q and the close box end the program, after asking when there are unsaved changes.
    bool stoppen = false;
    bewaakt([&] { stoppen = magStoppen(); });
    if (!stoppen) {
        e->ignore();
        return;
    }
    m_stoppenAfgesproken = true;  // closing the other windows on the way out asks nothing more
    // A normal end: nothing is left to recover.
    m_herstel->verwijder();
    m_herstel->wacht();
    e->accept();
    QCoreApplication::quit();
}

void TFMain::sessieEindigt(QSessionManager &sessie)
{
    if (m_stoppenAfgesproken || !m_bank.gewijzigd())
        return;
    // Only with the session manager's leave may the program ask (it waits here for that leave). Without
    // it nothing can be asked, nor saved: a lesson is saved to a file the user picks.
    if (!sessie.allowsInteraction())
        return;
    bool stoppen = false;
    bewaakt([&] { stoppen = magStoppen(); });
    if (stoppen)
        m_stoppenAfgesproken = true;  // the session ends the program next, without asking again
    else
        sessie.cancel();
}

} // namespace kw
