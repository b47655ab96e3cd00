#include "tfexporteren.h"

#include "vormgeving.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kw {

TFExporteren::TFExporteren(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FExporteren"));
    setWindowTitle(QStringLiteral("Categorie exporteren"));
    setModal(true);
    resize(360, 320);

    Label1 = m_keuze.label;
    CatLijst = m_keuze.lijst;

    CancelBtn = metNaam<QPushButton>(this, "CancelBtn", QStringLiteral("Laat maar"));
    CancelBtn->setAutoDefault(false);
    OKBtn = metNaam<QPushButton>(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);

    auto *kolom = new QVBoxLayout(this);
    kolom->addWidget(Label1);
    kolom->addWidget(CatLijst, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(CancelBtn);
    knoppen->addWidget(OKBtn);
    kolom->addLayout(knoppen);
    setTabOrder(CatLijst, CancelBtn);
    setTabOrder(CancelBtn, OKBtn);

    m_keuze.verbind(OKBtn, CancelBtn);
}

int32_t TFExporteren::kies(const TVragenbank &bank)
{
    return m_keuze.kies(bank, bank.isCategorie(bank.HuidigeCat) ? bank.HuidigeCat : 1);
}

QStringList TFExporteren::rijen() const
{
    QStringList l;
    for (int i = 0; i < CatLijst->count(); ++i)
        l << CatLijst->item(i)->text();
    return l;
}

} // namespace kw
