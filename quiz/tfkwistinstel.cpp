#include "besturing.h"
#include "tfkwistinstel.h"

#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "intconv.h"
#include "klok.h"
#include "leerdag.h"
#include "messagebox.h"
#include "quizstaat.h"
#include "radiogroep.h"
#include "tfkwistelen.h"
#include "vandaag.h"
#include "vormgeving.h"
#include "vragenbank.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace kw {

VensterPlek<TFKwistInstel> FKwistInstel;

namespace {

QLineEdit *edit(const char *naam, QWidget *ouder)
{
    auto *e = new QLineEdit(ouder);
    e->setObjectName(QLatin1String(naam));
    tekstInvoer(e);
    return e;
}

// The date pattern of the field: the system's order and separator, day and month of two digits, a
// two-digit year.
DatumPatroon veldPatroon()
{
    DatumPatroon p = datumPatroon();
    p.dagTweeCijfers = true;
    p.maandTweeCijfers = true;
    p.jaarVierCijfers = false;
    return p;
}

} // namespace

QString TFKwistInstel::datumMasker()
{
    const DatumPatroon p = datumPatroon();
    QString scheiding = naarQt(std::string(1, p.scheiding));
    if (QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}").contains(scheiding))
        scheiding.prepend(QLatin1Char('\\'));
    // A day or month of one or two digits, a year of exactly two.
    const QString dm = QStringLiteral("09"), j = QStringLiteral("99");
    QString m;
    switch (p.volgorde) {
    case DatumPatroon::DagMaandJaar:
    case DatumPatroon::MaandDagJaar:
        m = dm + scheiding + dm + scheiding + j;
        break;
    case DatumPatroon::JaarMaandDag:
        m = j + scheiding + dm + scheiding + dm;
        break;
    }
    return m + QStringLiteral(";_");
}

