/*
 * Builds the "Resultaten" window and fills it from the quiz and the bank, which it holds only by
 * reference, so both must outlive the window. The constructor lays out read-only fields and three
 * buttons and wires each button to its handler. Each show that the program itself asks for runs
 * FormShow through bewaakt, which writes the counts, the category and the percentage into the
 * fields. The buttons close the window, bring up the mistakes window from FFouten, or open a print
 * preview of the quiz dated today.
 */
#include "besturing.h"
#include "tfresultaten.h"

#include "afdrukvoorbeeld.h"
#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "procent.h"
#include "quizstaat.h"
#include "resultatenafdruk.h"
#include "standaardknop.h"
#include "tffouten.h"
#include "vragenbank.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace kw {

VensterPlek<TFResultaten> FResultaten;

TFResultaten::TFResultaten(TVragenbank &bank, const TBeurt &beurt, QWidget *parent)
    : QWidget(parent), m_bank(bank), m_beurt(beurt)
{
    setObjectName(QStringLiteral("FResultaten"));
    setWindowTitle(QStringLiteral("Resultaten"));
    setWindowFlag(Qt::Window);

    NaamLBL = maakLabel("NaamLBL", QString(), this);
    QFont f = NaamLBL->font();
    // Families are tried in order, so the label keeps a rounded bold look on systems that lack the
    // first font.
    f.setFamilies({QStringLiteral("Arial Rounded MT Bold"), QStringLiteral("Nunito"), QStringLiteral("Comfortaa"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(19);
    f.setBold(true);
    NaamLBL->setFont(f);
    NaamLBL->setMinimumHeight(28);

    Label1 = maakLabel("Label1", QStringLiteral("Gemaakt"), this);
    AantEdit = maakAlleenLezen("AantEdit", this);
    AantEdit->setMaximumWidth(80);
    Label2 = maakLabel("Label2", QStringLiteral("opgaven"), this);
    Label3 = maakLabel("Label3", QStringLiteral("In de categorie"), this);
    CatEdit = maakAlleenLezen("CatEdit", this);
    Label4 = maakLabel("Label4", QStringLiteral("Goed"), this);
    GoedEdit = maakAlleenLezen("GoedEdit", this);
    Label5 = maakLabel("Label5", QStringLiteral("Fout"), this);
    FoutEdit = maakAlleenLezen("FoutEdit", this);
    Label6 = maakLabel("Label6", QStringLiteral("Percentage goed"), this);
    PercEdit = maakAlleenLezen("PercEdit", this);
    for (QLineEdit *e : {GoedEdit, FoutEdit, PercEdit})
        e->setMaximumWidth(80);
    Label1->setBuddy(AantEdit);
    Label3->setBuddy(CatEdit);
    Label4->setBuddy(GoedEdit);
    Label5->setBuddy(FoutEdit);
    Label6->setBuddy(PercEdit);
    AantEdit->setAccessibleName(QStringLiteral("Gemaakt opgaven"));

    BekijkBtn = new QPushButton(QStringLiteral("Bekijk fouten"), this);
    BekijkBtn->setObjectName(QStringLiteral("BekijkBtn"));
    AfdrukBtn = new QPushButton(QStringLiteral("Afdrukken"), this);
    AfdrukBtn->setObjectName(QStringLiteral("AfdrukBtn"));
    StpBtn = new QPushButton(QStringLiteral("OK"), this);
    StpBtn->setObjectName(QStringLiteral("StpBtn"));
    new StandaardKnop(this, StpBtn);

    // The name spans all three columns. Each label sits in column 0 and its field in column 1,
    // with the buttons on row 6.
    auto *raster = new QGridLayout(this);
    raster->addWidget(NaamLBL, 0, 0, 1, 3);
    raster->addWidget(Label1, 1, 0);
    auto *gemaakt = new QHBoxLayout;
    gemaakt->addWidget(AantEdit);
    gemaakt->addWidget(Label2);
    gemaakt->addStretch();
    raster->addLayout(gemaakt, 1, 1, 1, 2);
    raster->addWidget(Label3, 2, 0);
    raster->addWidget(CatEdit, 2, 1, 1, 2);
    raster->addWidget(Label4, 3, 0);
    raster->addWidget(GoedEdit, 3, 1);
    raster->addWidget(Label5, 4, 0);
    raster->addWidget(FoutEdit, 4, 1);
    raster->addWidget(Label6, 5, 0);
    raster->addWidget(PercEdit, 5, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(BekijkBtn);
    knoppen->addWidget(AfdrukBtn);
    knoppen->addStretch();
    knoppen->addWidget(StpBtn);
    raster->addLayout(knoppen, 6, 0, 1, 3);
    // Only the empty column 2 takes spare width, so the capped 80-pixel fields in column 1 keep
    // their size as the window widens.
    raster->setColumnStretch(2, 1);
    setMinimumWidth(320);

    verbind(StpBtn, &QPushButton::clicked, this, [this] { StpBtnClick(); });
    verbind(BekijkBtn, &QPushButton::clicked, this, [this] { BekijkBtnClick(); });
    verbind(AfdrukBtn, &QPushButton::clicked, this, [this] { AfdrukBtnClick(); });
}

void TFResultaten::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous shows, such as restoring from minimized, come from the window system. They skip
    // this, so fields are refilled and focus moved to OK only when the program shows the window.
    if (!e->spontaneous()) {
        bewaakt([this] { FormShow(); });
        StpBtn->setFocus();
    }
}

void TFResultaten::FormShow()
{
    const TVragenbank &b = m_bank;
    // A quiz on a lesson that has since been replaced or added to is not this lesson's: the window
    // shows no quiz, as before the first one.
    const bool eigen = vanDezeLes(m_beurt, b);
    const int32_t goed = eigen ? m_beurt.AantGoed : 0;
    const int32_t fout = eigen ? m_beurt.AantFout : 0;
    // The sum is taken in 64 bits so that two large 32-bit counts cannot overflow. For example, 7
    // right and 3 wrong give 10, and the percentage comes from procent(7, 10).
    const int64_t totaal = static_cast<int64_t>(goed) + fout;
    NaamLBL->setText(naarQt(b.Gebruiker.Naam));
    AantEdit->setText(QString::number(totaal));
    // For a quiz that is not this lesson's, the category stays blank while the counts read 0.
    CatEdit->setText(eigen ? naarQt(b.naam(b.HuidigeCat)) : QString());
    GoedEdit->setText(QString::number(goed));
    FoutEdit->setText(QString::number(fout));
    PercEdit->setText(QString::number(procent(goed, totaal)));
}

void TFResultaten::StpBtnClick()
{
    close();
}

void TFResultaten::BekijkBtnClick()
{
    TFFouten *fouten = FFouten.bouw();
    // When bouw yields no window, the click does nothing.
    if (!fouten)
        return;
    fouten->show();
    fouten->raise();
    fouten->activateWindow();
}

void TFResultaten::AfdrukBtnClick()
{
    // Today's date is passed as text, so the printout shows the day it was printed, not the day of
    // the quiz.
    toonAfdrukvoorbeeld(this, resultatenVanBeurt(m_beurt, m_bank, naarQt(vandaagTekst())));
}

} // namespace kw
