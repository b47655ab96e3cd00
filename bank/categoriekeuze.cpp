/*
 * Lets the user pick one category of a bank in a modal dialog. The constructor puts the label and
 * list on the dialog, verbind must run once the buttons exist, and kies refills the list from the
 * bank before each showing.
 */
#include "categoriekeuze.h"

#include "codec.h"
#include "dialoogloper.h"
#include "vormgeving.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

namespace kw {

Categoriekeuze::Categoriekeuze(QDialog *dialoog) : m_dialoog(dialoog)
{
    label = metNaam<QLabel>(dialoog, "Label1", QStringLiteral("&Categorie"));
    lijst = metNaam<QListWidget>(dialoog, "CatLijst");
    lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(lijst);
}

void Categoriekeuze::verbind(QPushButton *okKnop, QPushButton *annuleren)
{
    ok = okKnop;
    // OK closes the dialog only with a row chosen, so an accepted dialog always has a current row.
    QObject::connect(ok, &QPushButton::clicked, m_dialoog, [this] {
        if (lijst->currentRow() >= 0)
            m_dialoog->accept();
    });
    QObject::connect(annuleren, &QPushButton::clicked, m_dialoog, &QDialog::reject);
    QObject::connect(lijst, &QListWidget::itemDoubleClicked, m_dialoog, [this] { ok->click(); });
    QObject::connect(lijst, &QListWidget::currentRowChanged, m_dialoog, [this](int rij) { ok->setEnabled(rij >= 0); });
}

int32_t Categoriekeuze::kies(const TVragenbank &bank, int32_t eerst)
{
    lijst->clear();
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        lijst->addItem(naarQt(bank.CatNaam(c)));
    // Rows count from 0 and categories from 1: eerst 3 selects row 2, while eerst 0 gives row -1,
    // no choice, so OK starts disabled.
    lijst->setCurrentRow(eerst - 1);
    ok->setEnabled(lijst->currentRow() >= 0);
    lijst->setFocus();
    if (dialoogloper().toonModaal(*m_dialoog) != QDialog::Accepted)
        return 0;
    const int32_t c = lijst->currentRow() + 1;
    return bank.isCategorie(c) ? c : 0;
}

} // namespace kw