TFKwistInstel::TFKwistInstel(TVragenbank &bank, TAfvraagInstellingen &instellingen, QWidget *parent)
    : QDialog(parent), m_bank(bank), m_instellingen(instellingen)
{
    setObjectName(QStringLiteral("FKwistInstel"));
    setWindowTitle(QStringLiteral("Kwisteling instellen"));
    setWindowFlag(Qt::Window);

    Label1 = maakLabel("Label1", QStringLiteral("In welke categorie"), this);
    CatCBox = new QComboBox(this);
    CatCBox->setObjectName(QStringLiteral("CatCBox"));
    CatCBox->setEditable(true);
    CatCBox->setInsertPolicy(QComboBox::NoInsert);
    CatCBox->setMinimumContentsLength(24);
    tekstInvoer(CatCBox->lineEdit());
    Label1->setBuddy(CatCBox);

    Hoev = maakLabel("Hoev", QStringLiteral("Hoeveel woorden"), this);
    HoeveelEdit = edit("HoeveelEdit", this);
    Hoev->setBuddy(HoeveelEdit);

    Edit4 = maakLabel("Edit4", QStringLiteral("Vanaf welke datum"), this);
    VanafEdit = edit("VanafEdit", this);
    VanafEdit->setInputMask(datumMasker());
    Edit4->setBuddy(VanafEdit);

    ShowRadio = new RadioGroep(QStringLiteral("ShowRadio"), QStringLiteral("Laat goede antwoorden zien"),
                               {QStringLiteral("Ja"), QStringLiteral("Nee")}, 0, this);
    DenkRadio = new RadioGroep(QStringLiteral("DenkRadio"), QStringLiteral("Denkpauze na OK?"),
                               {QStringLiteral("Ja"), QStringLiteral("Nee")}, 1, this);
    ResRadio = new RadioGroep(QStringLiteral("ResRadio"), QStringLiteral("Resultaten"),
                              {QStringLiteral("Resultaat per opgave"), QStringLiteral("Resultaat na afloop")}, 1,
                              this);
    WatRadio = new RadioGroep(QStringLiteral("WatRadio"), QStringLiteral("Wat"),
                              {QStringLiteral("Alles"), QStringLiteral("Wat ooit fout was"),
                               QStringLiteral("Wat vaker fout was dan:"),
                               QStringLiteral("Wat vandaag aan de beurt is")},
                              0, this);
    HoeRadio = new RadioGroep(QStringLiteral("HoeRadio"), QStringLiteral("Hoe"),
                              {QStringLiteral("In volgorde"), QStringLiteral("Door elkaar")}, 0, this);
    AndersomRadio = new RadioGroep(QStringLiteral("AndersomRadio"), QStringLiteral("Hoe"),
                                   {QStringLiteral("Oorspronkelijk"), QStringLiteral("Andersom")}, 0, this);

    // The percentage box stands beside the third choice of "Wat".
    WatProcEdit = edit("WatProcEdit", WatRadio);
    WatProcEdit->setMaximumWidth(60);
    WatProcEdit->setAccessibleName(QStringLiteral("Wat vaker fout was dan:"));
    Label2 = maakLabel("Label2", QStringLiteral("%"), WatRadio);
    Label2->setBuddy(WatProcEdit);
    QRadioButton *derde = WatRadio->knop(2);
    WatRadio->laag()->removeWidget(derde);
    auto *regel = new QHBoxLayout;
    regel->addWidget(derde);
    regel->addWidget(WatProcEdit);
    regel->addWidget(Label2);
    regel->addStretch();
    WatRadio->laag()->addLayout(regel);

    // The day's allowance of new questions stands beside the fourth choice.
    NieuwPerDagEdit = edit("NieuwPerDagEdit", WatRadio);
    NieuwPerDagEdit->setMaximumWidth(60);
    NieuwPerDagLabel = labelVoor(WatRadio, "NieuwPerDagLabel", QStringLiteral("Nieuwe vragen per dag"), NieuwPerDagEdit);
    QRadioButton *vierde = WatRadio->knop(3);
    WatRadio->laag()->removeWidget(vierde);
    auto *regel4 = new QHBoxLayout;
    regel4->addWidget(vierde);
    regel4->addWidget(NieuwPerDagLabel);
    regel4->addWidget(NieuwPerDagEdit);
    regel4->addStretch();
    WatRadio->laag()->addLayout(regel4);

    VandaagLabel = metNaam<QLabel>(this, "VandaagLabel");

    LaatMaarBtn = new QPushButton(QStringLiteral("Laat maar"), this);
    LaatMaarBtn->setObjectName(QStringLiteral("LaatMaarBtn"));
    LaatMaarBtn->setAutoDefault(false);
    BeginBtn = new QPushButton(QStringLiteral("Beginnen"), this);
    BeginBtn->setObjectName(QStringLiteral("BeginBtn"));
    BeginBtn->setDefault(true);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(CatCBox, 0, 1, 1, 3);
    raster->addWidget(Hoev, 1, 0);
    raster->addWidget(HoeveelEdit, 1, 1);
    // What today holds for the chosen category, in the free room beside the number of questions.
    raster->addWidget(VandaagLabel, 1, 2, 1, 2);
    raster->addWidget(Edit4, 2, 0);
    raster->addWidget(VanafEdit, 2, 1);
    raster->addWidget(ShowRadio, 3, 0, 1, 2);
    raster->addWidget(DenkRadio, 3, 2, 1, 2);
    raster->addWidget(ResRadio, 4, 0, 1, 2);
    raster->addWidget(WatRadio, 4, 2, 1, 2);
    raster->addWidget(HoeRadio, 5, 0, 1, 2);
    raster->addWidget(AndersomRadio, 5, 2, 1, 2);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(LaatMaarBtn);
    knoppen->addWidget(BeginBtn);
    raster->addLayout(knoppen, 6, 0, 1, 4);

    setTabOrder(CatCBox, HoeveelEdit);
    setTabOrder(HoeveelEdit, VanafEdit);

    verbind(CatCBox, &QComboBox::activated, this, [this] { CatCBoxChange(CatCBox->currentIndex()); });
    connect(CatCBox->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_catGetypt = true;
        toonVandaag();
    });
    connect(AndersomRadio->knop(1), &QRadioButton::toggled, this, [this] { toonVandaag(); });
    connect(NieuwPerDagEdit, &QLineEdit::textEdited, this, [this] { toonVandaag(); });
    // The from-date does not apply to what is due today.
    connect(WatRadio->knop(3), &QRadioButton::toggled, this, [this](bool aan) { VanafEdit->setEnabled(!aan); });
    verbind(BeginBtn, &QPushButton::clicked, this, [this] { BeginBtnClick(); });
    verbind(LaatMaarBtn, &QPushButton::clicked, this, [this] { LaatMaarBtnClick(); });
}

