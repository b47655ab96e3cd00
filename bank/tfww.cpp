/*
 * Edits the user's name and password held in the bank's Gebruiker. toonModaal fills both boxes
 * from that identity through FormShow and then shows the dialog. OK writes the name and the new
 * password back, and every way of closing the dialog empties the password box through done.
 */
#include "tfww.h"

#include "codec.h"
#include "errorhandler.h"
#include "dialoogloper.h"
#include "vormgeving.h"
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

TFWW::TFWW(TVragenbank &bank, QWidget *parent) : QDialog(parent), m_bank(bank)
{
    setObjectName(QStringLiteral("FWW"));
    setWindowTitle(QStringLiteral("Kwistelen"));
    setModal(true);

    Label3 = metNaam<QLabel>(this, "Label3", QStringLiteral("Geef naam en wachtwoord op"));
    Label1 = metNaam<QLabel>(this, "Label1", QStringLiteral("Naam"));
    NaamEdit = metNaam<QLineEdit>(this, "NaamEdit");
    Label2 = metNaam<QLabel>(this, "Label2", QStringLiteral("Wachtwoord"));
    WWEdit = metNaam<QLineEdit>(this, "WWEdit");
    WWEdit->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(NaamEdit);
    Label2->setBuddy(WWEdit);
    tekstInvoer(NaamEdit);
    tekstInvoer(WWEdit);

    CancelBtn = metNaam<QPushButton>(this, "CancelBtn", QStringLiteral("Laat maar"));
    CancelBtn->setAutoDefault(false);
    OKBtn = metNaam<QPushButton>(this, "OKBtn", QStringLiteral("OK"));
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
    // The width is at least 493 pixels, wider if the contents need it. The height is exactly what
    // the rows ask for.
    resize(std::max(493, sizeHint().width()), sizeHint().height());

    verbind(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    verbind(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TFWW::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The focus is set after the base class has handled the event, and on every showing, so typing
    // always starts in the name box.
    NaamEdit->setFocus();
}

void TFWW::FormShow()
{
    NaamEdit->setText(naarQt(m_bank.Gebruiker.Naam));
    WWEdit->setText(naarQt(m_bank.Gebruiker.Wachtwoord));
}

void TFWW::OKBtnClick()
{
    TGebruiker &g = m_bank.Gebruiker;
    g.Naam = vanQt(NaamEdit->text());
    // The password the identity had is wiped before it goes; the new one is kept only here (saves
    // write its hash, made on the first save with a new salt).
    sodium_memzero(g.Wachtwoord.data(), g.Wachtwoord.size());
    // An empty password box stores algemeenWachtwoord instead, so the identity never holds an
    // empty password.
    g.Wachtwoord = vanQt(WWEdit->text());
    if (g.Wachtwoord.empty())
        g.Wachtwoord = algemeenWachtwoord;
    // The shared pointer is replaced rather than its object cleared. Copies of the old identity
    // keep their hash, and this one gets a fresh WachtwoordHash whose hash text is empty.
    g.Hash = std::make_shared<WachtwoordHash>();
    accept();
}

void TFWW::CancelBtnClick()
{
    reject();
}

void TFWW::done(int r)
{
    // The box is cleared before the base class closes the dialog. This runs for accept, reject and
    // the close box alike.
    WWEdit->clear();
    QDialog::done(r);
}

void TFWW::toonModaal()
{
    // Refilled on every call, so the boxes show the identity as it is now, including a password
    // cleared by the last done.
    FormShow();
    dialoogloper().toonModaal(*this);
}

} // namespace kw
