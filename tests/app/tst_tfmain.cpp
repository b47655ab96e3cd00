// The main window: start-up, the menu and its rules, loading and saving through the menu.
#include "bankdialogen.h"
#include "codec.h"
#include "filedialog.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "opdrachtregel.h"
#include "quizstaat.h"
#include "testsupport.h"
#include "tfkwistelen.h"
#include "tfimporteren.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "tfresalg.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QWindow>
#include <QtTest>

using kw::FileDialog;
using kw::FMain;
using kw::MessageBox;

namespace {

// Finds a menu action by its object name among the main window's children. The callers use the
// result straight away, so each name passed must be one the main window defines.
QAction *actie(const char *naam)
{
    return FMain->findChild<QAction *>(QLatin1String(naam));
}

// Builds the list in the fixed order of the names below, skipping disabled entries, so that
// QCOMPARE can match it element by element against altijd or naLaden. An entry not in this list,
// such as "Woordenlijstimporteren1", is never reported.
QStringList aan()
{
    QStringList l;
    for (const char *n : {"MLaden", "Bijladen1", "MBewaren", "MStoppen", "MKwistelen", "MResultaten",
                          "Kwistelinginstellen1", "MMaken", "Instellennaamenwachtwoord1", "Algemeenoverzicht1",
                          "MAchtergrond", "MHelp"})
        if (actie(n)->isEnabled())
            l << QLatin1String(n);
    return l;
}

// The entries enabled at start and after a refused or failed load. They are kept in aan()'s order,
// because QCOMPARE on lists also compares position.
const QStringList altijd = {"MLaden", "MStoppen", "MMaken", "Instellennaamenwachtwoord1",
                            "Algemeenoverzicht1", "MAchtergrond", "MHelp"};

// Two lessons of jan's: the first one loaded, the second one merged into it.
const std::string lesA =
    kwtest::les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "0", "0", "", ""});
// Carries the same user and password fields as lesA, so merging it passes the owner check without
// a message.
const std::string lesB =
    kwtest::les({"jan", "geheim", "1", "Kleuren", "1", "rood", "red", "Kleuren", "2", "1", "", ""});
// The two together, as "Bewaren" writes them.
const std::string lesAB = kwtest::les({"jan", "geheim", "2", "Dieren", "1", "Kleuren", "1", "hond", "dog", "Dieren",
                                       "0", "0", "", "", "rood", "red", "Kleuren", "2", "1", "", ""});

// The main window's title as the desktop shows it.
QString titel()
{
    // winId() creates the native window first. Without it, windowHandle() could be null in tests
    // such as menuBijStart, which read the title without ever showing the window.
    FMain->winId();
    return FMain->windowHandle()->title();
}

// The save questions shown so far.
int bewaarVragen()
{
    // A message counts only when its kind, text and caption all match. A later "File bestaat al"
    // or "Path not found." message therefore adds nothing, and callers can expect exactly 1 for
    // each close attempt.
    int n = 0;
    for (const auto &g : kwtest::Wachtrij::berichten())
        if (g.soort == MessageBox::BewaarVraag && g.tekst == QStringLiteral("Wijzigingen bewaren?") &&
            g.titel == QStringLiteral("Kwistelen"))
            ++n;
    return n;
}

// Every entry aan() checks, in its order. A successful load turns all of them on, even for a
// lesson with zero categories (nulCategorieenEnWeerActiveren).
const QStringList naLaden = {"MLaden", "Bijladen1", "MBewaren", "MStoppen", "MKwistelen", "MResultaten",
                             "Kwistelinginstellen1", "MMaken", "Instellennaamenwachtwoord1",
                             "Algemeenoverzicht1", "MAchtergrond", "MHelp"};

} // namespace

// The temporary folder map lives as long as the test object and is shared by all test functions.
// laad's default name "les.les" is simply overwritten on each call, and the WerkMap checks compare
// against this folder's path.
class TstTFMain : public QObject {
    Q_OBJECT
    QTemporaryDir map;

