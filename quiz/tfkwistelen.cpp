/*
 * The quiz window: the constructor lays out the boxes and buttons. A show by the program runs
 * FormShow, which resets the quiz and builds the selection, then asks through herteken for
 * FormPaint, which puts the next question on screen in order or at random. OKBtnClick judges the
 * answer with beoordeel, moves Volgnummer on, and either asks the next question or ends with
 * beurtGewijzigd, beeindigd and close. m_getoond, m_opent and m_hertekenGepland are shared among
 * these steps: FormPaint does nothing while FormShow runs, and redraws nothing while the question
 * on screen is unchanged.
 */
#include "besturing.h"
#include "tfkwistelen.h"

#include "clipbestand.h"
#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "klok.h"
#include "messagebox.h"
#include "quizstaat.h"
#include "selectie.h"
#include "speelgeluid.h"
#include "standaardknop.h"
#include "tfkwistinstel.h"
#include "tfresult.h"
#include "vandaag.h"
#include "vragenbank.h"

#include <QFocusEvent>
#include <QHideEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace kw {

VensterPlek<TFKwistelen> FKwistelen;

namespace {

// The answer box keeps its text unselected when it gets the focus, also by the Tab key.
class AntwoordEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base handler selects all the text when the focus comes by the Tab key; deselecting after
    // it leaves the typed answer as it was.
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        deselect();
    }
};

QLineEdit *alleenLezen(const char *naam, QWidget *ouder)
{
    QLineEdit *e = maakAlleenLezen(naam, ouder);
    e->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    return e;
}

QPushButton *knop(const char *naam, const QString &tekst, QWidget *ouder)
{
    auto *b = new QPushButton(tekst, ouder);
    b->setObjectName(QLatin1String(naam));
    return b;
}

} // namespace

// The seed mixes random_device with the steady clock, so it also changes with the time.
TFKwistelen::TFKwistelen(TVragenbank &bank, const TAfvraagInstellingen &instellingen, TBeurt &beurt,
                         QWidget *parent)
    : QWidget(parent),
      m_toeval(std::random_device{}() ^
               static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())),
      m_bank(bank),
      m_instellingen(instellingen),
      m_beurt(beurt)
{
    setObjectName(QStringLiteral("FKwistelen"));
    setWindowTitle(QStringLiteral("Kwistelen"));
    setWindowFlag(Qt::Window);
    MPlayer.setObjectName(QStringLiteral("MPlayer"));

    Label1 = maakLabel("Label1", QStringLiteral("Vraag"), this);
    VraagEdit = alleenLezen("VraagEdit", this);
    VraagEdit->setMinimumWidth(320);
    StrtWvBtn = knop("StrtWvBtn", QStringLiteral("Start geluid"), this);
    MPlayer.StopKnop = StrtWvBtn;
    Label2 = maakLabel("Label2", QStringLiteral("Antwoord"), this);
    AntwEdit = new AntwoordEdit(this);
    AntwEdit->setObjectName(QStringLiteral("AntwEdit"));
    tekstInvoer(AntwEdit);
    Label3 = maakLabel("Label3", QStringLiteral("Categorie"), this);
    CatTxtEdit = alleenLezen("CatTxtEdit", this);
    Label4 = maakLabel("Label4", QStringLiteral("Nummer"), this);
    NumEdit = alleenLezen("NumEdit", this);
    NumEdit->setMaximumWidth(80);
    OKBtn = knop("OKBtn", QStringLiteral("Volgende"), this);
    StopBtn = knop("StopBtn", QStringLiteral("Stoppen"), this);
    Label1->setBuddy(VraagEdit);
    Label2->setBuddy(AntwEdit);
    Label3->setBuddy(CatTxtEdit);
    Label4->setBuddy(NumEdit);
    new StandaardKnop(this, OKBtn);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label3, 0, 0);
    raster->addWidget(CatTxtEdit, 0, 1);
    raster->addWidget(Label4, 0, 2);
    raster->addWidget(NumEdit, 0, 3);
    raster->addWidget(Label1, 1, 0);
    raster->addWidget(VraagEdit, 1, 1, 1, 3);
    raster->addWidget(StrtWvBtn, 1, 4);
    raster->addWidget(Label2, 2, 0);
    raster->addWidget(AntwEdit, 2, 1, 1, 3);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(StopBtn);
    knoppen->addWidget(OKBtn);
    raster->addLayout(knoppen, 3, 0, 1, 5);
    raster->setColumnStretch(1, 1);

    // The answer box comes first, so it has the focus when the window opens.
    setTabOrder(AntwEdit, OKBtn);
    setTabOrder(OKBtn, StopBtn);
    setTabOrder(StopBtn, StrtWvBtn);
    AntwEdit->setFocus();

    verbind(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    verbind(StrtWvBtn, &QPushButton::clicked, this, [this] { StrtWvBtnClick(); });
    verbind(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
}

void TFKwistelen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous show, such as the window system restoring the window, keeps the running quiz;
    // only a show by the program starts a new one.
    if (e->spontaneous())
        return;
    bewaakt([this] { FormShow(); });
    AntwEdit->setFocus();
    // Runs after FormShow, so m_opent is already false when FormPaint comes.
    herteken();
}

