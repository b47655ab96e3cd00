#include "tfww.h"

#include "codec.h"
#include "errorhandler.h"
#include "dialoogloper.h"
#include "vragenbank.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include <sodium.h>

namespace kw {

VensterPlek<TFWW> FWW;

TFWW::TFWW(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FWW"));
    setWindowTitle(QStringLiteral("Kwistelen"));
    setModal(true);

    Label3 = new QLabel(QStringLiteral("Geef naam en wachtwoord op"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(QStringLiteral("Naam"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    NaamEdit = new QLineEdit(this);
    NaamEdit->setObjectName(QStringLiteral("NaamEdit"));
    Label2 = new QLabel(QStringLiteral("Wachtwoord"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    WWEdit = new QLineEdit(this);
    WWEdit->setObjectName(QStringLiteral("WWEdit"));
    WWEdit->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(NaamEdit);
    Label2->setBuddy(WWEdit);
    tekstInvoer(NaamEdit);
    tekstInvoer(WWEdit);

    CancelBtn = new QPushButton(QStringLiteral("Laat maar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label3, 0, 0, 1, 2);
    raster->addWidget(Label1, 1, 0);
    raster->addWidget(NaamEdit, 1, 1);
    raster->addWidget(Label2, 2, 0);
    raster->addWidget(WWEdit, 2, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(CancelBtn);
    knoppen->addWidget(OKBtn);
    raster->addLayout(knoppen, 3, 0, 1, 2);
    raster->setColumnStretch(1, 1);
    setTabOrder(NaamEdit, WWEdit);
    setTabOrder(WWEdit, CancelBtn);
    setTabOrder(CancelBtn, OKBtn);
    // As wide as designed, and only as high as its rows: no empty band around the title.
    raster->setVerticalSpacing(raster->verticalSpacing() + 2);
    raster->setRowMinimumHeight(0, Label3->sizeHint().height() + 8);
    resize(std::max(493, sizeHint().width()), sizeHint().height());

    verbind(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    verbind(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TFWW::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    NaamEdit->setFocus();
}

void TFWW::FormShow()
{
    NaamEdit->setText(naarQt(Vragenbank.Gebruiker.Naam));
    WWEdit->setText(naarQt(Vragenbank.Gebruiker.Wachtwoord));
}

void TFWW::OKBtnClick()
{
    TGebruiker &g = Vragenbank.Gebruiker;
    g.Naam = vanQt(NaamEdit->text());
    // The password the identity had is wiped before it goes; the new one is kept only here (saves
    // write its hash, made on the first save with a new salt).
    sodium_memzero(g.Wachtwoord.data(), g.Wachtwoord.size());
    g.Wachtwoord = vanQt(WWEdit->text());
    if (g.Wachtwoord.empty())
        g.Wachtwoord = algemeenWachtwoord;
    g.Hash = std::make_shared<WachtwoordHash>();
    accept();
}

void TFWW::CancelBtnClick()
{
    reject();
}

void TFWW::done(int r)
{
    WWEdit->clear();
    QDialog::done(r);
}

void TFWW::toonModaal()
{
    FormShow();
    dialoogloper().toonModaal(*this);
}

} // namespace kw