    // Writes the lesson under naam in map, gives that path to kwtest::Wachtrij as the file to
    // pick, then triggers "MLaden". Once a lesson is loaded, the load first asks for confirmation,
    // so the caller must queue that answer beforehand.
    void laad(const std::string &inhoud, const char *naam = "les.les")
    {
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, naam, inhoud));
        actie("MLaden")->trigger();
    }

    // Same steps as laad, but through "Bijladen1", which merges into the current lesson. That
    // entry is only enabled after a successful load, so every caller loads first.
    void bijlaad(const std::string &inhoud, const char *naam = "bij.les")
    {
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(map, naam, inhoud));
        actie("Bijladen1")->trigger();
    }

    // The main window on screen with the focus, as a user has it.
    void toonHoofdvenster()
    {
        FMain->show();
        FMain->activateWindow();
        // Activation is handled asynchronously by the window system, so QTRY_COMPARE polls until
        // the focus has really moved. Shortcut tests and the focus check after a cancelled close
        // depend on this.
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
    }

    // Ends the program the way a user does: the menu entry "Stoppen", Ctrl+Q, or the window's close box.
    void sluit(const QString &manier)
    {
        // Any text other than "Stoppen" or "Ctrl+Q", such as "sluitknop", falls through to the
        // last branch. That branch closes the QWindow, so the request reaches the widget the way a
        // click on the close box does.
        if (manier == QLatin1String("Stoppen"))
            actie("MStoppen")->trigger();
        else if (manier == QLatin1String("Ctrl+Q"))
            QTest::keyClick(FMain, Qt::Key_Q, Qt::ControlModifier);
        else
            FMain->windowHandle()->close();
        // Lets pending events run before the caller checks visibility and the recorded messages.
        kwtest::verwerk();
    }

    // The main window becomes active after another of the program's windows had the focus.
    void terugNaarHoofdvenster()
    {
        // Gives the focus to another of the program's windows, waits until it really has it, then
        // hands the focus back to FMain. Callers check the menu entries afterwards, so the main
        // window must have just gained the focus again.
        kw::FMaken.bouw()->show();
        kw::FMaken.bouw()->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), kw::FMaken.bouw()->windowHandle());
        FMain->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        // Hidden only after the main window holds the focus again, so the FMaken window cannot
        // take part in later focus checks.
        kw::FMaken.bouw()->hide();
    }

