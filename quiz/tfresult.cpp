#include "besturing.h"
#include "tfresult.h"

#include "codec.h"
#include "errorhandler.h"
#include "quizstaat.h"
#include "selectie.h"
#include "standaardknop.h"
#include "tfkwistelen.h"
#include "vragenbank.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace kw {

VensterPlek<TFResult> FResult;

namespace {

// "Goed" or "Fout" in a large bold rounded typeface, in the given colour.
QLabel *oordeel(const char *naam, const QString &tekst, const QColor &kleur, QWidget *ouder)
{
    QLabel *l = maakLabel(naam, tekst, ouder);
    QFont f = l->font();
    f.setFamilies({QStringLiteral("Arial Rounded MT Bold"), QStringLiteral("Nunito"),
                   QStringLiteral("Comfortaa"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(40);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kleur);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

} // namespace

TFResult::TFResult(TVragenbank &bank, const TBeurt &beurt, QWidget *parent)
    : QWidget(parent), m_bank(bank), m_beurt(beurt)
{
    setObjectName(QStringLiteral("FResult"));
    setWindowTitle(QStringLiteral("Resultaat"));
    setWindowFlag(Qt::Window);

    Label1 = maakLabel("Label1", QStringLiteral("Vraag"), this);
    VraagEdit = maakAlleenLezen("VraagEdit", this);
    VraagEdit->setMinimumWidth(260);
    Label2 = maakLabel("Label2", QStringLiteral("Antwoord"), this);
    AntwEdit = new QLineEdit(this);
    AntwEdit->setObjectName(QStringLiteral("AntwEdit"));
    AntwEdit->setEnabled(false);
    Label1->setBuddy(VraagEdit);
    Label2->setBuddy(AntwEdit);

    Label3 = maakLabel("Label3", QStringLiteral("Het antwoord is"), this);
    GoedLbl = oordeel("GoedLbl", QStringLiteral("Goed"), QColor(0, 128, 0), this);
    FoutLbl = oordeel("FoutLbl", QStringLiteral("Fout"), QColor(255, 0, 0), this);

    Label4 = maakLabel("Label4", QStringLiteral("Resultaat"), this);
    Label5 = maakLabel("Label5", QStringLiteral("Goed"), this);
    ResGEdit = maakAlleenLezen("ResGEdit", this);
    Label6 = maakLabel("Label6", QStringLiteral("Fout"), this);
    ResFEdit = maakAlleenLezen("ResFEdit", this);
    Label7 = maakLabel("Label7", QStringLiteral("Percentage goed"), this);
    ResPEdit = maakAlleenLezen("ResPEdit", this);
    Label5->setBuddy(ResGEdit);
    Label6->setBuddy(ResFEdit);
    Label7->setBuddy(ResPEdit);
    for (QLineEdit *e : {ResGEdit, ResFEdit, ResPEdit})
        e->setMaximumWidth(80);

    StpBtn = new QPushButton(QStringLiteral("Verder"), this);
    StpBtn->setObjectName(QStringLiteral("StpBtn"));
    OpnBtn = new QPushButton(QStringLiteral("Opnieuw"), this);
    OpnBtn->setObjectName(QStringLiteral("OpnBtn"));
    new StandaardKnop(this, StpBtn);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label1, 0, 0);
    raster->addWidget(VraagEdit, 0, 1, 1, 3);
    raster->addWidget(Label2, 1, 0);
    raster->addWidget(AntwEdit, 1, 1, 1, 3);
    raster->addWidget(Label3, 2, 0);
    // The two verdicts share one place; exactly one of them is visible.
    raster->addWidget(GoedLbl, 2, 1, 1, 3);
    raster->addWidget(FoutLbl, 2, 1, 1, 3);
    raster->addWidget(Label4, 3, 0);
    raster->addWidget(Label5, 4, 0);
    raster->addWidget(ResGEdit, 4, 1);
    raster->addWidget(Label6, 5, 0);
    raster->addWidget(ResFEdit, 5, 1);
    raster->addWidget(Label7, 6, 0);
    raster->addWidget(ResPEdit, 6, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(OpnBtn);
    knoppen->addWidget(StpBtn);
    raster->addLayout(knoppen, 7, 0, 1, 4);
    raster->setColumnStretch(3, 1);
    raster->setRowMinimumHeight(2, GoedLbl->sizeHint().height());

    verbind(StpBtn, &QPushButton::clicked, this, [this] { StpBtnClick(); });
    // "Opnieuw" has no action.
}

void TFResult::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous()) {
        bewaakt([this] { FormShow(); });
        StpBtn->setFocus();
    }
}

void TFResult::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // The quiz window under it shows its question again.
    if (TFKwistelen *k = FKwistelen.alsGebouwd(); !e->spontaneous() && k)
        k->herteken();
}

void TFResult::FormShow()
{
    const TBeurt &beurt = m_beurt;
    GoedLbl->setVisible(beurt.LaatsteGoed);
    FoutLbl->setVisible(!beurt.LaatsteGoed);
    ResGEdit->setText(QString::number(beurt.AantGoed));
    ResFEdit->setText(QString::number(beurt.AantFout));
    ResPEdit->setText(QString::number(procent(beurt.AantGoed, static_cast<int64_t>(beurt.AantGoed) + beurt.AantFout)));
    const TVragenbank &b = m_bank;
    const int32_t c = b.HuidigeCat;
    const int32_t q = beurt.HuidigeVraag;
    VraagEdit->setText(b.isVraag(c, q) ? naarQt(gesteldeVraag(*b.opgave(c, q), beurt.Andersom)) : QString());
    AntwEdit->setText(naarQt(beurt.LaatsteAntwoord));
}

void TFResult::StpBtnClick()
{
    close();
}

} // namespace kw