void TFKwistelen::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Stopped or ended: the results and mistakes left open show this quiz.
    if (!e->spontaneous())
        bewaakt([this] { emit beurtGewijzigd(); });
}

void TFKwistelen::herteken()
{
    // Several requests within one handler give a single FormPaint.
    if (m_hertekenGepland)
        return;
    m_hertekenGepland = true;
    // A zero delay runs the lambda after the current handler returns. The flag is cleared before
    // FormPaint runs, so FormPaint may ask for another repaint.
    QTimer::singleShot(0, this, [this] {
        m_hertekenGepland = false;
        bewaakt([this] { FormPaint(); });
    });
}

void TFKwistelen::bericht(const QString &tekst)
{
    MessageBox::bericht(tekst);
    // Repaints after the box has closed, as FormPaint does for the window's own boxes.
    herteken();
}

void TFKwistelen::FormShow()
{
    // Forgets the question of the previous quiz, so FormPaint does not take it for the one still
    // on screen.
    m_getoond = {};
    // FormPaint returns at once while this flag is set, for instance when a message box shown here
    // delivers the repaint timer. Klaar's destructor clears the flag on every way out, an
    // exception included.
    m_opent = true;
    struct Klaar {
        bool &vlag;
        ~Klaar() { vlag = false; }
    } klaar{m_opent};

    TBeurt &beurt = m_beurt;
    TVragenbank &b = m_bank;
    beginBeurt(beurt, b, m_instellingen.Andersom);
    // Until the selection is built the quiz asks nothing: never one made for other settings.
    beurt.Selectie.assign(1, 0);
    beurt.AantTeVragen = 0;
    emit beurtGewijzigd();

    // Without a category the settings dialog is shown modally; it is closed first if it is already
    // open. HuidigeCat is read again after it.
    if (b.HuidigeCat == 0) {
        MessageBox::bericht(QStringLiteral("Geen categorie om te kwistelen"));
        if (TFKwistInstel *instel = FKwistInstel.bouw()) {
            if (instel->isVisible())
                instel->close();
            instel->toonModaal();
        }
    }

    const int32_t c = b.HuidigeCat;
    const int32_t n = b.aantal(c);
    // With AantTeVragen 0, FormPaint reports that there are no questions and closes the window.
    if (n <= 0) {
        MessageBox::bericht(QStringLiteral(" Er zijn geen vragen in deze categorie "));
        beurt.AantTeVragen = 0;
        return;
    }
    // Clearing every asked flag makes each question open again for volgendeWillekeurig.
    for (int32_t q = 1; q <= n; ++q)
        b.statistiek(c, q)->Gehad = false;
    // An unreadable date is reported, but the quiz goes on with the questions that were taken.
    if (const auto fout = AfvraagWatMaken(b, m_instellingen, beurt, datumPatroon()))
        MessageBox::fout(foutTekst(naarQt(*fout)));
    // What is due is asked from a list that wrong answers lengthen: "Door elkaar" shuffles it once.
    if (m_instellingen.Wat == 4 && !m_instellingen.InVolgorde && beurt.Selectie.size() > 2)
        std::shuffle(beurt.Selectie.begin() + 1, beurt.Selectie.end(), m_toeval);
}

void TFKwistelen::FormPaint()
{
    // Nothing is drawn while hidden or while FormShow is still building the quiz.
    if (!isVisible() || m_opent)
        return;
    const TBeurt &beurt = m_beurt;
    if (beurt.AantTeVragen <= 0) {
        MessageBox::bericht(QStringLiteral("Geen vragen om te stellen"));
        close();
        return;
    }
    // Past the last question nothing is drawn: the quiz is ending.
    if (beurt.Volgnummer <= beurt.AantTeVragen) {
        // The question on screen stays until its answer is judged, in either order: shown again it
        // keeps what the user typed (after Cancel in the think pause the answer can be corrected) and
        // its Laatst. Only its texts are read from the bank again.
        if (m_getoond == Getoond{m_bank.HuidigeCat, beurt.HuidigeVraag, beurt.Volgnummer}) {
            toonTeksten();
            return;
        }
        // What is due is always asked in order, even when "In volgorde" is off.
        if (inVolgorde())
            Kwistelen();
        else
            DoorElkaar();
    }
}

bool TFKwistelen::inVolgorde() const
{
    return m_instellingen.InVolgorde || m_instellingen.Wat == 4;
}

void TFKwistelen::Kwistelen()
{
    if (volgendeInVolgorde(m_beurt))
        toonOpgave();
}

void TFKwistelen::DoorElkaar()
{
    if (volgendeWillekeurig(m_bank, m_beurt, m_toeval))
        toonOpgave();
}

