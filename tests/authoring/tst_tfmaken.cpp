// The question editor: making categories, storing written and sound questions, the working folder, and
// the sound buttons on a test device (recording for real is in tst_tfmaken_geluid).
#include "codec.h"
#include "errorhandler.h"
#include "errors.h"
#include "filedialog.h"
#include "launcher.h"
#include "lesopslag.h"
#include "makenregels.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "testsupport.h"
#include "tfmain.h"
#include "tfmaken.h"
#include "vensters.h"
#include "vragenbank.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using kw::FileDialog;
using kw::InputBox;
using kw::MessageBox;

namespace {

// Today's date as day-month-year with two-digit day and month, e.g. day 5 of month 3 gives
// "05-03-" followed by the four-digit year; a newly stored question gets this in Laatst, and each
// question line block of a saved lesson carries it.
QString vandaag() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }

// Turns a Qt string into the std::string form the bank fields hold, through kw::vanQt, so expected
// texts and paths can be compared directly with bank values and with what kw::clipPad returns.
std::string s(const QString &q) { return kw::vanQt(q); }

} // namespace

// Each private slot is one Qt Test function run between init and cleanup; for a function with a
// _data slot both run again for every row, so each row gets new windows, a reset bank and an empty
// temporary folder. The sound device and the system starter are replaced by lambdas that log what
// the editor asks of them into apparaat and gestart, and that throw on the operation named in
// faalBij.
class TstTFMaken : public QObject {
    Q_OBJECT

    kw::TFMaken *f = nullptr;
    // Held in an optional so init can emplace a new QTemporaryDir for every test; emplace first
    // destroys the previous one, which removes that folder together with everything recorded into
    // it.
    std::optional<QTemporaryDir> map;  // fresh for every test
    // What the editor's player asked of the sound device, and what was handed to the system.
    QStringList apparaat;
    // Paths the editor handed to the system starter instead of recording through the device; tests
    // expect it empty unless a device error made the editor fall back on the system.
    QStringList gestart;
    // The file the device was last opened on.
    QString geopend;
    // The device operation that fails (by its first word), and how.
    QString faalBij;
    // Chooses what the failing operation throws: true gives kw::EMCIDeviceError, false a plain
    // std::runtime_error; the tests show the editor treats them apart, the first can lead to the
    // system starter, the second gives " Kan geluidsbestand niet opnemen ".
    bool faalAlsApparaatFout = true;

    // The name box answers `naam` (nullopt: Cancel).
    void nieuweCategorie(const std::optional<QString> &naam)
    {
        // The answer is queued before the click, since the input box that NwCatBtn opens takes its
        // answer from the queue while the click is being handled; geenTekst stands for Cancel.
        if (naam)
            kwtest::Wachtrij::tekst(*naam);
        else
            kwtest::Wachtrij::geenTekst();
        f->NwCatBtn->click();
    }

    // Picks an item of the drop-down with the mouse, as a user does.
    void kies(int positie)
    {
        // Opening the real popup and clicking the centre of the item goes through the same
        // selection path a user takes; QTRY_VERIFY then waits for the popup to close, so the
        // editor has handled the choice before the caller checks MaakCat or NummerEdit.
        f->CatCBox->showPopup();
        QAbstractItemView *lijst = f->CatCBox->view();
        const QRect r = lijst->visualRect(lijst->model()->index(positie, 0));
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY(!lijst->isVisible());
    }

    // Clearing first leaves only the new text in the field; keyClicks sends the key events one by
    // one, so whatever the editor does to typed input also happens here.
    void typ(QLineEdit *veld, const QString &tekst)
    {
        veld->clear();
        QTest::keyClicks(veld, tekst);
    }

    // While the sound kind is chosen the question field is disabled and shows "-geluid-", so only
    // the answer is typed; the click on VlgBtn runs the editor's checks and stores the question
    // only if they all pass.
    void opnemen(const QString &vraag, const QString &antwoord)
    {
        if (f->VraagEdit->isEnabled())
            typ(f->VraagEdit, vraag);
        typ(f->AntwEdit, antwoord);
        f->VlgBtn->click();
    }

    // 0 picks the written kind, any other value the sound kind; the click lands 8 pixels in at
    // half height, on the button's indicator, and the check confirms the click really changed the
    // choice.
    void kiesSoort(int item)
    {
        QRadioButton *knop = item == 0 ? f->GeschrevenRadio : f->GeluidRadio;
        QTest::mouseClick(knop, Qt::LeftButton, {}, QPoint(8, knop->height() / 2));
        QVERIFY(knop->isChecked());
    }

    // "Map instellen" with the folder dialog confirming the name box in `folder`.
    void zetMap(const QString &folder)
    {
        // The folder dialog is answered with a file "Kwistelenfile" inside the wanted folder; the
        // editor keeps only the folder part of that path as the bank's working folder and shows it
        // in MapEdit.
        kwtest::Wachtrij::bestand(folder + QStringLiteral("/Kwistelenfile"));
        f->MapBtn->click();
    }

    // Hiding and showing again makes the editor reload its drop-down from the bank with no item
    // chosen, as naTonenGeenSelectie checks; tests use it to reach "no category chosen" while the
    // bank keeps its categories.
    void toonOpnieuw()
    {
        f->hide();
        f->show();
    }

