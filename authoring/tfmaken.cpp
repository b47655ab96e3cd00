#include "tfmaken.h"

#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "makenregels.h"
#include "mediaplayer.h"
#include "messagebox.h"
#include "spraak.h"
#include "tfinspreken.h"
#include "vragenbank.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kw {

VensterPlek<TFMaken> FMaken;

namespace {

enum class Teken { Afspelen, Stoppen, Opnemen };

// The pictures of the three sound buttons, drawn here so that they are sharp at any screen scale;
// Qt greys them out itself when a button is disabled.
QIcon icoon(Teken teken)
{
    QIcon ic;
    for (const int maat : {16, 24, 32, 48}) {
        QPixmap pm(maat, maat);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal m = maat;
        p.setPen(QPen(QColor(40, 40, 40), m / 16.0));
        switch (teken) {
        case Teken::Afspelen: {
            QPainterPath driehoek;
            driehoek.moveTo(m * 0.25, m * 0.15);
            driehoek.lineTo(m * 0.85, m * 0.5);
            driehoek.lineTo(m * 0.25, m * 0.85);
            driehoek.closeSubpath();
            p.setBrush(QColor(30, 150, 60));
            p.drawPath(driehoek);
            break;
        }
        case Teken::Stoppen:
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(m * 0.22, m * 0.22, m * 0.56, m * 0.56));
            break;
        case Teken::Opnemen:
            p.setBrush(QColor(210, 30, 30));
            p.drawEllipse(QRectF(m * 0.18, m * 0.18, m * 0.64, m * 0.64));
            break;
        }
        p.end();
        ic.addPixmap(pm);
    }
    return ic;
}

QToolButton *knopMetTeken(QWidget *ouder, const char *naam, Teken teken, const QString &betekenis)
{
    auto *k = new QToolButton(ouder);
    k->setObjectName(QLatin1String(naam));
    k->setIcon(icoon(teken));
    k->setIconSize(QSize(20, 20));
    k->setToolTip(betekenis);
    k->setAccessibleName(betekenis);
    k->setFocusPolicy(Qt::StrongFocus);
    k->setEnabled(false);
    return k;
}