void TFKwistelen::toonOpgave()
{
    TVragenbank &b = m_bank;
    const int32_t c = b.HuidigeCat;
    const int32_t q = m_beurt.HuidigeVraag;
    // Recorded first, so a later repaint of the same question only refreshes its texts.
    m_getoond = {c, q, m_beurt.Volgnummer};
    AntwEdit->clear();
    toonTeksten();
    // Laatst becomes today's date when the question is shown, not when it is answered.
    if (b.isVraag(c, q))
        b.zetLaatst(c, q, vandaagTekst());
}

void TFKwistelen::toonTeksten()
{
    const TVragenbank &b = m_bank;
    const int32_t c = b.HuidigeCat;
    const int32_t q = m_beurt.HuidigeVraag;
    CatTxtEdit->setText(naarQt(b.naam(c)));
    NumEdit->setText(QString::number(m_beurt.Volgnummer));
    if (b.isVraag(c, q))
        VraagEdit->setText(naarQt(gesteldeVraag(*b.opgave(c, q), m_beurt.Andersom)));
    else
        VraagEdit->clear();
}

void TFKwistelen::OKBtnClick()
{
    TBeurt &beurt = m_beurt;
    const TAfvraagInstellingen &inst = m_instellingen;
    // Only an empty box is refused here; a box holding only spaces passes and is trimmed to an
    // empty answer by beoordeel.
    if (AntwEdit->text().isEmpty()) {
        MessageBox::waarschuwing(QStringLiteral("Geen antwoord gegeven"));
        herteken();
        AntwEdit->setFocus();
        return;
    }
    if (inst.Denkpauze) {
        const bool goedgekeurd = MessageBox::vraag(QStringLiteral(" Antwoord goedgekeurd? "));
        herteken();
        // On No the answer stays in the box: m_getoond is unchanged, so the repaint keeps the text
        // for correcting.
        if (!goedgekeurd) {
            AntwEdit->setFocus();
            return;
        }
    }
    const bool vandaag = inst.Wat == 4;
    // Guards against a click after the last question, which would judge nothing.
    if (beurt.Volgnummer <= beurt.AantTeVragen) {
        const bool goed = beoordeel(m_bank, beurt, vanQt(AntwEdit->text()));
        // For what is due, the repetition is recorded, and a wrong answer is passed to
        // laatTerugkomen, which lengthens the due list.
        if (vandaag) {
            noteerHerhaling(m_bank, m_bank.HuidigeCat, beurt.HuidigeVraag, beurt.Andersom, goed, klokNu());
            if (!goed)
                laatTerugkomen(beurt);
        }
        if (TFResult *uitslag = inst.PerOpgave ? FResult.bouw() : nullptr) {
            uitslag->show();
            uitslag->raise();
            uitslag->activateWindow();
        }
    }
    // The bound keeps the increment from overflowing.
    if (beurt.Volgnummer < INT32_MAX)
        ++beurt.Volgnummer;
    // A question that comes back again counts beyond "Hoeveel".
    if (beurt.Volgnummer <= beurt.AantTeVragen && (vandaag || beurt.Volgnummer <= inst.Hoeveel)) {
        AntwEdit->setFocus();
        if (inVolgorde())
            Kwistelen();
        else
            DoorElkaar();
        return;
    }
    // Example: with 10 questions and Hoeveel 10 (not Wat 4), the answer to number 10 makes
    // Volgnummer 11 and the quiz ends here. beeindigd follows beurtGewijzigd, and close then
    // brings another beurtGewijzigd from hideEvent.
    bericht(QStringLiteral("Dat was de laatste vraag"));
    emit beurtGewijzigd();
    emit beeindigd();
    close();
}

void TFKwistelen::StrtWvBtnClick()
{
    const TVragenbank &b = m_bank;
    const int32_t c = b.HuidigeCat;
    const int32_t q = m_beurt.HuidigeVraag;
    // Without a valid question the name is empty, which is not a regular file, so the clip is
    // reported as not found.
    const std::string f =
        b.isVraag(c, q) ? b.opgave(c, q)->Wave : std::string();
    // Only a regular file is played: a FIFO or device in a clip's place would hold the quiz up.
    if (!isGewoonBestand(naarQt(f))) {
        bericht(clipNietGevonden);
    } else {
        // A repaint is needed only when SpeelGeluid itself showed a box.
        const auto boxenVoor = MessageBox::aantalGetoond();
        SpeelGeluid(MPlayer, f);
        if (MessageBox::aantalGetoond() != boxenVoor)
            herteken();
    }
    AntwEdit->setFocus();
}

void TFKwistelen::StopBtnClick()
{
    close();
}

void TFKwistelen::begin()
{
    // show() starts the quiz through showEvent. When the window is open, FormShow runs directly,
    // but not while it is already running, for example from the settings dialog it opened.
    if (!isVisible()) {
        show();
    } else if (!m_opent) {
        bewaakt([this] { FormShow(); });
        herteken();
    }
    raise();
    activateWindow();
}

} // namespace kw