private slots:
    void init()
    {
        // Runs before every test function. The user jan/geheim is set before the windows are made,
        // so lessons carrying those owner fields load without an owner message.
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
    }
    // Removes the windows made in init, so each test function starts with a fresh FMain and an
    // unchanged menu.
    void cleanup() { kw::ruimVenstersOp(); }

    void menuBijStart()
    {
        // A title without '*' means the freshly started program has nothing unsaved.
        QCOMPARE(titel(), QStringLiteral("Kwistelen"));
        QCOMPARE(aan(), altijd);
        QStringList menus;
        // remove('&') strips the mnemonic markers so only the visible text is compared;
        // sneltoetsen checks the markers themselves.
        for (QAction *a : FMain->menuBar()->actions())
            menus << a->text().remove('&');
        QCOMPARE(menus, QStringList({"Bestanden", "Werken", "Voorbereiden", "Help"}));
        QCOMPARE(actie("MResultaten")->text().remove('&'), QStringLiteral("Resultaten deze beurt"));
        QCOMPARE(actie("Instellennaamenwachtwoord1")->text().remove('&'), QStringLiteral("Instellen naam en wachtwoord"));
    }

    // FormShow returns false whenever no usable name results. The three calls cover an empty name
    // with the third field true, a name with the third field false, and a call with nothing
    // queued. Messages are wiped in between so the last check sees only the third call's message.
    void startZonderNaamStopt()
    {
        kwtest::bank().Gebruiker = {};
        kwtest::naamEnWachtwoord({"", "geheim", true});
        QVERIFY(!FMain->FormShow());
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Geen naam opgegeven, start opnieuw"});
        // "Laat maar" and the close box end the program just the same.
        kwtest::Wachtrij::wisBerichten();
        kwtest::naamEnWachtwoord({"Jan", "", false});
        QVERIFY(!FMain->FormShow());
        kwtest::Wachtrij::wisBerichten();
        QVERIFY(!FMain->FormShow());
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Geen naam opgegeven, start opnieuw"});
    }

    // A name of two spaces is accepted and kept as it is, untrimmed. The empty password is stored
    // as "-algemeen-", the same value the "voor iedereen" row uses for a lesson any user may load.
    void startMetNaam()
    {
        kwtest::bank().Gebruiker = {};
        kwtest::naamEnWachtwoord({"  ", "", true});
        QVERIFY(FMain->FormShow());
        QCOMPARE(kwtest::bank().Gebruiker.Naam, std::string("  "));
        QCOMPARE(kwtest::bank().Gebruiker.Wachtwoord, std::string("-algemeen-"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // Through the menu, an empty name shows "probeer opnieuw" instead of the start message. The
    // stored name is emptied rather than kept as "jan".
    void naamLeegmakenViaMenu()
    {
        kwtest::naamEnWachtwoord({"", "x", true});
        actie("Instellennaamenwachtwoord1")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Geen naam opgegeven, probeer opnieuw"});
        QVERIFY(kwtest::bank().Gebruiker.Naam.empty());
    }

    void ladenZetMenuEnWerkmap()
    {
        laad(kwtest::les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "0", "0", "", ""}));
        QCOMPARE(aan(), naLaden);
        QCOMPARE(kwtest::bank().AantCat(), 1);
        // WerkMap becomes the absolute folder of the loaded file, here the shared temporary
        // folder.
        QCOMPARE(kwtest::bank().WerkMap, kw::vanQt(QFileInfo(map.path()).absoluteFilePath()));
        const auto dlg = kwtest::Wachtrij::bestandsdialogen().last();
        // The filter holds description|pattern pairs with the lesson pair first, and filterIndex
        // is expected to be 1.
        QCOMPARE(dlg.filter, QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*"));
        QCOMPARE(dlg.defaultExt, QStringLiteral("les"));
        QCOMPARE(dlg.filterIndex, 1);
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // Owner piet with password x is refused both times, and the second attempt asks no
    // confirmation first, since the first one failed. The jan lesson then loads without a
    // question. From that point a load asks first.
    void bevestigingAlleenNaGeslaagdLaden()
    {
        // A refused load asks nothing the next time and changes no menu entry.
        laad(kwtest::les({"piet", "x", "0"}));
        QCOMPARE(aan(), altijd);
        laad(kwtest::les({"piet", "x", "0"}));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList({"Deze opgaves zijn voor iemand anders gemaakt",
                                                     "Deze opgaves zijn voor iemand anders gemaakt"}));
        kwtest::Wachtrij::wisBerichten();
        laad(kwtest::les({"jan", "geheim", "1", "A", "0"}));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        // Now a load asks first; Cancel stops before the dialog.
        const int dialogen = kwtest::Wachtrij::bestandsdialogen().size();
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        actie("MLaden")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"  Laden wist huidige gegevens, doorgaan?  "});
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().size(), dialogen);
        // OK is queued before laad, because laad triggers the menu entry, and the confirmation
        // comes before the file dialog.
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        laad(kwtest::les({"jan", "geheim", "2", "B", "0", "C", "0"}), "tweede.les");
        QCOMPARE(kwtest::bank().AantCat(), 2);
    }

    void mislukteLaadactieLaatMenuStaan()
    {
        // "x" stands where an integer is read, so the load fails with the conversion message. The
        // menu keeps its start state and WerkMap stays empty: a failed load does not change the
        // folder.
        laad(kwtest::les({"jan", "geheim", "1", "A", "x"}));
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"'x' is not a valid integer value."});
        QCOMPARE(aan(), altijd);
        QVERIFY(kwtest::bank().WerkMap.empty());
    }

    // Right after loading a lesson with zero categories, every entry is on. When the main window
    // is activated again, MBewaren, MKwistelen and MResultaten go off, while Bijladen1 and
    // Kwistelinginstellen1 stay on.
    void nulCategorieenEnWeerActiveren()
    {
        FMain->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        laad(kwtest::les({"jan", "geheim", "0"}));
        QCOMPARE(aan(), naLaden);
        terugNaarHoofdvenster();
        QStringList verwacht = naLaden;
        verwacht.removeAll("MBewaren");
        verwacht.removeAll("MKwistelen");
        verwacht.removeAll("MResultaten");
        QCOMPARE(aan(), verwacht);
    }

    // A lesson named on the command line (here relative to the current folder) is loaded as "Laden"
    // loads a chosen file: owner check and its messages, the menu rules, WerkMap and the current folder
    // its folder; a refused or missing file leaves the program with no lesson.
    void lesOpDeOpdrachtregel_data()
    {
        QTest::addColumn<QByteArray>("inhoud");  // empty: the file is not there
        QTest::addColumn<QString>("melding");
        QTest::newRow("eigen les") << QByteArray(kwtest::les({"JAN", "Geheim", "1", "Dieren", "1", "hond", "dog",
                                                               "Dieren", "0", "0", "", ""}).c_str())
                                   << QString();
        QTest::newRow("voor iedereen") << QByteArray(kwtest::les({"piet", "-algemeen-", "1", "A", "0"}).c_str())
                                       << QString();
        QTest::newRow("van een ander") << QByteArray(kwtest::les({"piet", "x", "1", "A", "0"}).c_str())
                                       << QStringLiteral("Deze opgaves zijn voor iemand anders gemaakt");
        QTest::newRow("verkeerd wachtwoord") << QByteArray(kwtest::les({"jan", "x", "1", "A", "0"}).c_str())
                                             << QStringLiteral("Het ingevoerde wachtwoord klopt niet");
        QTest::newRow("kapot") << QByteArray(kwtest::les({"jan", "geheim", "1", "A", "twee"}).c_str())
                               << QStringLiteral("'twee' is not a valid integer value.");
        // No file is written for this row, which is why the folder check below is skipped for it.
        QTest::newRow("bestaat niet") << QByteArray() << QStringLiteral("File not found.");
    }
    // The current folder is switched to plek so the relative path "lessen/woorden.les" resolves
    // there. qScopeGuard restores the previous folder even when a failing QCOMPARE returns early
    // from the function.
    void lesOpDeOpdrachtregel()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        QTemporaryDir plek;
        const QString lesmap = plek.filePath(QStringLiteral("lessen"));
        QVERIFY(QDir().mkpath(lesmap));
        if (!inhoud.isEmpty())
            kwtest::schrijfBestand(plek, QStringLiteral("lessen/woorden.les"), inhoud.toStdString());
        const QString vorigeMap = QDir::currentPath();
        QDir::setCurrent(plek.path());
        auto terug = qScopeGuard([&] { QDir::setCurrent(vorigeMap); });

        // The list mimics the program's arguments: the program name first, the lesson path second.
        const kw::Opdrachtregel regel = kw::leesOpdrachtregel({"kwistelen", "lessen/woorden.les"});
        FMain->laadBijStart(regel.les);

        QCOMPARE(kwtest::Wachtrij::teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
        // For every row with a file, including the refused and broken ones, the current folder
        // ends up as the lesson's folder.
        if (!inhoud.isEmpty())
            QCOMPARE(QDir::current().canonicalPath(), QFileInfo(lesmap).canonicalFilePath());
        if (melding.isEmpty()) {
            QCOMPARE(aan(), naLaden);
            QCOMPARE(kwtest::bank().AantCat(), 1);
            QCOMPARE(kwtest::bank().WerkMap, kw::vanQt(QFileInfo(lesmap).absoluteFilePath()));
            QCOMPARE(kwtest::bank().Gebruiker.Naam, std::string("jan"));
            // The next "Laden" asks first and opens in the lesson's folder with its lesson filter.
            kwtest::Wachtrij::wisBerichten();
            kwtest::Wachtrij::antwoord(MessageBox::OK);
            // With no file to pick, this "Laden" stops after its dialog has been recorded, and the
            // loaded lesson stays.
            kwtest::Wachtrij::geenBestand();
            actie("MLaden")->trigger();
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"  Laden wist huidige gegevens, doorgaan?  "});
            const auto dlg = kwtest::Wachtrij::bestandsdialogen().last();
            QCOMPARE(dlg.filterIndex, 1);
            QCOMPARE(dlg.filter, QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*"));
            // Both sides are compared in canonical form, so symbolic links or relative forms in
            // the temporary path cannot cause a false mismatch.
            QCOMPARE(QFileInfo(dlg.initialDir).canonicalFilePath(), QFileInfo(lesmap).canonicalFilePath());
            QCOMPARE(QFileInfo(dlg.fileName).fileName(), QStringLiteral("woorden.les"));
        } else {
            QCOMPARE(aan(), altijd);
            QCOMPARE(kwtest::bank().AantCat(), 0);
            QVERIFY(kwtest::bank().WerkMap.empty());
        }
    }

    // The standard keys beside the menu texts, which stay as they are; the keys work in the main window.
    void sneltoetsen()
    {
        const QList<std::pair<const char *, QKeySequence>> toetsen = {
            {"MLaden", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"MBewaren", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"MStoppen", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"MHelp", QKeySequence(Qt::Key_F1)}};
        for (const auto &[naam, toets] : toetsen)
            QCOMPARE(actie(naam)->shortcut(), toets);
        // The texts keep their '&' markers; "Be&waren" puts the marker on the w.
        QCOMPARE(actie("MLaden")->text(), QStringLiteral("&Laden"));
        QCOMPARE(actie("MBewaren")->text(), QStringLiteral("Be&waren"));
        QCOMPARE(actie("MStoppen")->text(), QStringLiteral("&Stoppen"));

        FMain->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        const int dialogen = kwtest::Wachtrij::bestandsdialogen().size();
        // Ctrl+O reaches "MLaden" only while the main window has the focus, which the QTRY_COMPARE
        // above waits for. It records exactly one Openen dialog.
        QTest::keyClick(FMain, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().size(), dialogen + 1);
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().last().soort, FileDialog::Openen);
        // Ctrl+S does nothing while "Bewaren" is disabled.
        QTest::keyClick(FMain, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().size(), dialogen + 1);
        // With nothing loaded and nothing changed, Ctrl+Q hides the window without asking.
        // QTRY_VERIFY waits for the close to be handled.
        QTest::keyClick(FMain, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!FMain->isVisible());
    }

    // Adding a category without questions leaves the start menu unchanged after the next
    // activation. Once kwtest::zetAantal has run on category 1, activation turns on the four
    // entries below. Bijladen1 stays off because only a successful load enables it.
    void vragenUitDeEditorZettenMenuAanBijActiveren()
    {
        FMain->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        kwtest::bank().nieuweCategorie("A");
        terugNaarHoofdvenster();
        QCOMPARE(aan(), altijd);  // categories without questions change nothing
        kwtest::zetAantal(kwtest::bank(), 1, 1);
        kwtest::bank().nieuweCategorie("leeg");
        terugNaarHoofdvenster();
        QStringList verwacht = altijd;
        verwacht << "MBewaren" << "MKwistelen" << "MResultaten" << "Kwistelinginstellen1";
        // Both lists are sorted because the added entries would otherwise sit at different
        // positions than in aan()'s order.
        verwacht.sort();
        QStringList echt = aan();
        echt.sort();
        QCOMPARE(echt, verwacht);
        QVERIFY(!actie("Bijladen1")->isEnabled());
    }

    // With no categories, "Algemeenoverzicht1" shows a message and no window. A single category
    // without questions is enough to open FResAlg silently.
    void algemeenOverzichtZonderCategorieen()
    {
        actie("Algemeenoverzicht1")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{" Geen vragen of categorieen aanwezig "});
        kwtest::bank().nieuweCategorie("leeg");
        kwtest::Wachtrij::wisBerichten();
        actie("Algemeenoverzicht1")->trigger();
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QVERIFY(kw::FResAlg.bouw()->isVisible());
    }

    // Cancel on the overwrite question leaves "oud" in place. OK writes the lesson, which after
    // kwtest::metWachtwoord with "geheim" must equal the loaded one. A name without an extension
    // gets ".les", and a file that does not yet exist is written without a question.
    void bewarenVraagtVoorOverschrijven()
    {
        laad(kwtest::les({"jan", "geheim", "1", "A", "0"}));
        const QString pad = kwtest::schrijfBestand(map, "bestaat.les", "oud");
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        kwtest::Wachtrij::bestand(pad);
        actie("MBewaren")->trigger();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"File bestaat al. Overschrijven?"});
        QCOMPARE(kwtest::leesBestand(pad), std::string("oud"));
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::Wachtrij::bestand(pad);
        actie("MBewaren")->trigger();
        QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(pad), "geheim"), kwtest::les({"jan", "geheim", "1", "A", "0"}));
        // A typed name without extension gets ".les"; a new file is written without a question.
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::bestand(map.filePath("nieuw"));
        actie("MBewaren")->trigger();
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QVERIFY(QFileInfo::exists(map.filePath("nieuw.les")));
    }

    // With changes that no "Bewaren" wrote, ending the program asks "Wijzigingen bewaren?", however it
    // is ended. "Annuleren" keeps the program and the work as they were; "Niet bewaren" ends;
    // "Bewaren" saves as "Bewaren" does and ends only when the lesson was written.
    void stoppenMetWijzigingen_data()
    {
        // Builds three choices for each of the three ways to close, nine rows, plus three rows
        // where "Bewaren" does not end the program.
        QTest::addColumn<QString>("manier");
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QString>("bewaarAls");  // the file picked in the save dialog; empty: Cancel
        QTest::addColumn<bool>("eindigt");
        QTest::addColumn<QString>("melding");  // a message shown after the question
        for (const char *manier : {"Stoppen", "Ctrl+Q", "sluitknop"}) {
            QTest::addRow("%s, Annuleren", manier) << manier << int(MessageBox::Annuleren) << "" << false << "";
            QTest::addRow("%s, Niet bewaren", manier) << manier << int(MessageBox::NietBewaren) << "" << true << "";
            QTest::addRow("%s, Bewaren", manier) << manier << int(MessageBox::Bewaren) << "bewaard.les" << true << "";
        }
        QTest::newRow("Bewaren, dialoog geannuleerd") << "sluitknop" << int(MessageBox::Bewaren) << "" << false << "";
        // The picked file already exists. The Cancel queued in the test answers the overwrite
        // question, so nothing is written and the program stays open.
        QTest::newRow("Bewaren, niet overschrijven")
            << "Ctrl+Q" << int(MessageBox::Bewaren) << "bestaat.les" << false << "File bestaat al. Overschrijven?";
        // The folder "weg" does not exist in plek, so writing fails with "Path not found." and the
        // program stays.
        QTest::newRow("Bewaren mislukt")
            << "Stoppen" << int(MessageBox::Bewaren) << "weg/bewaard.les" << false << "Path not found.";
    }
    void stoppenMetWijzigingen()
    {
        QFETCH(QString, manier);
        QFETCH(int, keuze);
        QFETCH(QString, bewaarAls);
        QFETCH(bool, eindigt);
        QFETCH(QString, melding);
        // The window needs the focus for Ctrl+Q. lesA is loaded and lesB merged, so the bank holds
        // unsaved changes, which the '*' in the title confirms.
        toonHoofdvenster();
        laad(lesA);
        bijlaad(lesB);
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));
        QTemporaryDir plek;
        const QString bestaat = kwtest::schrijfBestand(plek, "bestaat.les", "oud");
        const QString pad = bewaarAls.isEmpty() ? QString() : plek.filePath(bewaarAls);
        kwtest::Wachtrij::wisBerichten();

        kwtest::Wachtrij::keuze(MessageBox::Keuze(keuze));
        if (pad.isEmpty())
            kwtest::Wachtrij::geenBestand();
        else
            kwtest::Wachtrij::bestand(pad);
        // Queued for every row. Only the "bestaat.les" row reaches the overwrite question, as the
        // message check below confirms.
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);  // "File bestaat al. Overschrijven?"
        sluit(manier);

        // Exactly one save question, and it comes first; any further message must be melding.
        QCOMPARE(bewaarVragen(), 1);
        QCOMPARE(kwtest::Wachtrij::berichten().first().soort, MessageBox::BewaarVraag);
        QCOMPARE(kwtest::Wachtrij::teksten().mid(1), melding.isEmpty() ? QStringList() : QStringList{melding});
        QCOMPARE(FMain->isVisible(), !eindigt);
        // The existing file is never overwritten, whatever the row.
        QCOMPARE(kwtest::leesBestand(bestaat), std::string("oud"));
        // For an empty pad, QFileInfo::exists is false and bewaard is false too, so the check also
        // holds for rows where the dialog was cancelled.
        const bool bewaard = keuze == MessageBox::Bewaren && eindigt;
        if (pad != bestaat)
            QCOMPARE(QFileInfo::exists(pad), bewaard);
        if (bewaard)
            QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(pad), "geheim"), lesAB);
        if (eindigt)
            return;
        // The program stays as it was: the lesson, its mark and the question the next time.
        QCOMPARE(kwtest::bank().AantCat(), 2);
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));
        QCOMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::keuze(MessageBox::NietBewaren);
        sluit(manier);
        QCOMPARE(bewaarVragen(), 1);
        QVERIFY(!FMain->isVisible());
    }

    // Nothing unsaved: the program ends without a question.
    void stoppenZonderWijzigingen_data()
    {
        // wat empty: nothing loaded. "laden": only a load. "bewaren": load, merge, then save.
        QTest::addColumn<QString>("manier");
        QTest::addColumn<QString>("wat");
        QTest::newRow("bij start") << "Stoppen" << "";
        QTest::newRow("na laden") << "Ctrl+Q" << "laden";
        QTest::newRow("na bewaren") << "sluitknop" << "bewaren";
        QTest::newRow("na bewaren, Stoppen") << "Stoppen" << "bewaren";
    }
    // Annuleren is queued so that an unexpected question would also keep the window open, failing
    // the visibility check as well as the message check.
    void stoppenZonderWijzigingen()
    {
        QFETCH(QString, manier);
        QFETCH(QString, wat);
        toonHoofdvenster();
        if (!wat.isEmpty())
            laad(lesA);
        QTemporaryDir plek;
        if (wat == QLatin1String("bewaren")) {
            bijlaad(lesB);
            kwtest::Wachtrij::bestand(plek.filePath("samen.les"));
            actie("MBewaren")->trigger();
            QCOMPARE(kwtest::metWachtwoord(kwtest::leesBestand(plek.filePath("samen.les")), "geheim"), lesAB);
        }
        QCOMPARE(titel(), QStringLiteral("Kwistelen"));
        kwtest::Wachtrij::wisBerichten();
        kwtest::Wachtrij::keuze(MessageBox::Annuleren);
        sluit(manier);
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QVERIFY(!FMain->isVisible());
    }

    // Every kind of change marks the title, in whichever window it was made; "Bewaren" and "Laden"
    // take the mark away again.
    void titelToontWijzigingen_data()
    {
        QTest::addColumn<QString>("wijziging");
        QTest::newRow("vraag in de editor") << "editor";
        QTest::newRow("nieuwe categorie") << "categorie";
        QTest::newRow("kwis") << "kwis";
        QTest::newRow("overzicht") << "overzicht";
        QTest::newRow("bijladen") << "bijladen";
        QTest::newRow("woordenlijst") << "woordenlijst";
    }
    // Each row changes the bank in one way and must set the '*' mark without any message. Saving
    // clears the mark. The same change is then made again before another lesson is loaded.
    void titelToontWijzigingen()
    {
        QFETCH(QString, wijziging);
        toonHoofdvenster();
        laad(lesA);
        QCOMPARE(titel(), QStringLiteral("Kwistelen"));
        // One tab-separated pair with a CRLF line end. The file is written once and used by both
        // calls of wijzig.
        const std::string lijst = kwtest::schrijfBestand(map, "lijst.txt", "kat\tcat\r\n").toStdString();
        const auto wijzig = [&] {
            if (wijziging == QLatin1String("editor") || wijziging == QLatin1String("categorie")) {
                actie("MMaken")->trigger();
                kw::TFMaken *f = kw::FMaken.bouw();
                if (wijziging == QLatin1String("categorie")) {
                    // The queued text answers the new-category name input before NwCatBtn is
                    // clicked.
                    kwtest::Wachtrij::tekst(QStringLiteral("Nieuw"));
                    f->NwCatBtn->click();
                } else {
                    f->CatCBox->setCurrentIndex(0);
                    QTest::keyClicks(f->VraagEdit, QStringLiteral("kat"));
                    QTest::keyClicks(f->AntwEdit, QStringLiteral("cat"));
                    f->VlgBtn->click();
                }
                f->hide();
            } else if (wijziging == QLatin1String("kwis")) {
                // The first question on screen gets today's date: the bank changed.
                kwtest::bank().HuidigeCat = 1;
                kwtest::instellingen().Wat = 1;
                kwtest::instellingen().InVolgorde = true;
                kw::FKwistelen.bouw()->begin();
                kwtest::verwerk();
                QVERIFY(kw::FKwistelen.bouw()->isVisible());
                kw::FKwistelen.bouw()->hide();
            } else if (wijziging == QLatin1String("overzicht")) {
                actie("Algemeenoverzicht1")->trigger();
                kw::TFResAlg *o = kw::FResAlg.bouw();
                o->CatCBox->setFocus();
                QTest::keyClick(o->CatCBox, Qt::Key_Down);
                // Pins the combo on its first entry before the grid is edited.
                QCOMPARE(o->CatCBox->currentIndex(), 0);
                QTableView *grid = o->ResAlgGrid;
                // Row 0, column 1 is the cell edited. F2 opens its editor, which is then found by
                // its object name.
                grid->setCurrentIndex(grid->model()->index(0, 1));
                QTest::keyClick(grid, Qt::Key_F2);
                auto *edit = grid->findChild<QLineEdit *>(QStringLiteral("ResAlgEditor"));
                QVERIFY(edit);
                edit->selectAll();
                // Another text each time: typing what the bank holds already changes nothing.
                static int keer = 0;
                // keer persists across both wijzig calls and across data rows, so the first edit
                // types "doggy1" and the next "doggy2", always different from what the bank
                // already holds.
                QTest::keyClicks(edit, QStringLiteral("doggy%1").arg(++keer));
                QTest::keyClick(edit, Qt::Key_Return);
                kwtest::verwerk();  // the grid takes the edit once Enter is handled
                QTest::mouseClick(o->OKBtn, Qt::LeftButton);
                o->hide();
            } else if (wijziging == QLatin1String("bijladen")) {
                bijlaad(lesB);
            } else {
                kwtest::Wachtrij::bestand(QString::fromStdString(lijst));
                // Registers a handler that clicks OK on the import dialog once it appears, before
                // the menu entry opens it.
                kwtest::Wachtrij::dialoog<kw::TFImporteren>([](kw::TFImporteren &d) { d.OKBtn->click(); });
                actie("Woordenlijstimporteren1")->trigger();
            }
            kwtest::verwerk();
        };

        wijzig();
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        // gewijzigd() being true and the '*' in the title must agree.
        QVERIFY(kwtest::bank().gewijzigd());
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));
        QTemporaryDir plek;
        kwtest::Wachtrij::bestand(plek.filePath("bewaard.les"));
        actie("MBewaren")->trigger();
        QVERIFY(QFileInfo::exists(plek.filePath("bewaard.les")));
        QCOMPARE(titel(), QStringLiteral("Kwistelen"));

        // Changed again, then another lesson loaded: the lesson loaded holds no changes.
        wijzig();
        QCOMPARE(titel(), QStringLiteral("Kwistelen*"));
        kwtest::Wachtrij::wisBerichten();
        // The earlier "Bewaren" made the confirmation appear on the next load, so its answer is
        // queued before laad.
        kwtest::Wachtrij::antwoord(MessageBox::OK);  // "Laden wist huidige gegevens, doorgaan?"
        laad(lesB, "ander.les");
        // Category 1 is "Kleuren", so lesB replaced lesA instead of being merged into it.
        QCOMPARE(kwtest::bank().CatNaam(1), std::string("Kleuren"));
        QCOMPARE(titel(), QStringLiteral("Kwistelen"));
        kwtest::Wachtrij::wisBerichten();
        // The freshly loaded lesson holds no changes, so "Stoppen" ends the program without any
        // message.
        sluit(QStringLiteral("Stoppen"));
        QVERIFY(kwtest::Wachtrij::berichten().isEmpty());
        QVERIFY(!FMain->isVisible());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test function, with init and
// cleanup around each. The .moc include is needed because the Q_OBJECT class is defined in this
// .cpp file.
QTEST_MAIN(TstTFMain)
#include "tst_tfmain.moc"