QLabel *label(QWidget *ouder, const char *naam, const QString &tekst, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QPushButton *knop(QWidget *ouder, const char *naam, const QString &tekst)
{
    auto *k = new QPushButton(tekst, ouder);
    k->setObjectName(QLatin1String(naam));
    // Enter presses the button that has the focus; elsewhere in the window it presses "Opnemen".
    k->setAutoDefault(true);
    return k;
}

QString minutenSeconden(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TFMaken::TFMaken(TVragenbank &bank, QWidget *parent)
    : QWidget(parent), MPlayer(new MediaPlayer(this)), m_bank(bank), m_clip(bank, *MPlayer)
{
    setObjectName(QStringLiteral("FMaken"));
    setWindowTitle(QStringLiteral("Kwisteling maken"));
    setWindowFlag(Qt::Window);

    VraagEdit = new QLineEdit(this);
    VraagEdit->setObjectName(QStringLiteral("VraagEdit"));
    tekstInvoer(VraagEdit);

    PlaySpd = knopMetTeken(this, "PlaySpd", Teken::Afspelen, QStringLiteral("Opname afspelen"));
    StopSpd = knopMetTeken(this, "StopSpd", Teken::Stoppen, QStringLiteral("Opname stoppen"));
    RecSpd = knopMetTeken(this, "RecSpd", Teken::Opnemen, QStringLiteral("Opname maken"));
    OpnLadenBtn = knop(this, "OpnLadenBtn", QStringLiteral("Opname laden"));
    OpnLadenBtn->setEnabled(false);
    InsprekenBtn = knop(this, "InsprekenBtn", QStringLiteral("Inspreken"));
    InsprekenBtn->setToolTip(QStringLiteral("Het geluid laten inspreken door een computerstem"));
    InsprekenBtn->setEnabled(false);
    OpnameTijd = label(this, "OpnameTijd", QString());
    OpnameTijd->setStyleSheet(QStringLiteral("color: #c01818; font-weight: bold;"));
    {
        QFont vet = OpnameTijd->font();
        vet.setBold(true);
        OpnameTijd->setMinimumWidth(QFontMetrics(vet).horizontalAdvance(QStringLiteral("Neemt op  000:00")));
    }

    AntwEdit = new QLineEdit(this);
    AntwEdit->setObjectName(QStringLiteral("AntwEdit"));
    tekstInvoer(AntwEdit);

    CatCBox = new QComboBox(this);
    CatCBox->setObjectName(QStringLiteral("CatCBox"));
    CatCBox->setEditable(false);
    CatCBox->setMaxVisibleItems(10);
    CatCBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CatCBox->setMinimumContentsLength(16);

    NummerEdit = new QLineEdit(this);
    NummerEdit->setObjectName(QStringLiteral("NummerEdit"));
    NummerEdit->setEnabled(false);
    NummerEdit->setMaximumWidth(70);
    {
        // Silver, with text that stays readable although the field is disabled.
        QPalette p = NummerEdit->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        NummerEdit->setPalette(p);
    }

    NwCatBtn = knop(this, "NwCatBtn", QStringLiteral("Nieuwe categorie maken"));
    MapEdit = new QLineEdit(this);
    MapEdit->setObjectName(QStringLiteral("MapEdit"));
    MapEdit->setReadOnly(true);
    MapBtn = knop(this, "MapBtn", QStringLiteral("Map instellen"));

    SoortRadioBtn = new QGroupBox(QStringLiteral("Soort Vraag"), this);
    SoortRadioBtn->setObjectName(QStringLiteral("SoortRadioBtn"));
    GeschrevenRadio = new QRadioButton(QStringLiteral("Geschreven woord"), SoortRadioBtn);
    GeschrevenRadio->setObjectName(QStringLiteral("GeschrevenRadio"));
    GeluidRadio = new QRadioButton(QStringLiteral("Geluid"), SoortRadioBtn);
    GeluidRadio->setObjectName(QStringLiteral("GeluidRadio"));
    GeschrevenRadio->setChecked(true);
    auto *soorten = new QButtonGroup(this);
    soorten->addButton(GeschrevenRadio, 0);
    soorten->addButton(GeluidRadio, 1);
    auto *soortLaag = new QVBoxLayout(SoortRadioBtn);
    soortLaag->addWidget(GeschrevenRadio);
    soortLaag->addWidget(GeluidRadio);

    VlgBtn = knop(this, "VlgBtn", QStringLiteral("Opnemen"));
    VlgBtn->setDefault(true);
    StpBtn = knop(this, "StpBtn", QStringLiteral("Stoppen"));

    MPlayer->setObjectName(QStringLiteral("MPlayer"));
    MPlayer->StopKnop = PlaySpd;

    OpenDialog.title = QStringLiteral("Kies een werkmap");
    OpenDialog.fileName = QStringLiteral("Kwistelenfile");
    OpenDialog.mustExist = false;
    // The desktop's own dialog may refuse a name that does not exist, and so an empty folder.
    OpenDialog.eigenDialoog = true;
    WavOpen.filter = QStringLiteral("Windows wav bestanden|*.wav|Alle bestanden|*.*");
    WavOpen.defaultExt = QStringLiteral("wav");

    // Rows from top to bottom.
    auto *raster = new QGridLayout(this);
    raster->setHorizontalSpacing(10);
    raster->addWidget(label(this, "VraagLbl", QStringLiteral("Vraag"), VraagEdit), 0, 0);
    raster->addWidget(VraagEdit, 0, 1, 1, 4);
    raster->addWidget(label(this, "Of1Lbl", QStringLiteral("of")), 1, 1);

    auto *opname = new QHBoxLayout;
    opname->setSpacing(2);
    opname->addWidget(PlaySpd);
    opname->addWidget(StopSpd);
    opname->addWidget(RecSpd);
    opname->addSpacing(12);
    opname->addWidget(label(this, "Of2Lbl", QStringLiteral("of")));
    opname->addSpacing(12);
    opname->addWidget(OpnLadenBtn);
    opname->addWidget(InsprekenBtn);
    opname->addSpacing(12);
    opname->addWidget(OpnameTijd);
    opname->addStretch();
    QLabel *opnameLbl = label(this, "OpnameLbl", QStringLiteral("Opname"));
    raster->addWidget(opnameLbl, 2, 0);
    raster->addLayout(opname, 2, 1, 1, 4);

    raster->addWidget(label(this, "AntwoordLbl", QStringLiteral("Antwoord"), AntwEdit), 3, 0);
    raster->addWidget(AntwEdit, 3, 1, 1, 4);

    raster->addWidget(label(this, "CategorieLbl", QStringLiteral("Categorie"), CatCBox), 4, 0);
    raster->addWidget(CatCBox, 4, 1);
    raster->addWidget(label(this, "NummerLbl", QStringLiteral("Nummer"), NummerEdit), 4, 3);
    raster->addWidget(NummerEdit, 4, 4, Qt::AlignLeft);

    raster->addWidget(NwCatBtn, 5, 0, 1, 2, Qt::AlignLeft);
    raster->addWidget(label(this, "MapLbl", QStringLiteral("In de map"), MapEdit), 5, 3);
    raster->addWidget(MapEdit, 5, 4);
    raster->addWidget(MapBtn, 6, 4, Qt::AlignLeft);

    raster->addWidget(SoortRadioBtn, 7, 0, 2, 2, Qt::AlignLeft | Qt::AlignBottom);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(VlgBtn);
    knoppen->addWidget(StpBtn);
    raster->addLayout(knoppen, 8, 3, 1, 2, Qt::AlignBottom);
    raster->setColumnMinimumWidth(2, 20);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(4, 1);
    raster->setRowStretch(7, 1);
    raster->setRowMinimumHeight(7, 12);

    setTabOrder(VraagEdit, PlaySpd);
    setTabOrder(PlaySpd, StopSpd);
    setTabOrder(StopSpd, RecSpd);
    setTabOrder(RecSpd, OpnLadenBtn);
    setTabOrder(OpnLadenBtn, InsprekenBtn);
    setTabOrder(InsprekenBtn, AntwEdit);
    setTabOrder(AntwEdit, CatCBox);
    setTabOrder(CatCBox, NwCatBtn);
    setTabOrder(NwCatBtn, MapEdit);
    setTabOrder(MapEdit, MapBtn);
    setTabOrder(MapBtn, GeschrevenRadio);
    setTabOrder(GeschrevenRadio, GeluidRadio);
    setTabOrder(GeluidRadio, VlgBtn);
    setTabOrder(VlgBtn, StpBtn);

    resize(600, 330);

    verbind(CatCBox, &QComboBox::activated, this, [this] { CatCBoxChange(CatCBox->currentIndex()); });
    verbind(NwCatBtn, &QPushButton::clicked, this, [this] { NwCatBtnClick(); });
    verbind(VlgBtn, &QPushButton::clicked, this, [this] { VlgBtnClick(); });
    verbind(MapBtn, &QPushButton::clicked, this, [this] { MapBtnClick(); });
    verbind(StpBtn, &QPushButton::clicked, this, [this] { StpBtnClick(); });
    verbind(RecSpd, &QToolButton::clicked, this, [this] { RecSpdClick(); });
    verbind(StopSpd, &QToolButton::clicked, this, [this] { StopSpdClick(); });
    verbind(PlaySpd, &QToolButton::clicked, this, [this] { PlaySpdClick(); });
    verbind(OpnLadenBtn, &QPushButton::clicked, this, [this] { OpnLadenBtnClick(); });
    verbind(InsprekenBtn, &QPushButton::clicked, this, [this] { InsprekenBtnClick(); });
    // Only what the user types counts, not the marker the kind "Geluid" puts in.
    QObject::connect(VraagEdit, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            m_laatstGetypt = t.trimmed();
    });
    // Only a real change of kind counts: choosing the kind that is already chosen keeps the question.
    QObject::connect(soorten, &QButtonGroup::idToggled, this, [this](int, bool aan) {
        if (aan)
            bewaakt([this] { SoortRadioBtnClick(); });
    });
    QObject::connect(MPlayer, &MediaPlayer::opnameTijd, this, [this](qint64 ms) { toonOpnameTijd(ms); });
}

TFMaken::~TFMaken()
{
    // A recording still running when the program ends is kept.
    bewaakt([this] { opnameBeeindigen(); });
}

int TFMaken::soort() const
{
    return GeluidRadio->isChecked() ? 1 : 0;
}

void TFMaken::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        bewaakt([this] { FormShow(); });
}

