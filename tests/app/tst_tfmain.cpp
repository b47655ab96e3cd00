// The main window: start-up, the menu and its rules, loading and saving through the menu.
#include "codec.h"
#include "filedialog.h"
#include "lesbestand.h"
#include "messagebox.h"
#include "opdrachtregel.h"
#include "testsupport.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "tfresalg.h"
#include "tfww.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAction>
#include <QMenuBar>
#include <QtTest>

using kw::FileDialog;
using kw::FMain;
using kw::MessageBox;
using kw::Vragenbank;

namespace {

QAction *actie(const char *naam)
{
    return FMain->findChild<QAction *>(QLatin1String(naam));
}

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

const QStringList altijd = {"MLaden", "MStoppen", "MMaken", "Instellennaamenwachtwoord1",
                            "Algemeenoverzicht1", "MAchtergrond", "MHelp"};

const QStringList naLaden = {"MLaden", "Bijladen1", "MBewaren", "MStoppen", "MKwistelen", "MResultaten",
                             "Kwistelinginstellen1", "MMaken", "Instellennaamenwachtwoord1",
                             "Algemeenoverzicht1", "MAchtergrond", "MHelp"};

} // namespace

class TstTFMain : public QObject {
    Q_OBJECT
    QTemporaryDir map;

    void laad(const std::string &inhoud, const char *naam = "les.les")
    {
        FileDialog::setNextAnswer(kwtest::schrijfBestand(map, naam, inhoud));
        actie("MLaden")->trigger();
    }

    // The main window becomes active after another of the program's windows had the focus.
    void terugNaarHoofdvenster()
    {
        kw::FMaken.bouw()->show();
        kw::FMaken.bouw()->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), kw::FMaken.bouw()->windowHandle());
        FMain->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        kw::FMaken.bouw()->hide();
    }