    // Number of questions in category c of the shared bank; categories are counted from 1
    // throughout these tests.
    int32_t aantal(int32_t c) const { return kwtest::bank().aantal(c); }

private slots:
    // Resets the shared program state and bank, gives the bank the user pair "jan", "geheim" that
    // opens every saved lesson checked below, clears the logs and failure settings, installs both
    // hooks and only then builds and shows the editor, so every player or starter call it makes
    // lands in this test object.
    void init()
    {
        kwtest::begin();
        map.emplace();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        apparaat.clear();
        gestart.clear();
        faalBij.clear();
        faalAlsApparaatFout = true;
        // Each device operation arrives as one string, a word and its argument, e.g. "Open "
        // followed by the clip path; it is logged before the failure check, so a failing operation
        // still shows in apparaat.
        kw::MediaPlayer::setTestApparaat([this](const QString &operatie) {
            apparaat << operatie;
            const QString woord = operatie.section(QLatin1Char(' '), 0, 0);
            // The throw comes before "Open" updates geopend, so a failed Open leaves geopend at
            // the last file that did open.
            if (!faalBij.isEmpty() && woord == faalBij) {
                if (faalAlsApparaatFout)
                    throw kw::EMCIDeviceError("Geen geluidsapparaat");
                throw std::runtime_error("kapot");
            }
            // As the real device does, a recording makes its file at once (only in the test's folder).
            if (woord == QLatin1String("Open"))
                geopend = operatie.section(QLatin1Char(' '), 1);
            // The prefix with a trailing "/" matches only paths inside the temporary folder: for a
            // folder "/tmp/abc", "/tmp/abc/x.wav" matches but "/tmp/abcd/x.wav" does not, so a
            // recording aimed anywhere else never writes a file.
            if (woord == QLatin1String("StartRecording") && geopend.startsWith(map->path() + QLatin1Char('/'))) {
                QFile clip(geopend);
                // A QVERIFY inside the lambda marks the test failed and returns from the lambda
                // only; the "RIFF opname" content is what opnemenMetSpeler reads back from the
                // clip file.
                QVERIFY(clip.open(QIODevice::WriteOnly | QIODevice::Truncate));
                clip.write("RIFF opname");
            }
        });
        // The starter hook only logs the path, so nothing is opened on the machine running the
        // tests.
        kw::setTestStarter([this](const QString &pad) { gestart << pad; });
        kw::maakVensters(kwtest::staat());
        f = kw::FMaken.bouw();
        f->show();
        // Waiting until the window is exposed lets focus changes, mouse clicks and key events
        // reach the editor's widgets.
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    // The windows are removed while the hooks are still installed, so whatever the teardown may
    // ask of the player, such as ending a recording still running, still reaches the fake device;
    // only then are the hooks cleared, since their lambdas capture this test object.
    void cleanup()
    {
        kw::ruimVenstersOp();
        f = nullptr;
        kw::MediaPlayer::setTestApparaat(nullptr);
        kw::setTestStarter(nullptr);
    }

    // Start state of a new editor: the sound buttons, the clip loading button and the number field
    // are disabled, written words are chosen, and "Opnemen" is the default button that Return
    // presses.
    void vensterBijStart()
    {
        QCOMPARE(f->windowTitle(), QStringLiteral("Kwisteling maken"));
        for (QWidget *w : std::initializer_list<QWidget *>{f->PlaySpd, f->StopSpd, f->RecSpd, f->OpnLadenBtn, f->NummerEdit})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f->GeschrevenRadio->isChecked());
        QCOMPARE(f->SoortRadioBtn->title(), QStringLiteral("Soort Vraag"));
        QCOMPARE(f->GeschrevenRadio->text(), QStringLiteral("Geschreven woord"));
        QCOMPARE(f->GeluidRadio->text(), QStringLiteral("Geluid"));
        QVERIFY(f->VlgBtn->isDefault());
        QCOMPARE(f->VlgBtn->text(), QStringLiteral("Opnemen"));
        QCOMPARE(f->StpBtn->text(), QStringLiteral("Stoppen"));
        QVERIFY(!f->CatCBox->isEditable());
        QCOMPARE(f->CatCBox->maxVisibleItems(), 10);
        QVERIFY(f->MapEdit->isReadOnly());
        // Every field is announced by its label.
        QMap<QString, QString> buddies;
        // Maps each buddied widget's object name to the text of its label; comparing the whole map
        // fails on a label missing, worded otherwise, or pointing to any extra widget.
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->buddy())
                buddies[l->buddy()->objectName()] = l->text();
        QCOMPARE(buddies, (QMap<QString, QString>{{"VraagEdit", "Vraag"},
                                                  {"AntwEdit", "Antwoord"},
                                                  {"CatCBox", "Categorie"},
                                                  {"NummerEdit", "Nummer"},
                                                  {"MapEdit", "In de map"}}));
        // The tool buttons show only an icon, so each needs a non-empty accessible name as well.
        for (QToolButton *k : {f->PlaySpd, f->StopSpd, f->RecSpd})
            QVERIFY(!k->icon().isNull() && !k->accessibleName().isEmpty());
        // OpenDialog holds the folder dialog's settings: mustExist false lets a file name that
        // does not exist be confirmed, which is how an empty folder can be chosen in
        // mapDialoogNeemtLegeMap.
        QCOMPARE(f->OpenDialog.title, QStringLiteral("Kies een werkmap"));
        QCOMPARE(f->OpenDialog.fileName, QStringLiteral("Kwistelenfile"));
        QVERIFY(!f->OpenDialog.mustExist);
    }

    void eersteCategorieInLegeBank()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        // invoer logs each input box shown; exactly one is expected, with its title set and both
        // prompt and default left empty.
        QCOMPARE(kwtest::Wachtrij::invoer().size(), 1);
        QCOMPARE(kwtest::Wachtrij::invoer()[0].titel, QStringLiteral("Geef nieuwe categorie op"));
        QVERIFY(kwtest::Wachtrij::invoer()[0].prompt.isEmpty() && kwtest::Wachtrij::invoer()[0].standaard.isEmpty());
        QCOMPARE(kwtest::bank().AantCat(), 1);
        QCOMPARE(kwtest::namen(kwtest::bank()), (std::vector<std::string>{"Frans"}));
        QCOMPARE(f->CatCBox->currentText(), QStringLiteral("Frans"));
        // NummerEdit shows the number the next question will get, the count plus one: 1 in the new
        // empty category, 3 after two questions are stored.
        QCOMPARE(f->NummerEdit->text(), QStringLiteral("1"));
        // MaakCat is the 1-based position of the chosen category, 0 when none is chosen, as
        // naamloosMaaktGeenCategorie checks.
        QCOMPARE(kw::FMaken.bouw()->MaakCat, 1);
        QVERIFY(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Vraag).empty());  // no questions until the first is added

        f->VraagEdit->setFocus();
        // The blanks around " le chien " are stored unchanged, as the check of the Vraag field
        // below shows.
        opnemen(QStringLiteral(" le chien "), QStringLiteral("de hond"));
        opnemen(QStringLiteral("le chat"), QStringLiteral("de kat"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QCOMPARE(aantal(1), 2);
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Vraag), (std::vector<std::string>{" le chien ", "le chat"}));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Antwoord), (std::vector<std::string>{"de hond", "de kat"}));
        // HerkomstCat holds the category's name, the same text a saved lesson writes as the third
        // line of each question.
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).HerkomstCat, std::string("Frans"));
        // A new question starts with zero good and zero wrong answers, today's date, no clip and
        // Gehad false.
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Goed), (std::vector<int32_t>{0, 0}));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Fout), (std::vector<int32_t>{0, 0}));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Laatst, s(vandaag()));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Wave, std::string());
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Gehad), (std::vector<bool>{false, false}));
        QCOMPARE(f->NummerEdit->text(), QStringLiteral("3"));
        QVERIFY(f->VraagEdit->text().isEmpty() && f->AntwEdit->text().isEmpty());
        // After storing, both fields are emptied and the focus is on the answer field, ready for
        // the next question.
        QCOMPARE(f->focusWidget(), f->AntwEdit);

        // A bank with a category closes without asking.
        f->StpBtn->click();
        QVERIFY(!f->isVisible());
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // Return in the answer field presses VlgBtn, the default button, so the question is stored
    // just as with a click.
    void enterDruktOpnemen()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        typ(f->VraagEdit, QStringLiteral("chien"));
        typ(f->AntwEdit, QStringLiteral("hond"));
        QTest::keyClick(f->AntwEdit, Qt::Key_Return);
        QCOMPARE(aantal(1), 1);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Antwoord, std::string("hond"));
    }

    // Cancel, or OK on a name that is empty (once pasted control characters are dropped), makes no
    // category: the bank, the drop-down and the question being made stay as they were.
    void naamloosMaaktGeenCategorie_data()
    {
        QTest::addColumn<bool>("metFrans");  // a category "Frans" with one question is chosen first
        QTest::addColumn<std::optional<QString>>("naam");
        QTest::newRow("Cancel, lege bank") << false << std::optional<QString>();
        QTest::newRow("OK zonder naam, lege bank") << false << std::optional<QString>(QString());
        QTest::newRow("Cancel, Frans gekozen") << true << std::optional<QString>();
        QTest::newRow("OK zonder naam, Frans gekozen") << true << std::optional<QString>(QString());
        // A name made only of a line end counts as empty once its control characters are dropped,
        // so it is refused like OK with nothing typed.
        QTest::newRow("alleen een regeleinde geplakt") << true << std::optional<QString>(QStringLiteral("\r\n"));
    }
    void naamloosMaaktGeenCategorie()
    {
        QFETCH(bool, metFrans);
        QFETCH(std::optional<QString>, naam);
        if (metFrans) {
            nieuweCategorie(QStringLiteral("Frans"));
            opnemen(QStringLiteral("chien"), QStringLiteral("hond"));
        }
        // A copy of the bank from before the attempt, so names and counts per category can be
        // compared afterwards.
        const kw::TVragenbank voor = kwtest::bank();
        nieuweCategorie(naam);
        QCOMPARE(kwtest::Wachtrij::invoer().constLast().titel, QStringLiteral("Geef nieuwe categorie op"));
        QCOMPARE(kwtest::bank().AantCat(), voor.AantCat());
        QCOMPARE(kwtest::namen(kwtest::bank()), kwtest::namen(voor));
        QCOMPARE(kwtest::aantallen(kwtest::bank()), kwtest::aantallen(voor));
        QCOMPARE(f->CatCBox->count(), voor.AantCat());
        // Without Frans there is nothing to show: no current text and an empty number field; with
        // Frans it stays chosen at number 2, its one question plus one.
        QCOMPARE(f->CatCBox->currentText(), metFrans ? QStringLiteral("Frans") : QString());
        QCOMPARE(f->NummerEdit->text(), metFrans ? QStringLiteral("2") : QString());
        QCOMPARE(kw::FMaken.bouw()->MaakCat, metFrans ? 1 : 0);

        // Storing a question after the refused name shows whether the earlier choice survived:
        // with Frans it becomes question 2 there, with an empty bank it is refused.
        opnemen(QStringLiteral("chat"), QStringLiteral("kat"));
        if (metFrans) {
            QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
            QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Antwoord, std::string("kat"));
        } else {
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Geen categorie opgegeven"});
            // With no category in the bank, "Stoppen" still asks.
            kwtest::Wachtrij::wisBerichten();
            f->StpBtn->click();
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Er zijn nog geen vragen geladen of gemaakt. Toch stoppen?"});
            // No answer was queued for that question, so the editor does not stop and stays
            // visible; stoppenBijLegeBank shows that OK closes it.
            QVERIFY(f->isVisible());
        }
    }

    // Two categories may share a name: the new one becomes current at drop-down position 1,
    // category 2, and questions go to the category chosen by position, not to the first of that
    // name, so "trois" lands in category 1 and "un", "deux" in category 2; the number field
    // follows the chosen category's count plus one.
    void gelijkeNamenBlijvenApart()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        nieuweCategorie(QStringLiteral("Frans"));
        QCOMPARE(f->CatCBox->currentIndex(), 1);
        opnemen(QStringLiteral("un"), QStringLiteral("een"));
        opnemen(QStringLiteral("deux"), QStringLiteral("twee"));
        kies(0);
        QCOMPARE(kw::FMaken.bouw()->MaakCat, 1);
        QCOMPARE(f->NummerEdit->text(), QStringLiteral("1"));
        opnemen(QStringLiteral("trois"), QStringLiteral("drie"));
        QCOMPARE(aantal(1), 1);
        QCOMPARE(aantal(2), 2);
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Vraag, std::string("trois"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 2, 2).Vraag, std::string("deux"));
        kies(1);
        QCOMPARE(kw::FMaken.bouw()->MaakCat, 2);
        QCOMPARE(f->NummerEdit->text(), QStringLiteral("3"));
    }

    // Each row breaks one or more rules at once and names the single message expected, which gives
    // the order of the checks: question, then answer, then category, then clip; in the sound kind
    // the question field already holds "-geluid-", so its check cannot fail.
    void controlesInVolgorde_data()
    {
        QTest::addColumn<bool>("geluid");
        QTest::addColumn<QString>("vraag");
        QTest::addColumn<QString>("antwoord");
        QTest::addColumn<bool>("categorie");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("focus");  // empty: the focus stays where it was
        QTest::newRow("geen vraag, geen antwoord") << false << "" << "" << true << "Geen vraag opgegeven" << "VraagEdit";
        QTest::newRow("geen antwoord, geen categorie") << false << "chien" << "" << false << "Geen antwoord opgegeven" << "AntwEdit";
        QTest::newRow("geluid zonder antwoord") << true << "" << "" << false << "Geen antwoord opgegeven" << "AntwEdit";
        QTest::newRow("geen categorie") << false << "chien" << "hond" << false << "Geen categorie opgegeven" << "";
        QTest::newRow("geluid, geen categorie, geen opname") << true << "" << "hond" << false << "Geen categorie opgegeven" << "";
        // The clip message has a blank at each end and is compared exactly.
        QTest::newRow("geluid zonder opname") << true << "" << "hond" << true << " Geen geluid opgenomen " << "";
        // A written question typed as the marker "-geluid-" counts as a sound question and so
        // needs a clip too.
        QTest::newRow("geschreven -geluid- zonder opname") << false << "-geluid-" << "hond" << true << " Geen geluid opgenomen " << "";
    }
    void controlesInVolgorde()
    {
        QFETCH(bool, geluid);
        QFETCH(QString, vraag);
        QFETCH(QString, antwoord);
        QFETCH(bool, categorie);
        QFETCH(QString, melding);
        QFETCH(QString, focus);
        nieuweCategorie(QStringLiteral("Frans"));
        // Showing again clears the choice while Frans stays in the bank, so the category check
        // fails.
        if (!categorie)
            toonOpnieuw();  // showing clears the selection
        if (geluid)
            kiesSoort(1);
        else
            typ(f->VraagEdit, vraag);
        typ(f->AntwEdit, antwoord);
        // The focus is first put on a known widget so the check below can tell whether the editor
        // moved it; in the sound kind the question field is disabled and cannot take focus, so
        // NwCatBtn is used instead.
        QWidget *voor = geluid ? static_cast<QWidget *>(f->NwCatBtn) : f->VraagEdit;
        voor->setFocus();
        f->VlgBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{melding});
        QCOMPARE(f->focusWidget()->objectName(), focus.isEmpty() ? voor->objectName() : focus);
        // A refused question leaves the category empty.
        QCOMPARE(aantal(1), 0);
        QVERIFY(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Vraag).empty());
    }

    // After showing again only the category choice is gone: the typed answer, the folder, the
    // sound kind with its marker and its enabled buttons stay, and the number field keeps 2.
    void naTonenGeenSelectie()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        opnemen(QStringLiteral("chien"), QStringLiteral("hond"));
        typ(f->AntwEdit, QStringLiteral("kat"));
        kiesSoort(1);
        toonOpnieuw();
        QCOMPARE(f->CatCBox->count(), 1);
        QVERIFY(f->CatCBox->currentText().isEmpty());
        QCOMPARE(f->NummerEdit->text(), QStringLiteral("2"));
        QCOMPARE(f->AntwEdit->text(), QStringLiteral("kat"));
        QCOMPARE(f->MapEdit->text(), map->path());
        QCOMPARE(f->VraagEdit->text(), QStringLiteral("-geluid-"));
        QVERIFY(f->OpnLadenBtn->isEnabled());
        QVERIFY(f->RecSpd->isEnabled());
        // HuidigeOpname returns a reference that can be assigned; putting a clip there leaves the
        // missing category as the only failing check.
        kw::FMaken.bouw()->HuidigeOpname() = "/x.wav";
        f->VlgBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Geen categorie opgegeven"});
        // Only the question stored before showing again is in category 1.
        QCOMPARE(aantal(1), 1);
    }

    void soortInstellingen()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        // The question field's base colour in the written kind, kept to check that it comes back
        // after the sound kind.
        const QColor wit = f->VraagEdit->palette().color(QPalette::Base);
        typ(f->VraagEdit, QStringLiteral("chien"));
        kiesSoort(1);
        QVERIFY(f->RecSpd->isEnabled() && f->OpnLadenBtn->isEnabled());
        QVERIFY(!f->StopSpd->isEnabled() && !f->PlaySpd->isEnabled());
        QVERIFY(!f->VraagEdit->isEnabled());
        QCOMPARE(f->VraagEdit->text(), QStringLiteral("-geluid-"));
        // While disabled for the sound kind, the question field takes the window's button colour
        // as its base.
        QCOMPARE(f->VraagEdit->palette().color(QPalette::Disabled, QPalette::Base), f->palette().color(QPalette::Button));

        // The path the dialog answers becomes the current clip and enables Play.
        kwtest::Wachtrij::bestand(map->filePath("hond.wav"));
        f->OpnLadenBtn->click();
        QVERIFY(f->PlaySpd->isEnabled());

        kiesSoort(0);
        // Back to written words, every sound button is disabled and the marker is removed from the
        // question field.
        QVERIFY(!f->RecSpd->isEnabled() && !f->OpnLadenBtn->isEnabled() && !f->PlaySpd->isEnabled());
        QVERIFY(f->VraagEdit->isEnabled());
        QVERIFY(f->VraagEdit->text().isEmpty());
        QCOMPARE(f->VraagEdit->palette().color(QPalette::Base), wit);
        // Switching kinds keeps the clip.
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(map->filePath("hond.wav")));
    }

    // A clip belongs to the one sound question stored with it: a written question stored after it gets
    // no clip, in the bank and in the saved lesson, and the next sound question needs a clip of its own
    // (recorded or loaded); without one it is refused and nothing is stored.
    void elkeGeluidsvraagEenEigenClip()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);
        // A clip loaded from any file ("Alle bestanden"), and the dialog it comes from.
        const QString blaf = kwtest::schrijfBestand(*map, "blaf.txt", "geen geluid");
        kwtest::Wachtrij::bestand(blaf);
        f->OpnLadenBtn->click();
        const kwtest::Wachtrij::Bestandsdialoog dlg = kwtest::Wachtrij::bestandsdialogen().last();
        // The filter text is pairs of description and pattern, separated by "|".
        QCOMPARE(dlg.filter, QStringLiteral("Windows wav bestanden|*.wav|Alle bestanden|*.*"));
        QCOMPARE(dlg.defaultExt, QStringLiteral("wav"));
        // The dialog opens in the working folder set by zetMap.
        QCOMPARE(dlg.initialDir, map->path());
        // The loaded clip goes with this question; once it is stored the current clip is cleared
        // and Play disabled, so the next question cannot take it again.
        opnemen(QString(), QStringLiteral("hond"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(!f->PlaySpd->isEnabled());

        // The next sound question without a clip of its own, and a written one that is the marker.
        opnemen(QString(), QStringLiteral("kat"));
        kiesSoort(0);
        opnemen(QStringLiteral("-geluid-"), QStringLiteral("paard"));
        // Both are refused with the same message, and only the first question is in the category.
        QCOMPARE(kwtest::Wachtrij::teksten(), (QStringList{" Geen geluid opgenomen ", " Geen geluid opgenomen "}));
        QCOMPARE(aantal(1), 1);

        // A clip recorded, then the user goes on with written words: they get no clip, and the recording
        // stays for the sound question it was made for.
        kwtest::Wachtrij::wisBerichten();
        kiesSoort(1);
        f->RecSpd->click();
        f->StopSpd->click();
        // A recording is named from the category name, "N", the number the next question would get
        // (2 here, after one stored question) and ".wav", in the working folder.
        const QString opname = map->filePath(QStringLiteral("FransN2.wav"));
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(opname));
        kiesSoort(0);
        // The two written questions become numbers 2 and 3 without a clip, yet sound question 4
        // still gets the recording made while number 2 was next, so its clip keeps the name
        // FransN2.wav.
        opnemen(QStringLiteral("vache"), QStringLiteral("koe"));
        opnemen(QStringLiteral("cheval"), QStringLiteral("paard"));
        kiesSoort(1);
        opnemen(QString(), QStringLiteral("muis"));
        kiesSoort(0);
        opnemen(QStringLiteral("oiseau"), QStringLiteral("vogel"));
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Vraag), (std::vector<std::string>{"-geluid-", "vache", "cheval", "-geluid-", "oiseau"}));
        QCOMPARE(kwtest::veld(kwtest::bank(), 1, &kw::Opgave::Wave), (std::vector<std::string>{s(blaf), "", "", s(opname), ""}));

        // A sound question with a take of its own stores that one.
        kiesSoort(1);
        f->RecSpd->click();
        f->StopSpd->click();
        opnemen(QString(), QStringLiteral("vis"));
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        // A take made while question 6 is next is named FransN6.wav and stored with that question.
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 6).Wave, s(map->filePath(QStringLiteral("FransN6.wav"))));

        // The saved lesson holds the same: an empty clip line for every written question.
        const QString les = map->filePath(QStringLiteral("frans.les"));
        // Bewaren writes the bank to the file; the expected text is then built line by line.
        kw::Bewaren(kwtest::bank(), les);
        // Seven lines per question: question, answer, category of origin, two zero counts, today's
        // date and the clip path, empty for a written question.
        auto vraagRegels = [&](const char *v, const char *a, const std::string &wave) {
            return std::vector<std::string>{v, a, "Frans", "0", "0", s(vandaag()), wave};
        };
        // The lesson starts with the user pair, "1", the category name and its count of 6
        // questions.
        std::vector<std::string> regels{"jan", "geheim", "1", "Frans", "6"};
        for (const auto &r : {vraagRegels("-geluid-", "hond", s(blaf)), vraagRegels("vache", "koe", ""),
                              vraagRegels("cheval", "paard", ""), vraagRegels("-geluid-", "muis", s(opname)),
                              vraagRegels("oiseau", "vogel", ""),
                              vraagRegels("-geluid-", "vis", s(map->filePath(QStringLiteral("FransN6.wav"))))})
            regels.insert(regels.end(), r.begin(), r.end());
        std::string verwacht;
        // Every line, the last one included, ends in CR LF.
        for (const std::string &r : regels)
            verwacht += r + "\r\n";
        // The file is passed through kwtest::metWachtwoord with "geheim" before it is compared
        // with the plain text.
        QCOMPARE(QString::fromStdString(kwtest::metWachtwoord(kwtest::leesBestand(les), "geheim")),
                 QString::fromStdString(verwacht));

        // Cancel in the clip dialog keeps the clip there is.
        kwtest::Wachtrij::bestand(blaf);
        f->OpnLadenBtn->click();
        kwtest::Wachtrij::geenBestand();
        // With a clip in place, Cancel on the dialog leaves it unchanged.
        f->OpnLadenBtn->click();
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(blaf));
    }

    // A dialog answer with the default name and an existing lesson file both give their folder; at
    // the root the folder is "/" itself.
    void mapInstellen_data()
    {
        QTest::addColumn<QString>("gekozen");
        QTest::addColumn<QString>("werkMap");
        QTest::newRow("gewone map") << "/tmp/lessen/Kwistelenfile" << "/tmp/lessen";
        QTest::newRow("bestaand bestand") << "/tmp/lessen/frans.les" << "/tmp/lessen";
        QTest::newRow("wortel") << "/Kwistelenfile" << "/";
    }
    void mapInstellen()
    {
        QFETCH(QString, gekozen);
        QFETCH(QString, werkMap);
        kwtest::Wachtrij::bestand(gekozen);
        f->MapBtn->click();
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().last().title, QStringLiteral("Kies een werkmap"));
        QCOMPARE(kwtest::Wachtrij::bestandsdialogen().last().fileName, QStringLiteral("Kwistelenfile"));
        QCOMPARE(kwtest::bank().WerkMap, s(werkMap));
        QCOMPARE(f->MapEdit->text(), werkMap);
        // Cancel keeps both the bank's working folder and the text of the field.
        kwtest::Wachtrij::geenBestand();
        f->MapBtn->click();
        QCOMPARE(kwtest::bank().WerkMap, s(werkMap));
        QCOMPARE(f->MapEdit->text(), werkMap);
    }

    // Traced: "/a/b/Kwistelenfile" loses the last "/" together with the name, giving "/a/b"; when
    // only slashes are left before the name they stay, so "/Kwistelenfile" gives "/" and
    // "//Kwistelenfile" gives "//"; a name with no "/" gives "".
    void mapDeel_data()
    {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("map");
        QTest::newRow("map") << "/a/b/Kwistelenfile" << "/a/b";
        QTest::newRow("wortel") << "/Kwistelenfile" << "/";
        QTest::newRow("dubbele scheiding") << "//Kwistelenfile" << "//";
        QTest::newRow("geen map") << "Kwistelenfile" << "";
    }
    void mapDeel()
    {
        QFETCH(QString, pad);
        QFETCH(QString, map);
        QCOMPARE(QString::fromStdString(kw::mapDeel(pad.toStdString())), map);
    }

    // Rows give the category name and how many questions are stored before recording; every row
    // leaves folder empty, and "%1" in the clip stands for the test's folder. After two questions
    // "Frans  woorden " gives "Frans  woorden N3.wav", blanks kept.
    void opnemenMetSpeler_data()
    {
        QTest::addColumn<QString>("folder");  // empty: the test's own folder
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<int>("alGemaakt");
        QTest::addColumn<QString>("clip");
        QTest::newRow("gewone map") << "" << "Frans" << 0 << "%1/FransN1.wav";
        QTest::newRow("naam met blanco's, derde vraag") << "" << "Frans  woorden " << 2 << "%1/Frans  woorden N3.wav";
        // The category keeps its name; its clips get a name a file can have, in the working folder.
        QTest::newRow("geneste les") << "" << "Thuis / Keuken" << 0 << "%1/Thuis _ KeukenN1.wav";
        // A lone "." becomes "_", and with one question made the number is 2.
        QTest::newRow("punt") << "" << "." << 1 << "%1/_N2.wav";
        // Only the leading dot of ".." is replaced, giving "_.".
        QTest::newRow("twee punten") << "" << ".." << 0 << "%1/_.N1.wav";
    }
    void opnemenMetSpeler()
    {
        QFETCH(QString, folder);
        QFETCH(QString, categorie);
        QFETCH(int, alGemaakt);
        QFETCH(QString, clip);
        if (clip.contains(QLatin1String("%1")))
            clip = clip.arg(map->path());
        nieuweCategorie(categorie);
        for (int i = 0; i < alGemaakt; ++i)
            opnemen(QStringLiteral("v"), QStringLiteral("a"));
        // An empty folder column answers the dialog with a file in the test's folder; any other
        // value would give "/Kwistelenfile", the root.
        kwtest::Wachtrij::bestand((folder.isEmpty() ? map->path() : QString()) + QStringLiteral("/Kwistelenfile"));
        f->MapBtn->click();
        kiesSoort(1);

        f->RecSpd->click();
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        // Recording opens the device on the clip path and starts; the clip is current at once,
        // Stop is on and Play off while it runs, and the system starter is not used.
        QCOMPARE(apparaat, (QStringList{"Open " + clip, "StartRecording"}));
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(clip));
        QVERIFY(f->StopSpd->isEnabled());
        QVERIFY(!f->PlaySpd->isEnabled());
        QVERIFY(gestart.isEmpty());
        // 63500 is shown as "1:03", so the value counts milliseconds: 63.5 seconds, one minute and
        // three whole seconds.
        emit f->MPlayer->opnameTijd(63500);
        QVERIFY(f->OpnameTijd->text().contains(QStringLiteral("1:03")));

        apparaat.clear();
        f->StopSpd->click();
        // Stop ends the recording and closes the device; then the time text is cleared and Play
        // enabled.
        QCOMPARE(apparaat, (QStringList{"Stop", "Close"}));
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(f->PlaySpd->isEnabled());
        QVERIFY(f->OpnameTijd->text().isEmpty());

        apparaat.clear();
        f->PlaySpd->click();
        // Play opens the clip, plays it and closes in one click, since the fake device returns at
        // once.
        QCOMPARE(apparaat, (QStringList{"Open " + clip, "Play", "Close"}));

        opnemen(QString(), QStringLiteral("hond"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, alGemaakt + 1).Wave, s(clip));
        QCOMPARE(kwtest::bank().CatNaam(1), s(categorie));
        // This is what the fake device wrote at StartRecording, so the clip file really sits at
        // the stored path.
        QCOMPARE(kwtest::leesBestand(clip), std::string("RIFF opname"));
    }

    // The clip name as the file system takes it: every name gives a file that can be made, in the
    // working folder itself, with the name the category's name suggests.
    void clipPad_data()
    {
        QTest::addColumn<QByteArray>("categorie");  // UTF-8, as the bank holds it
        QTest::addColumn<QByteArray>("naam");       // of the clip file, without the folder
        // The rows trace the rules: "/" and each control character (C0 with NUL, DEL, and U+0080
        // to U+009F) become one "_", a leading "." becomes "_", everything else stays, blanks,
        // backslash, colon, U+00A0, accents and any script, and "N", the number and ".wav" follow.
        QTest::newRow("gewoon") << QByteArray("Frans") << QByteArray("FransN7.wav");
        QTest::newRow("blanco's, backslash en dubbele punt blijven") << QByteArray(" a\\b: c ") << QByteArray(" a\\b: c N7.wav");
        QTest::newRow("punt in het midden blijft") << QByteArray("Frans.1") << QByteArray("Frans.1N7.wav");
        QTest::newRow("schuine strepen") << QByteArray("Thuis / Keuken/") << QByteArray("Thuis _ Keuken_N7.wav");
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a_bN7.wav");
        // The literal is split after \x01 so that "c" is not read as one more hex digit of that
        // escape.
        QTest::newRow("besturingstekens") << QByteArray("a\tb\x01" "c\x1f\x7f") << QByteArray("a_b_c__N7.wav");
        // Each of the four two-byte C1 characters becomes a single "_" byte; U+00A0 is not a
        // control character and stays.
        QTest::newRow("besturingstekens boven 127") << QByteArray("\u0080\u0081\u008d\u009f\u00a0") << QByteArray("____\u00a0N7.wav");
        QTest::newRow("punt") << QByteArray(".") << QByteArray("_N7.wav");
        QTest::newRow("twee punten") << QByteArray("..") << QByteArray("_.N7.wav");
        QTest::newRow("punt vooraan") << QByteArray(".Frans") << QByteArray("_FransN7.wav");
        QTest::newRow("accenten blijven") << QByteArray("caf\u00e9 \u20ac") << QByteArray("caf\u00e9 \u20acN7.wav");
        QTest::newRow("elk schrift") << QByteArray("Животные 动物 حيوانات \U0001F415") << QByteArray("Животные 动物 حيوانات \U0001F415N7.wav");
        // A file name holds at most 255 bytes (in UTF-8); "N7.wav" takes 6 of them.
        QTest::newRow("lang") << QByteArray(300, 'a') << QByteArray(249, 'a') + "N7.wav";
        // Cut between characters: 124 of two bytes (248), 83 of three (249), 62 of four (248).
        QTest::newRow("lang, twee bytes per teken") << QByteArray("\u00e9").repeated(200)
                                                    << QByteArray("\u00e9").repeated(124) + "N7.wav";
        QTest::newRow("lang, drie bytes per teken") << QByteArray("\u20ac").repeated(100)
                                                    << QByteArray("\u20ac").repeated(83) + "N7.wav";
        QTest::newRow("lang, vier bytes per teken") << QByteArray("\U00020000").repeated(80)
                                                    << QByteArray("\U00020000").repeated(62) + "N7.wav";
    }
    void clipPad()
    {
        QFETCH(QByteArray, categorie);
        QFETCH(QByteArray, naam);
        // The arguments are the folder, the category name in UTF-8 and the question number as
        // text; the result is compared byte for byte.
        const std::string pad = kw::clipPad(s(map->path()), categorie.toStdString(), "7");
        QCOMPARE(QByteArray::fromStdString(pad), QByteArray::fromStdString(s(map->path()) + "/") + naam);
        const QString bestand = kw::naarQt(pad);
        QFile maak(bestand);
        // Creating the file shows the file system accepts the name.
        QVERIFY2(maak.open(QIODevice::WriteOnly), qPrintable(maak.errorString()));
        maak.close();
        // The file sits in the working folder itself, so no "/" in the name made a subfolder, and
        // it is the only file there; hidden files are listed too, so a name starting with "."
        // would still be seen.
        QCOMPARE(QFileInfo(bestand).absolutePath(), map->path());
        QCOMPARE(QDir(map->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(bestand).fileName()});
        // The root folder of the file system: two "/" in a row.
        QCOMPARE(kw::clipPad("/", "Frans", "1"), std::string("//FransN1.wav"));
    }

    void opnemenVraagtCategorieDanMap()
    {
        // A folder known from a loaded lesson does not count: only "Map instellen" fills the field.
        kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(*map, "les.les", kwtest::les({"jan", "geheim", "1", "Frans", "0"})));
        // Loading the lesson sets the bank's working folder to the lesson's folder.
        QCOMPARE(kwtest::bank().WerkMap, s(map->path()));
        // Shown again so the drop-down holds the loaded category, with none chosen.
        toonOpnieuw();
        kiesSoort(1);
        f->RecSpd->click();
        kies(0);
        f->RecSpd->click();
        // Recording checks the category first; with one chosen it still wants the folder field set
        // through "Map instellen", and the device is never touched.
        QCOMPARE(kwtest::Wachtrij::teksten(), (QStringList{" Eerst categorie instellen", " Eerst map instellen"}));
        QVERIFY(apparaat.isEmpty());
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());

        // "Opname laden" needs the category only.
        kwtest::Wachtrij::wisBerichten();
        toonOpnieuw();
        f->OpnLadenBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{" Eerst categorie instellen"});
        // Without a category no clip dialog is shown.
        QVERIFY(kwtest::Wachtrij::bestandsdialogen().isEmpty());
        kies(0);
        kwtest::Wachtrij::bestand(map->filePath("x.wav"));
        f->OpnLadenBtn->click();
        // The clip loads without a folder set, and no message is added to the one left from
        // before.
        QCOMPARE(kwtest::Wachtrij::teksten().size(), 1);
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(map->filePath("x.wav")));
    }

    // A folder set by hand stays in MapEdit, but after a lesson is loaded the recording goes to
    // the bank's working folder, the loaded lesson's; "N3" follows from the two questions of the
    // loaded Frans.
    void opnameGaatNaarWerkMapVanGeladenLes()
    {
        QTemporaryDir andere;
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kw::laadLes(kwtest::bank(), kwtest::schrijfBestand(
            andere, "les.les",
            kwtest::les({"jan", "geheim", "1", "Frans", "2", "a", "b", "Frans", "0", "0", "", "", "c", "d", "Frans",
                         "0", "0", "", ""})));
        toonOpnieuw();
        kiesSoort(1);
        kies(0);
        f->RecSpd->click();
        QCOMPARE(f->MapEdit->text(), map->path());
        // value(0) gives an empty string rather than failing when nothing was asked of the device.
        QCOMPARE(apparaat.value(0), "Open " + andere.path() + "/FransN3.wav");
    }

    // A device error on Open makes the editor create the clip file empty and hand it to the system
    // starter; no message is shown, Stop and Play stay off, and the empty file becomes the current
    // clip.
    void apparaatFoutValtTerugOpSysteem()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);
        faalBij = QStringLiteral("Open");
        f->RecSpd->click();
        const QString clip = map->filePath("FransN1.wav");
        QCOMPARE(gestart, QStringList{clip});
        QVERIFY(QFileInfo::exists(clip));
        QCOMPARE(QFileInfo(clip).size(), 0);
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        QVERIFY(!f->StopSpd->isEnabled() && !f->PlaySpd->isEnabled());
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(clip));

        // A second attempt for the same number finds the empty file of the first.
        gestart.clear();
        // Cancel is queued for the overwrite question, so the existing file is kept and the system
        // is not started again.
        kwtest::Wachtrij::antwoord(MessageBox::Cancel);
        f->RecSpd->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"File bestaat al, overschrijven?"});
        QVERIFY(gestart.isEmpty());
    }

    // A question refers only to a clip that is there: after a recording that failed (its file was
    // never made), or when the clip loaded before is gone, "Opnemen" stores no clip path, neither the
    // failed one nor the clip of the question before.
    void geenClipPadZonderClip_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::addColumn<QStringList>("meldingen");
        QTest::newRow("map weg, systeem kan file niet openen") << "map weg" << QStringList{"Kan file niet openen"};
        QTest::newRow("andere fout van de speler") << "andere fout" << QStringList{" Kan geluidsbestand niet opnemen "};
        QTest::newRow("geladen clip verwijderd") << "clip weg" << QStringList{};
    }
    void geenClipPadZonderClip()
    {
        QFETCH(QString, hoe);
        QFETCH(QStringList, meldingen);
        // Recordings go to a subfolder, so removing it makes creating the clip file fail.
        QVERIFY(QDir(map->path()).mkdir(QStringLiteral("opnames")));
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->filePath(QStringLiteral("opnames")));
        kiesSoort(1);
        const QString eerder = kwtest::schrijfBestand(*map, QStringLiteral("eerder.wav"), "RIFF eerder");
        kwtest::Wachtrij::bestand(eerder);
        f->OpnLadenBtn->click();
        // The first sound question stores the loaded clip.
        opnemen(QString(), QStringLiteral("een"));
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 1).Wave, s(eerder));

        if (hoe == QLatin1String("clip weg")) {
            // The same clip is loaded again, so it is current, and then its file is deleted.
            kwtest::Wachtrij::bestand(eerder);
            f->OpnLadenBtn->click();
            QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(eerder));
            QVERIFY(QFile::remove(eerder));
        } else {
            // With the folder gone and Open failing, a device error gives "Kan file niet openen"
            // and another error the recording message; in both the current clip is cleared and
            // Play is off.
            QVERIFY(QDir(map->filePath(QStringLiteral("opnames"))).removeRecursively());
            faalBij = QStringLiteral("Open");
            faalAlsApparaatFout = hoe == QLatin1String("map weg");
            f->RecSpd->click();
            QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
            QVERIFY(!f->PlaySpd->isEnabled());
        }
        QCOMPARE(kwtest::Wachtrij::teksten(), meldingen);
        // In no row does the system starter run, not even after the device error.
        QVERIFY(gestart.isEmpty());

        kwtest::Wachtrij::wisBerichten();
        opnemen(QString(), QStringLiteral("twee"));
        // The sound question is refused, even in the row where a path was still current but its
        // file was deleted.
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{" Geen geluid opgenomen "});
        QCOMPARE(aantal(1), 1);
        kiesSoort(0);
        opnemen(QStringLiteral("deux"), QStringLiteral("twee"));
        QCOMPARE(aantal(1), 2);
        // The written question stores no clip, neither the failed one nor "eerder".
        QCOMPARE(kwtest::vraag(kwtest::bank(), 1, 2).Wave, std::string());
    }

    // Which operation fails and how, with the operations logged by first word, the messages and
    // how often the system starter runs: another error at Open stops there; at StartRecording the
    // device is closed again; a device error there also closes it and falls back on the system
    // once, without a message.
    void andereFoutBijOpnemen_data()
    {
        QTest::addColumn<QString>("faalt");
        QTest::addColumn<bool>("apparaatFout");
        QTest::addColumn<QStringList>("operaties");
        QTest::addColumn<QStringList>("meldingen");
        QTest::addColumn<int>("gestartAantal");
        QTest::newRow("openen, andere fout") << "Open" << false << QStringList{"Open"}
                                             << QStringList{" Kan geluidsbestand niet opnemen "} << 0;
        QTest::newRow("opnemen, andere fout") << "StartRecording" << false
                                              << QStringList{"Open", "StartRecording", "Close"}
                                              << QStringList{" Kan geluidsbestand niet opnemen "} << 0;
        QTest::newRow("opnemen, apparaatfout") << "StartRecording" << true
                                               << QStringList{"Open", "StartRecording", "Close"} << QStringList{} << 1;
    }
    void andereFoutBijOpnemen()
    {
        QFETCH(QString, faalt);
        QFETCH(bool, apparaatFout);
        QFETCH(QStringList, operaties);
        QFETCH(QStringList, meldingen);
        QFETCH(int, gestartAantal);
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);
        kwtest::Wachtrij::bestand(map->filePath("oud.wav"));
        f->OpnLadenBtn->click();
        // A clip is current before the attempt; each row checks that Play is off afterwards
        // anyway.
        QVERIFY(f->PlaySpd->isEnabled());
        faalBij = faalt;
        faalAlsApparaatFout = apparaatFout;
        f->RecSpd->click();
        QStringList woorden;
        // Only the first word of each logged operation is compared, so the clip path need not be
        // spelled out.
        for (const QString &o : std::as_const(apparaat))
            woorden << o.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(woorden, operaties);
        QCOMPARE(kwtest::Wachtrij::teksten(), meldingen);
        QCOMPARE(gestart.size(), gestartAantal);
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(!f->PlaySpd->isEnabled());
    }

    // A device error on Stop is not handled by the editor but by the general error handling: one
    // error message with the exception's text and a full stop. Stop stays enabled and Play off,
    // since the recording was not ended.
    void stopFoutGaatNaarFoutafhandeling()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);
        f->RecSpd->click();
        faalBij = QStringLiteral("Stop");
        f->StopSpd->click();
        QCOMPARE(kwtest::Wachtrij::berichten().size(), 1);
        QCOMPARE(kwtest::Wachtrij::berichten()[0].soort, MessageBox::Foutmelding);
        QCOMPARE(kwtest::Wachtrij::berichten()[0].tekst, QStringLiteral("Geen geluidsapparaat."));
        QVERIFY(f->StopSpd->isEnabled());
        QVERIFY(!f->PlaySpd->isEnabled());
    }

    void opnameEindigtAlsStopknopVerdwijnt_data()
    {
        QTest::addColumn<int>("hoe");
        QTest::newRow("geschreven woord gekozen") << 0;
        QTest::newRow("venster gesloten") << 1;
        QTest::newRow("nieuwe opname") << 2;
    }
    // Choosing written words, closing the window and starting a new recording each end the running
    // one first with Stop and Close; only a new recording leaves Stop enabled, and no row shows a
    // message.
    void opnameEindigtAlsStopknopVerdwijnt()
    {
        QFETCH(int, hoe);
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);
        f->RecSpd->click();
        apparaat.clear();
        if (hoe == 0)
            kiesSoort(0);
        else if (hoe == 1)
            f->close();
        else
            f->RecSpd->click();
        // Only the first two operations are compared, since a new recording goes on to open the
        // device again.
        QCOMPARE(apparaat.mid(0, 2), (QStringList{"Stop", "Close"}));
        QVERIFY(f->StopSpd->isEnabled() == (hoe == 2));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    void verouderdeSelectie_data()
    {
        QTest::addColumn<QStringList>("nieuweNamen");
        QTest::newRow("lege les") << QStringList{};
        QTest::newRow("andere naam") << QStringList{"Duits"};
        QTest::newRow("categorie erbij") << QStringList{"Frans", "Duits"};
    }
    void verouderdeSelectie()
    {
        QFETCH(QStringList, nieuweNamen);
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        // A lesson is loaded from the main window while the editor stays open.
        kw::TVragenbank nieuw;
        nieuw.Gebruiker = kwtest::bank().Gebruiker;
        nieuw.WerkMap = kwtest::bank().WerkMap;
        for (const QString &n : nieuweNamen)
            nieuw.nieuweCategorie(s(n));
        // The editor is not told; its drop-down still shows the old Frans until it checks the
        // bank.
        kwtest::bank() = nieuw;

        opnemen(QStringLiteral("chien"), QStringLiteral("hond"));
        // Storing finds the choice out of date, refuses with the category message and reloads the
        // drop-down from the new bank with nothing chosen, even when it holds a category of the
        // same name.
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Geen categorie opgegeven"});
        QStringList items;
        for (int i = 0; i < f->CatCBox->count(); ++i)
            items << f->CatCBox->itemText(i);
        QCOMPARE(items, nieuweNamen);
        QVERIFY(f->CatCBox->currentText().isEmpty());
        // No category got the question.
        for (int32_t c = 1; c <= kwtest::bank().AantCat(); ++c)
            QCOMPARE(aantal(c), 0);

        // Recording on a stale choice asks for a category too, and records nothing.
        if (!nieuweNamen.isEmpty()) {
            kwtest::Wachtrij::wisBerichten();
            kiesSoort(1);
            kies(0);
            // The bank is emptied after a category is chosen, so the choice is out of date again
            // by the time RecSpd is clicked.
            kwtest::bank() = kw::TVragenbank{};
            f->RecSpd->click();
            QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{" Eerst categorie instellen"});
            // The drop-down is reloaded from the now empty bank and the device is never touched.
            QCOMPARE(f->CatCBox->count(), 0);
            QVERIFY(apparaat.isEmpty());
        }
    }

    // A clip or a folder may have a name in any script; only a control character, which would end the
    // line of the path in the lesson file, is refused.
    void namenInElkSchrift()
    {
        nieuweCategorie(QStringLiteral("Grieks"));
        zetMap(map->path());
        kiesSoort(1);
        // The clip's name holds a line end and the folder's a tab: each is refused with a message,
        // leaving no clip, Play off and the working folder as set before.
        kwtest::Wachtrij::bestand(map->filePath(QStringLiteral("λέξη\n.wav")));
        f->OpnLadenBtn->click();
        kwtest::Wachtrij::bestand(map->filePath(QStringLiteral("Ελλη\tνικά/Kwistelenfile")));
        f->MapBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten().size(), 2);
        QVERIFY(kw::FMaken.bouw()->HuidigeOpname().empty());
        QVERIFY(!f->PlaySpd->isEnabled());
        QCOMPARE(kwtest::bank().WerkMap, s(map->path()));

        kwtest::Wachtrij::wisBerichten();
        // The same names without control characters are taken.
        kwtest::Wachtrij::bestand(map->filePath(QStringLiteral("λέξη.wav")));
        f->OpnLadenBtn->click();
        kwtest::Wachtrij::bestand(map->filePath(QStringLiteral("Ελληνικά/Kwistelenfile")));
        f->MapBtn->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(map->filePath(QStringLiteral("λέξη.wav"))));
        QVERIFY(f->PlaySpd->isEnabled());
        QCOMPARE(kwtest::bank().WerkMap, s(map->filePath(QStringLiteral("Ελληνικά"))));
        QCOMPARE(f->MapEdit->text(), map->filePath(QStringLiteral("Ελληνικά")));
    }

    // With an empty bank Stoppen asks first; with no answer queued the editor stays, and with OK
    // queued it closes.
    void stoppenBijLegeBank()
    {
        f->StpBtn->click();
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{"Er zijn nog geen vragen geladen of gemaakt. Toch stoppen?"});
        QVERIFY(f->isVisible());
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        f->StpBtn->click();
        QVERIFY(!f->isVisible());
    }

    void menuNaTerugkeer()
    {
        // QWidget::isActiveWindow() counts the editor (a window of FMain's) as FMain being active, so
        // the test waits for the focus window itself.
        f->hide();
        kw::FMain->show();
        kw::FMain->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), kw::FMain->windowHandle());
        // MMaken brings the editor back and gives it the focus.
        kw::FMain->findChild<QAction *>(QStringLiteral("MMaken"))->trigger();
        QVERIFY(f->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), f->windowHandle());
        nieuweCategorie(QStringLiteral("Frans"));
        opnemen(QStringLiteral("chien"), QStringLiteral("hond"));
        f->StpBtn->click();
        // Right after Stoppen the save menu is still off; once the main window is active again its
        // menu items follow the bank.
        QVERIFY(!kw::FMain->findChild<QAction *>(QStringLiteral("MBewaren"))->isEnabled());
        kw::FMain->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), kw::FMain->windowHandle());
        for (const char *naam : {"MBewaren", "MKwistelen", "MResultaten", "Kwistelinginstellen1"})
            QVERIFY2(kw::FMain->findChild<QAction *>(QLatin1String(naam))->isEnabled(), naam);
        // Bijladen1 stays off.
        QVERIFY(!kw::FMain->findChild<QAction *>(QStringLiteral("Bijladen1"))->isEnabled());
    }

    // A lesson made in the editor with one written and one recorded question, saved, then loaded
    // by new windows on a reset program state, must come back field for field.
    void lesMakenBewarenEnLaden()
    {
        nieuweCategorie(QStringLiteral("Dieren"));
        zetMap(map->path());
        opnemen(QStringLiteral("chien"), QStringLiteral("hond"));
        kiesSoort(1);
        f->RecSpd->click();
        f->StopSpd->click();
        opnemen(QString(), QStringLiteral("kat"));
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
        const QString les = map->filePath("dieren.les");
        kw::Bewaren(kwtest::bank(), les);

        // A fresh program loads it.
        kw::ruimVenstersOp();
        kwtest::begin();
        kwtest::bank().Gebruiker = {"jan", "geheim"};
        kw::maakVensters(kwtest::staat());
        QVERIFY(kw::laadLes(kwtest::bank(), les));
        const kw::TVragenbank &b = kwtest::bank();
        QCOMPARE(b.AantCat(), 1);
        QCOMPARE(b.CatNaam(1), std::string("Dieren"));
        QCOMPARE(b.AantVragen(1), 2);
        QCOMPARE(kwtest::vraag(b, 1, 1).Vraag, std::string("chien"));
        QCOMPARE(kwtest::vraag(b, 1, 2).Vraag, std::string("-geluid-"));
        QCOMPARE(kwtest::vraag(b, 1, 2).Antwoord, std::string("kat"));
        // The recorded clip got number 2, the number that was next when it was made.
        QCOMPARE(kwtest::vraag(b, 1, 2).Wave, s(map->filePath("DierenN2.wav")));
        QCOMPARE(kwtest::vraag(b, 1, 1).Wave, std::string());
        QCOMPARE(kwtest::vraag(b, 1, 2).Laatst, s(vandaag()));
        QCOMPARE(kwtest::vraag(b, 1, 1).HerkomstCat, std::string("Dieren"));
    }

    // A word copied from a list often carries its line end: whatever is pasted, no control character
    // reaches the bank, and the lesson saves.
    void geplakteBesturingstekensVallenWeg_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("geplakt");
        QTest::newRow("antwoord met regeleinde") << "AntwEdit" << "woord\n";
        QTest::newRow("antwoord met CR LF") << "AntwEdit" << "woord\r\n";
        QTest::newRow("vraag met regeleinde") << "VraagEdit" << "woord\n";
        QTest::newRow("vraag met tab en regeleinde ervoor") << "VraagEdit" << "\t\nwoord";
        // Control characters inside the word, DEL and a C1 character among them, are dropped as
        // well.
        QTest::newRow("vraag met besturingstekens erin") << "VraagEdit" << QStringLiteral("wo\u0001o\u007fr\u0081d");
        QTest::newRow("naam van een nieuwe categorie") << "categorie" << "woord\r\n";
    }
    void geplakteBesturingstekensVallenWeg()
    {
        QFETCH(QString, veld);
        QFETCH(QString, geplakt);
        // For the category row the name box gets the pasted text; otherwise the text is pasted
        // into the field over a selected "x".
        if (veld == QLatin1String("categorie")) {
            nieuweCategorie(geplakt);
            QCOMPARE(f->CatCBox->currentText(), QStringLiteral("woord"));
            opnemen(QStringLiteral("chien"), QStringLiteral("hond"));
        } else {
            nieuweCategorie(QStringLiteral("Dieren"));
            auto *edit = f->findChild<QLineEdit *>(veld);
            QLineEdit *ander = edit == f->VraagEdit ? f->AntwEdit : f->VraagEdit;
            // The other field is filled so storing can only fail on the pasted one.
            typ(ander, QStringLiteral("ander"));
            typ(edit, QStringLiteral("x"));
            edit->selectAll();
            QGuiApplication::clipboard()->setText(geplakt);
            edit->paste();
            // Only "woord" is left, and the cursor stands after its 5 characters.
            QCOMPARE(edit->text(), QStringLiteral("woord"));
            QCOMPARE(edit->cursorPosition(), 5);
            f->VlgBtn->click();
        }
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(kwtest::bank().AantVragen(1), 1);
        const std::string tekst = kwtest::bank().CatNaam(1) + kwtest::vraag(kwtest::bank(), 1, 1).Vraag + kwtest::vraag(kwtest::bank(), 1, 1).Antwoord;
        // No byte of the dropped characters is left in the category name, question or answer.
        QVERIFY(tekst.find_first_of("\r\n\t\x01\x7f\x81") == std::string::npos);
        QVERIFY(tekst.find("woord") != std::string::npos);

        // "Bewaren" of the main window writes the lesson, every text on its own line.
        const QString les = map->filePath(QStringLiteral("les.les"));
        kwtest::Wachtrij::bestand(les);
        // The save action of the main window runs through kw::bewaakt, its file dialog answered by
        // the queued path.
        kw::bewaakt([] { kw::FMain->MBewarenClick(); });
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        // Both sides are read as Latin-1, one character per byte, so any difference shows byte for
        // byte.
        QCOMPARE(QString::fromLatin1(kwtest::metWachtwoord(kwtest::leesBestand(les), "geheim")),
                 QString::fromLatin1(kwtest::les({"jan", "geheim", "1", kwtest::bank().CatNaam(1), "1",
                                                  kwtest::vraag(kwtest::bank(), 1, 1).Vraag, kwtest::vraag(kwtest::bank(), 1, 1).Antwoord,
                                                  kwtest::bank().CatNaam(1), "0", "0", s(vandaag()), ""})));
    }

    // Two lessons in one folder with a category of the same name share clip names: recording over a
    // clip that this run did not make asks first, and Cancel leaves it alone.
    void opnemenOverBestaandeClip_data()
    {
        QTest::addColumn<bool>("overschrijven");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }
    void opnemenOverBestaandeClip()
    {
        QFETCH(bool, overschrijven);
        const QString clip = map->filePath(QStringLiteral("FransN1.wav"));
        const std::string andereLes = "RIFF van de andere les";
        // A clip of the same name from the other lesson is in the folder before the editor starts.
        kwtest::schrijfBestand(*map, QStringLiteral("FransN1.wav"), andereLes);
        const QString eerder = map->filePath(QStringLiteral("eerder.wav"));
        // A current clip is set beforehand to show that Cancel keeps it.
        kw::FMaken.bouw()->HuidigeOpname() = s(eerder);
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);

        if (overschrijven)
            kwtest::Wachtrij::antwoord(MessageBox::OK);
        f->RecSpd->click();
        // The overwrite question comes as a question box, and the system starter is not used.
        QCOMPARE(kwtest::Wachtrij::teksten(), QStringList{QStringLiteral("File bestaat al, overschrijven?")});
        QCOMPARE(kwtest::Wachtrij::berichten().constFirst().soort, MessageBox::Vraag);
        QVERIFY(gestart.isEmpty());
        if (!overschrijven) {
            // Cancel: the device was opened and closed without recording, the file still holds the
            // other lesson's content, the earlier clip stays current, Stop is off and the player
            // closed.
            QCOMPARE(apparaat, (QStringList{"Open " + clip, "Close"}));
            QCOMPARE(kwtest::leesBestand(clip), andereLes);
            QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(eerder));
            QVERIFY(!f->StopSpd->isEnabled());
            QVERIFY(!f->MPlayer->isOpen());
            return;
        }
        // OK: recording starts on the existing name, which becomes the current clip.
        QCOMPARE(apparaat, (QStringList{"Open " + clip, "StartRecording"}));
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(clip));
        QVERIFY(f->StopSpd->isEnabled());
        f->StopSpd->click();

        // The clip just made in this run is recorded again without a question.
        kwtest::Wachtrij::wisBerichten();
        apparaat.clear();
        // Same number and name, but made in this run, so no question is asked.
        f->RecSpd->click();
        QVERIFY2(kwtest::Wachtrij::teksten().isEmpty(), qPrintable(kwtest::Wachtrij::teksten().join('|')));
        QCOMPARE(apparaat, (QStringList{"Open " + clip, "StartRecording"}));
        f->StopSpd->click();
    }

    // "Opname laden" while recording ends the recording first: Stop, Play and the running time stay true.
    void opnameLadenTijdensOpname()
    {
        nieuweCategorie(QStringLiteral("Frans"));
        zetMap(map->path());
        kiesSoort(1);
        f->RecSpd->click();
        QVERIFY(f->StopSpd->isEnabled());
        // The time text is filled from the start of a recording, before any time signal.
        QVERIFY(!f->OpnameTijd->text().isEmpty());

        const QString geladen = kwtest::schrijfBestand(*map, QStringLiteral("geladen.wav"), "RIFF");
        apparaat.clear();
        kwtest::Wachtrij::bestand(geladen);
        f->OpnLadenBtn->click();
        // Loading first stops and closes the running recording.
        QCOMPARE(apparaat, (QStringList{"Stop", "Close"}));
        QVERIFY(!f->MPlayer->isOpen());
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(f->OpnameTijd->text().isEmpty());
        QVERIFY(f->PlaySpd->isEnabled());
        QCOMPARE(kw::FMaken.bouw()->HuidigeOpname(), s(geladen));

        apparaat.clear();
        f->PlaySpd->click();
        // Play now opens the loaded file, not the recording.
        QCOMPARE(apparaat, (QStringList{"Open " + geladen, "Play", "Close"}));
        QVERIFY(!f->StopSpd->isEnabled());
        QVERIFY(kwtest::Wachtrij::teksten().isEmpty());
    }

    // "Map instellen" shows Qt's own file dialog, which takes a name that does not exist: so an empty
    // folder can be chosen (the desktop's own dialog may refuse it).
    void mapDialoogNeemtLegeMap()
    {
        QTemporaryDir leeg;
        const QString getypt = leeg.filePath(QStringLiteral("Kwistelenfile"));
        // Real dialogs appear from here; installeer puts the queue back once the click returns.
        kwtest::Wachtrij::echt();
        bool eigenDialoog = false;
        QString titel;
        // The click blocks in the modal dialog, so a zero-time timer handles it from inside the
        // dialog's event loop: it waits for the dialog, types a full path to a file that does not
        // exist and presses Return; reject runs only if Return left it open, so the test cannot
        // hang.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
            auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            eigenDialoog = dlg->testOption(QFileDialog::DontUseNativeDialog);
            titel = dlg->windowTitle();
            // "fileNameEdit" is the name field of Qt's own file dialog; a native dialog would have
            // none.
            auto *naam = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(naam);
            naam->setText(getypt);
            QTest::keyClick(naam, Qt::Key_Return);
            if (dlg->isVisible())
                dlg->reject();
        });
        f->MapBtn->click();
        kwtest::Wachtrij::installeer();
        // The checks run after the click returns, on what the timer saved.
        QVERIFY(eigenDialoog);
        QCOMPARE(titel, QStringLiteral("Kies een werkmap"));
        QCOMPARE(kwtest::bank().WerkMap, s(leeg.path()));
        QCOMPARE(f->MapEdit->text(), leeg.path());
        // Choosing the folder creates nothing in it.
        QVERIFY(QDir(leeg.path()).isEmpty());
        // Outside the tests nothing of what was shown is kept.
        QVERIFY(kwtest::Wachtrij::bestandsdialogen().isEmpty());
    }

    // A lesson in a folder with a name in any script becomes the working folder, and a clip is recorded
    // there under a name made from a category's name in any script. A folder whose name holds a control
    // character is not taken: the load says so, and the working folder is not set to a wrong path.
    void lesInMapMetNaamInElkSchrift_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("mapnaam");
        QTest::addColumn<bool>("genomen");
        QTest::newRow("laden, Grieks") << "MLaden" << QStringLiteral("Ελληνικά") << true;
        QTest::newRow("bijladen, Chinees") << "Bijladen1" << QStringLiteral("中文 课") << true;
        QTest::newRow("laden, tab in de naam") << "MLaden" << QStringLiteral("Grieks\tles") << false;
        QTest::newRow("bijladen, regeleinde in de naam") << "Bijladen1" << QStringLiteral("Grieks\nles") << false;
    }
    void lesInMapMetNaamInElkSchrift()
    {
        QFETCH(QString, menu);
        QFETCH(QString, mapnaam);
        QFETCH(bool, genomen);
        // A working folder is set first, so a refused folder name can be seen to leave it as it
        // was.
        zetMap(map->path());
        kwtest::Wachtrij::bestand(kwtest::schrijfBestand(
            *map, QStringLiteral("frans.les"),
            kwtest::les({"jan", "geheim", "1", "Frans", "1", "chien", "hond", "Frans", "0", "0", "", ""})));
        // Loading frans.les through the menu sets the working folder to the test's folder.
        kw::FMain->findChild<QAction *>(QStringLiteral("MLaden"))->trigger();
        QCOMPARE(kwtest::bank().WerkMap, s(map->path()));
        QVERIFY(QDir(map->path()).mkdir(mapnaam));
        // The lesson file starts with the UTF-8 byte order mark and holds one Greek category with
        // one question.
        const QString les = kwtest::schrijfBestand(
            *map, mapnaam + QStringLiteral("/grieks.les"),
            "\xEF\xBB\xBF" + kwtest::les({"jan", "geheim", "1", "Ελληνικά", "1", "λόγος", "woord", "Ελληνικά", "0",
                                            "0", "", ""}));
        kwtest::Wachtrij::bestand(les);
        // OK is queued before the action, and messages left from the first load are cleared so
        // only this load's remain.
        kwtest::Wachtrij::antwoord(MessageBox::OK);
        kwtest::Wachtrij::wisBerichten();
        kw::FMain->findChild<QAction *>(menu)->trigger();
        // Either action leaves the Greek category last in the bank.
        QCOMPARE(kwtest::bank().CatNaam(kwtest::bank().AantCat()), std::string("Ελληνικά"));
        QVERIFY(kw::FMain->findChild<QAction *>(QStringLiteral("MBewaren"))->isEnabled());
        // A folder name with a control character is not taken: the working folder stays the test's
        // folder and the last message says so; otherwise the lesson's folder is taken without that
        // message.
        const QString werkMap = genomen ? map->filePath(mapnaam) : map->path();
        QCOMPARE(kwtest::bank().WerkMap, s(werkMap));
        if (genomen) {
            QVERIFY2(!kwtest::Wachtrij::teksten().contains(QStringLiteral("De map van deze les heeft een naam met tekens die "
                                                                    "Kwistelen niet kan bewaren, zodat er geen opnames "
                                                                    "in kunnen. Kies in \"Kwisteling maken\" met \"Map "
                                                                    "instellen\" een andere map voor de opnames.")),
                     qPrintable(kwtest::Wachtrij::teksten().join('|')));
        } else {
            QCOMPARE(kwtest::Wachtrij::teksten().constLast(),
                     QStringLiteral("De map van deze les heeft een naam met tekens die Kwistelen niet kan bewaren, "
                                    "zodat er geen opnames in kunnen. Kies in \"Kwisteling maken\" met \"Map instellen\" "
                                    "een andere map voor de opnames."));
        }

        // A recording goes to that folder, named after the Greek category.
        f->hide();
        f->show();
        // The Greek category is the last item, position AantCat - 1 in the zero-based drop-down.
        kies(kwtest::bank().AantCat() - 1);
        kiesSoort(1);
        apparaat.clear();
        f->RecSpd->click();
        // The clip keeps the Greek name unchanged; N2 follows its one question.
        QCOMPARE(apparaat.value(0), QStringLiteral("Open ") + werkMap + QStringLiteral("/ΕλληνικάN2.wav"));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every test slot; the moc
// file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstTFMaken)
#include "tst_tfmaken.moc"