void TFKwistInstel::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        bewaakt([this] { FormShow(); });
}

void TFKwistInstel::FormShow()
{
    const TVragenbank &b = m_bank;
    if (b.AantCat() == 0) {
        MessageBox::bericht(QStringLiteral("Er zijn nog geen vragen geladen of gemaakt"));
        return;
    }
    CatCBox->clear();
    for (int32_t c = 1; c <= b.AantCat(); ++c)
        CatCBox->addItem(naarQt(b.CatNaam(c)));
    CatCBox->setCurrentIndex(b.isCategorie(b.HuidigeCat) ? b.HuidigeCat - 1 : -1);
    m_catGetypt = false;

    const TAfvraagInstellingen &inst = m_instellingen;
    HoeveelEdit->setText(QString::number(inst.Hoeveel));
    VanafEdit->setInputMask(datumMasker());
    VanafEdit->setText(naarQt(DateToStr(inst.VanafDatum, veldPatroon())));
    m_vanafGetoond = VanafEdit->text();
    WatProcEdit->setText(QString::number(inst.WatProc));
    NieuwPerDagEdit->setText(QString::number(inst.NieuwPerDag));
    toonVandaag();
}

void TFKwistInstel::toonVandaag()
{
    const int32_t c = gekozenCategorie();
    if (!m_bank.isCategorie(c)) {
        VandaagLabel->clear();
        return;
    }
    // The allowance as typed, else as stored.
    bool getal = false;
    const int nieuwPerDag = NieuwPerDagEdit->text().toInt(&getal);
    const VandaagAanDeBeurt v = vandaagAanDeBeurt(m_bank, c, AndersomRadio->itemIndex() == 1, leerdag(klokNu()),
                                                  getal ? nieuwPerDag : m_instellingen.NieuwPerDag, 0);
    VandaagLabel->setText(QStringLiteral("Vandaag: %1 herhalen, %2 nieuw").arg(v.herhalen).arg(v.nieuw));
}

void TFKwistInstel::CatCBoxChange(int positie)
{
    m_catGetypt = false;
    HoeveelEdit->setText(QString::number(m_bank.aantal(positie + 1)));
    toonVandaag();
}

int TFKwistInstel::gekozenCategorie() const
{
    // Text typed into the box names a category only when it is exactly that category's name.
    const int positie = m_catGetypt ? CatCBox->findText(CatCBox->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive)
                                    : CatCBox->currentIndex();
    return positie + 1;
}

void TFKwistInstel::BeginBtnClick()
{
    TAfvraagInstellingen &inst = m_instellingen;
    TVragenbank &b = m_bank;

    inst.Hoeveel = StrToInt(vanQt(HoeveelEdit->text()));
    b.HuidigeCat = gekozenCategorie();
    if (b.aantal(b.HuidigeCat) < inst.Hoeveel)
        inst.Hoeveel = b.aantal(b.HuidigeCat);
    // The field left as it was filled keeps the stored date, also one its two-digit year cannot show.
    if (VanafEdit->text() != m_vanafGetoond)
        inst.VanafDatum = StrToDate(vanQt(VanafEdit->text()), datumPatroon());
    inst.Wat = WatRadio->itemIndex() + 1;
    inst.WatProc = StrToInt(vanQt(WatProcEdit->text()));
    inst.NieuwPerDag = StrToInt(vanQt(NieuwPerDagEdit->text()));
    inst.InVolgorde = HoeRadio->itemIndex() == 0;
    inst.PerOpgave = ResRadio->itemIndex() == 0;
    inst.GoedeTonen = ShowRadio->itemIndex() == 0;
    inst.Denkpauze = DenkRadio->itemIndex() == 0;
    inst.Andersom = AndersomRadio->itemIndex() == 1;

    if (TFKwistelen *kwistelen = FKwistelen.bouw())
        kwistelen->begin();
    close();
}

void TFKwistInstel::LaatMaarBtnClick()
{
    close();
}

void TFKwistInstel::toonModaal()
{
    dialoogloper().toonModaal(*this);
}

} // namespace kw