void TFMaken::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Once hidden, the stop button is out of reach (and showing disables it): a recording ends here.
    if (!e->spontaneous())
        bewaakt([this] { opnameBeeindigen(); });
}

void TFMaken::keyPressEvent(QKeyEvent *e)
{
    // "Opnemen" is the window's default button: Enter in a field presses it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        if (VlgBtn->isEnabled())
            VlgBtn->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFMaken::FormShow()
{
    CatCBoxOpPeil();
    soortInstellen(false);
}

void TFMaken::soortInstellen(bool ookOpnLaden)
{
    const bool geluid = soort() == 1;
    RecSpd->setEnabled(geluid);
    InsprekenBtn->setEnabled(geluid);
    StopSpd->setEnabled(false);
    PlaySpd->setEnabled(false);
    QPalette p = VraagEdit->palette();
    const QColor achtergrond = geluid ? palette().color(QPalette::Button) : palette().color(QPalette::Base);
    for (const auto groep : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(groep, QPalette::Base, achtergrond);
    // The marker stays readable on the grey background.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    VraagEdit->setPalette(p);
    VraagEdit->setEnabled(!geluid);
    VraagEdit->setText(geluid ? naarQt(geluidMarker) : QString());
    if (ookOpnLaden)
        OpnLadenBtn->setEnabled(geluid);
    // With the stop button disabled a running recording could no longer be ended: it ends now.
    opnameBeeindigen();
}

void TFMaken::SoortRadioBtnClick()
{
    soortInstellen(true);
}

void TFMaken::CatCBoxOpPeil()
{
    const TVragenbank &b = m_bank;
    QStringList namen;
    for (int32_t c = 1; c <= b.AantCat(); ++c)
        namen << naarQt(b.CatNaam(c));
    CatCBox->clear();
    CatCBox->addItems(namen);
    CatCBox->setCurrentIndex(-1);
}

void TFMaken::CatCBoxChange(int positie)
{
    MaakCat = positie + 1;
    NummerEdit->setText(QString::number(m_bank.aantal(MaakCat) + 1));
}

bool TFMaken::selectieKlopt() const
{
    const int32_t c = CatCBox->currentIndex() + 1;
    return m_bank.isCategorie(c) && CatCBox->count() == m_bank.AantCat() &&
           CatCBox->itemText(c - 1) == naarQt(m_bank.CatNaam(c));
}

bool TFMaken::categorieGekozen(const QString &melding, bool metMaakCat)
{
    if (CatCBox->currentText().isEmpty()) {
        MessageBox::bericht(melding);
        return false;
    }
    if (!selectieKlopt() || (metMaakCat && MaakCat != CatCBox->currentIndex() + 1)) {
        // The bank was replaced since the list was filled: the user picks again from what it holds now.
        CatCBoxOpPeil();
        MessageBox::bericht(melding);
        return false;
    }
    return true;
}

void TFMaken::NwCatBtnClick()
{
    // A name pasted with its line end (or any other control character) would make the lesson unsaveable.
    const QString naam = zonderBesturingstekens(
        InputBox::vraag(this, QStringLiteral("Geef nieuwe categorie op"), QString(), QString()));
    // Cancel gives an empty name too: a category without a name could take no question.
    if (naam.isEmpty())
        return;
    const int32_t n = m_bank.nieuweCategorie(vanQt(naam));
    CatCBoxOpPeil();
    CatCBox->setCurrentIndex(n - 1);
    MaakCat = n;
    NummerEdit->setText(QStringLiteral("1"));
}

void TFMaken::VlgBtnClick()
{
    if (VraagEdit->text().isEmpty() && soort() == 0) {
        MessageBox::bericht(QStringLiteral("Geen vraag opgegeven"));
        VraagEdit->setFocus();
        return;
    }
    if (AntwEdit->text().isEmpty()) {
        MessageBox::bericht(QStringLiteral("Geen antwoord opgegeven"));
        AntwEdit->setFocus();
        return;
    }
    if (!categorieGekozen(QStringLiteral("Geen categorie opgegeven")))
        return;
    const std::string vraag = vanQt(VraagEdit->text());
    // Only a sound question has a clip, and only one that is there (a recording may have failed, a file
    // been removed); a written question is stored without one, whatever was recorded before.
    const bool geluid = vraag == geluidMarker;
    const std::string clip = geluid ? m_clip.bestaandeOpname() : std::string();
    if (geluid && clip.empty()) {
        MessageBox::bericht(QStringLiteral(" Geen geluid opgenomen "));
        return;
    }

    const int32_t c = CatCBox->currentIndex() + 1;
    MaakCat = c;
    const int32_t k = vraagToevoegen(m_bank, c, vraag, vanQt(AntwEdit->text()), clip, vandaagTekst());
    if (geluid)
        toon(m_clip.vastgelegd());

    VraagEdit->setText(soort() == 0 ? QString() : naarQt(geluidMarker));
    AntwEdit->clear();
    NummerEdit->setText(QString::number(k + 1));
    AntwEdit->setFocus();
}

void TFMaken::MapBtnClick()
{
    if (!OpenDialog.execute(this))
        return;
    if (!isBewaarbaar(QFileInfo(OpenDialog.fileName).absolutePath())) {
        MessageBox::bericht(QStringLiteral("De naam van deze map bevat tekens die een les niet kan bewaren; "
                                           "kies een andere map"));
        return;
    }
    m_bank.WerkMap = mapDeel(vanQt(OpenDialog.fileName));
    MapEdit->setText(naarQt(m_bank.WerkMap));
}

void TFMaken::StpBtnClick()
{
    if (m_bank.AantCat() != 0 ||
        MessageBox::vraag(QStringLiteral("Er zijn nog geen vragen geladen of gemaakt. Toch stoppen?")))
        hide();
}

void TFMaken::toonOpnameTijd(qint64 ms)
{
    OpnameTijd->setText(QStringLiteral("Neemt op  ") + minutenSeconden(ms));
}

void TFMaken::toon(const ClipOpname::Stand &stand)
{
    if (stand.afspelen)
        PlaySpd->setEnabled(*stand.afspelen);
    if (stand.opnameLoopt) {
        StopSpd->setEnabled(*stand.opnameLoopt);
        if (*stand.opnameLoopt)
            toonOpnameTijd(0);
        else
            OpnameTijd->clear();
    }
    if (!stand.melding.isEmpty())
        MessageBox::bericht(stand.melding);
}

void TFMaken::opnameBeeindigen()
{
    if (!m_clip.spelerOpen())
        return;
    OpnameTijd->clear();
    StopSpd->setEnabled(false);
    m_clip.beeindigen();
}

bool TFMaken::klaarVoorNieuweClip()
{
    if (!categorieGekozen(QStringLiteral(" Eerst categorie instellen"), true))
        return false;
    if (MapEdit->text().isEmpty()) {
        MessageBox::bericht(QStringLiteral(" Eerst map instellen"));
        return false;
    }
    return true;
}

void TFMaken::RecSpdClick()
{
    if (!klaarVoorNieuweClip())
        return;
    // A recording that still runs is finished first; then the number shown is the bank's own, so
    // that the clip cannot take the name of a question the bank already has.
    opnameBeeindigen();
    NummerEdit->setText(QString::number(m_clip.nieuwNummer(MaakCat)));
    toon(m_clip.opnemen(MaakCat));
}

void TFMaken::StopSpdClick()
{
    toon(m_clip.stoppen());
}

void TFMaken::PlaySpdClick()
{
    opnameBeeindigen();
    m_clip.afspelen();
}

void TFMaken::OpnLadenBtnClick()
{
    if (!categorieGekozen(QStringLiteral(" Eerst categorie instellen")))
        return;
    // A recording still running ends first, so that Stop, Play and the running time stay true.
    opnameBeeindigen();
    WavOpen.initialDir = naarQt(m_bank.WerkMap);
    if (!WavOpen.execute(this))
        return;
    if (!isBewaarbaar(WavOpen.fileName)) {
        MessageBox::bericht(QStringLiteral("De naam van dit bestand bevat tekens die een les niet kan bewaren; "
                                           "kies een ander bestand"));
        return;
    }
    toon(m_clip.laden(WavOpen.fileName));
}

TFInspreken *TFMaken::inspreekVenster()
{
    if (!m_inspreken) {
        m_inspreken = new TFInspreken(this);
        verbind(m_inspreken, &QDialog::accepted, this, [this] { InsprekenOK(); });
    }
    return m_inspreken;
}

void TFMaken::InsprekenBtnClick()
{
    if (!klaarVoorNieuweClip())
        return;
    // The synthesiser is loaded now, the first time; without it or its voices there is nothing to choose.
    QString fout;
    const QList<Stem> stemmen = spraakStemmen(&fout);
    if (stemmen.isEmpty()) {
        MessageBox::bericht(fout);
        return;
    }
    opnameBeeindigen();
    TFInspreken *dlg = inspreekVenster();
    const SpraakKeuze &vorige = laatsteSpraakKeuze();
    dlg->vulIn(m_laatstGetypt, stemmen, vorige.stemId, vorige.snelheid);
    dlg->open();
}

void TFMaken::InsprekenOK()
{
    const QString tekst = m_inspreken->tekst();
    const QString stem = m_inspreken->stemId();
    const int snelheid = m_inspreken->snelheid();
    laatsteSpraakKeuze() = {stem, snelheid};
    // The lesson may have been replaced from the main window while the dialog was open.
    if (!klaarVoorNieuweClip())
        return;
    opnameBeeindigen();
    NummerEdit->setText(QString::number(m_clip.nieuwNummer(MaakCat)));
    const ClipOpname::Stand stand = m_clip.inspreken(MaakCat, tekst, stem, snelheid);
    toon(stand);
    // A clip made is heard at once.
    if (stand.afspelen.value_or(false))
        m_clip.afspelen();
}

} // namespace kw