private slots:
    void init()
    {
        kwtest::begin();
        Vragenbank.Gebruiker = {"jan", "geheim"};
        kw::maakVensters();
    }
    void cleanup() { kw::ruimVenstersOp(); }

    void menuBijStart()
    {
        QCOMPARE(FMain->windowTitle(), QStringLiteral("Kwistelen"));
        QCOMPARE(aan(), altijd);
        QStringList menus;
        for (QAction *a : FMain->menuBar()->actions())
            menus << a->text().remove('&');
        QCOMPARE(menus, QStringList({"Bestanden", "Werken", "Voorbereiden", "Help"}));
        QCOMPARE(actie("MResultaten")->text().remove('&'), QStringLiteral("Resultaten deze beurt"));
        QCOMPARE(actie("Instellennaamenwachtwoord1")->text().remove('&'), QStringLiteral("Instellen naam en wachtwoord"));
    }

    void startZonderNaamStopt()
    {
        Vragenbank.Gebruiker = {};
        kw::TFWW::setNextAnswer({"", "geheim", true});
        QVERIFY(!FMain->FormShow());
        QCOMPARE(MessageBox::teksten(), QStringList{"Geen naam opgegeven, start opnieuw"});
        // "Laat maar" and the close box end the program just the same.
        MessageBox::wisGetoond();
        kw::TFWW::setNextAnswer({"Jan", "", false});
        QVERIFY(!FMain->FormShow());
        MessageBox::wisGetoond();
        QVERIFY(!FMain->FormShow());
        QCOMPARE(MessageBox::teksten(), QStringList{"Geen naam opgegeven, start opnieuw"});
    }

    void startMetNaam()
    {
        Vragenbank.Gebruiker = {};
        kw::TFWW::setNextAnswer({"  ", "", true});
        QVERIFY(FMain->FormShow());
        QCOMPARE(Vragenbank.Gebruiker.Naam, std::string("  "));
        QCOMPARE(Vragenbank.Gebruiker.Wachtwoord, std::string("-algemeen-"));
        QVERIFY(MessageBox::teksten().isEmpty());
    }

    void naamLeegmakenViaMenu()
    {
        kw::TFWW::setNextAnswer({"", "x", true});
        actie("Instellennaamenwachtwoord1")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList{"Geen naam opgegeven, probeer opnieuw"});
        QVERIFY(Vragenbank.Gebruiker.Naam.empty());
    }

    void ladenZetMenuEnWerkmap()
    {
        laad(kwtest::les({"jan", "geheim", "1", "Dieren", "1", "hond", "dog", "Dieren", "0", "0", "", ""}));
        QCOMPARE(aan(), naLaden);
        QCOMPARE(Vragenbank.AantCat, 1);
        QCOMPARE(Vragenbank.WerkMap, kw::naarAnsi(QFileInfo(map.path()).absoluteFilePath()));
        const auto dlg = FileDialog::getoond().last();
        QCOMPARE(dlg.filter, QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*"));
        QCOMPARE(dlg.defaultExt, QStringLiteral("les"));
        QCOMPARE(dlg.filterIndex, 1);
        QVERIFY(MessageBox::teksten().isEmpty());
    }

    void bevestigingAlleenNaGeslaagdLaden()
    {
        // A refused load asks nothing the next time and changes no menu entry.
        laad(kwtest::les({"piet", "x", "0"}));
        QCOMPARE(aan(), altijd);
        laad(kwtest::les({"piet", "x", "0"}));
        QCOMPARE(MessageBox::teksten(), QStringList({"Deze opgaves zijn voor iemand anders gemaakt",
                                                     "Deze opgaves zijn voor iemand anders gemaakt"}));
        MessageBox::wisGetoond();
        laad(kwtest::les({"jan", "geheim", "1", "A", "0"}));
        QVERIFY(MessageBox::teksten().isEmpty());
        // Now a load asks first; Cancel stops before the dialog.
        const int dialogen = FileDialog::getoond().size();
        MessageBox::setNextAnswer(MessageBox::Cancel);
        actie("MLaden")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList{"  Laden wist huidige gegevens, doorgaan?  "});
        QCOMPARE(FileDialog::getoond().size(), dialogen);
        MessageBox::setNextAnswer(MessageBox::OK);
        laad(kwtest::les({"jan", "geheim", "2", "B", "0", "C", "0"}), "tweede.les");
        QCOMPARE(Vragenbank.AantCat, 2);
    }

    void mislukteLaadactieLaatMenuStaan()
    {
        laad(kwtest::les({"jan", "geheim", "1", "A", "x"}));
        QCOMPARE(MessageBox::teksten(), QStringList{"'x' is not a valid integer value."});
        QCOMPARE(aan(), altijd);
        QVERIFY(Vragenbank.WerkMap.empty());
    }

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
        QTest::newRow("bestaat niet") << QByteArray() << QStringLiteral("File not found.");
    }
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

        const kw::Opdrachtregel regel = kw::leesOpdrachtregel({"kwistelen", "lessen/woorden.les"});
        FMain->laadBijStart(regel.les);

        QCOMPARE(MessageBox::teksten(), melding.isEmpty() ? QStringList() : QStringList{melding});
        if (!inhoud.isEmpty())
            QCOMPARE(QDir::current().canonicalPath(), QFileInfo(lesmap).canonicalFilePath());
        if (melding.isEmpty()) {
            QCOMPARE(aan(), naLaden);
            QCOMPARE(Vragenbank.AantCat, 1);
            QCOMPARE(Vragenbank.WerkMap, kw::naarAnsi(QFileInfo(lesmap).absoluteFilePath()));
            QCOMPARE(Vragenbank.Gebruiker.Naam, std::string("jan"));
            // The next "Laden" asks first and opens in the lesson's folder with its lesson filter.
            MessageBox::wisGetoond();
            MessageBox::setNextAnswer(MessageBox::OK);
            FileDialog::setNextCancel();
            actie("MLaden")->trigger();
            QCOMPARE(MessageBox::teksten(), QStringList{"  Laden wist huidige gegevens, doorgaan?  "});
            const auto dlg = FileDialog::getoond().last();
            QCOMPARE(dlg.filterIndex, 1);
            QCOMPARE(dlg.filter, QStringLiteral("Kwistel bestanden *.les|*.les|Alle bestanden *.*|*.*"));
            QCOMPARE(QFileInfo(dlg.initialDir).canonicalFilePath(), QFileInfo(lesmap).canonicalFilePath());
            QCOMPARE(QFileInfo(dlg.fileName).fileName(), QStringLiteral("woorden.les"));
        } else {
            QCOMPARE(aan(), altijd);
            QCOMPARE(Vragenbank.AantCat, 0);
            QVERIFY(Vragenbank.WerkMap.empty());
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
        QCOMPARE(actie("MLaden")->text(), QStringLiteral("&Laden"));
        QCOMPARE(actie("MBewaren")->text(), QStringLiteral("Be&waren"));
        QCOMPARE(actie("MStoppen")->text(), QStringLiteral("&Stoppen"));

        FMain->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        const int dialogen = FileDialog::getoond().size();
        QTest::keyClick(FMain, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(FileDialog::getoond().size(), dialogen + 1);
        QCOMPARE(FileDialog::getoond().last().soort, FileDialog::Openen);
        // Ctrl+S does nothing while "Bewaren" is disabled.
        QTest::keyClick(FMain, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(FileDialog::getoond().size(), dialogen + 1);
        QTest::keyClick(FMain, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!FMain->isVisible());
    }

    void vragenUitDeEditorZettenMenuAanBijActiveren()
    {
        FMain->show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), FMain->windowHandle());
        Vragenbank.nieuweCategorie("A");
        terugNaarHoofdvenster();
        QCOMPARE(aan(), altijd);  // categories without questions change nothing
        Vragenbank.AantVragen[1] = 1;
        Vragenbank.rijenOpMaat(1);
        Vragenbank.nieuweCategorie("leeg");
        terugNaarHoofdvenster();
        QStringList verwacht = altijd;
        verwacht << "MBewaren" << "MKwistelen" << "MResultaten" << "Kwistelinginstellen1";
        verwacht.sort();
        QStringList echt = aan();
        echt.sort();
        QCOMPARE(echt, verwacht);
        QVERIFY(!actie("Bijladen1")->isEnabled());
    }

    void algemeenOverzichtZonderCategorieen()
    {
        actie("Algemeenoverzicht1")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList{" Geen vragen of categorieen aanwezig "});
        Vragenbank.nieuweCategorie("leeg");
        MessageBox::wisGetoond();
        actie("Algemeenoverzicht1")->trigger();
        QVERIFY(MessageBox::teksten().isEmpty());
        QVERIFY(kw::FResAlg.bouw()->isVisible());
    }

    void bewarenVraagtVoorOverschrijven()
    {
        laad(kwtest::les({"jan", "geheim", "1", "A", "0"}));
        const QString pad = kwtest::schrijfBestand(map, "bestaat.les", "oud");
        MessageBox::setNextAnswer(MessageBox::Cancel);
        FileDialog::setNextAnswer(pad);
        actie("MBewaren")->trigger();
        QCOMPARE(MessageBox::teksten(), QStringList{"File bestaat al. Overschrijven?"});
        QCOMPARE(kwtest::leesBestand(pad), std::string("oud"));
        MessageBox::setNextAnswer(MessageBox::OK);
        FileDialog::setNextAnswer(pad);
        actie("MBewaren")->trigger();
        QCOMPARE(kwtest::leesBestand(pad), kwtest::les({"jan", "geheim", "1", "A", "0"}));
        // A typed name without extension gets ".les"; a new file is written without a question.
        MessageBox::wisGetoond();
        FileDialog::setNextAnswer(map.filePath("nieuw"));
        actie("MBewaren")->trigger();
        QVERIFY(MessageBox::teksten().isEmpty());
        QVERIFY(QFileInfo::exists(map.filePath("nieuw.les")));
    }
};

QTEST_MAIN(TstTFMain)
#include "tst_tfmain.moc"
