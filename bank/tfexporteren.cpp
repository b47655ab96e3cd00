/*
 * Shows the categories of a bank in a modal list and returns the 1-based number of the one chosen,
 * or 0 when the dialog is cancelled. kies fills the list, preselects a row and then either runs
 * the dialog or, in test mode, takes a scripted answer from a queue that setNextAnswer fills. The
 * OK guard, the double click and the scripted answers all end in the same click on OKBtn.
 */
#include "tfexporteren.h"

#include "codec.h"
#include "messagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <deque>

namespace kw {

namespace {
// Scripted answers for test mode, taken first in, first out by kies. The queue is at file scope,
// so every instance of the dialog draws from it.
std::deque<TFExporteren::Invoer> s_invoer;
}

TFExporteren::TFExporteren(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FExporteren"));
    setWindowTitle(QStringLiteral("Categorie exporteren"));
    setModal(true);
    resize(360, 320);

    Label1 = new QLabel(QStringLiteral("&Categorie"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    CatLijst = new QListWidget(this);
    CatLijst->setObjectName(QStringLiteral("CatLijst"));
    CatLijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(CatLijst);

    CancelBtn = new QPushButton(QStringLiteral("Laat maar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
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

    // With no row current, OK does nothing and the dialog stays open.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (CatLijst->currentRow() >= 0)
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through OK, so the same row check applies to it.
    connect(CatLijst, &QListWidget::itemDoubleClicked, this, [this] { OKBtn->click(); });
    // currentRow is -1 when the list is empty, which disables OK.
    connect(CatLijst, &QListWidget::currentRowChanged, this, [this](int rij) { OKBtn->setEnabled(rij >= 0); });
}

int32_t TFExporteren::kies(const TVragenbank &bank)
{
    CatLijst->clear();
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        CatLijst->addItem(naarQt(bank.CatNaam(c)));
    // Category numbers start at 1 and rows at 0: HuidigeCat 3 selects row 2. A HuidigeCat that
    // names no category selects row 0, and on an empty list that leaves no row current.
    CatLijst->setCurrentRow(bank.isCategorie(bank.HuidigeCat) ? bank.HuidigeCat - 1 : 0);
    OKBtn->setEnabled(CatLijst->currentRow() >= 0);
    CatLijst->setFocus();

    // In test mode with the queue empty, the result stays Rejected, so kies returns 0.
    int uitkomst = Rejected;
    if (MessageBox::testModus()) {
        if (!s_invoer.empty()) {
            const Invoer in = s_invoer.front();
            s_invoer.pop_front();
            CatLijst->setCurrentRow(in.rij);
            // The result is cleared first, so an OK click that does not accept (no row) reads as
            // Rejected rather than as a result left from an earlier showing.
            setResult(Rejected);
            (in.ok ? OKBtn : CancelBtn)->click();
            uitkomst = result();
        }
    } else {
        uitkomst = exec();
    }
    if (uitkomst != Accepted)
        return 0;
    const int rij = CatLijst->currentRow();
    // Maps the row back to a category number (row 2 gives 3). Row -1 gives 0, which isCategorie
    // refuses, so the result is also 0.
    return bank.isCategorie(rij + 1) ? rij + 1 : 0;
}

void TFExporteren::setNextAnswer(const Invoer &invoer)
{
    s_invoer.push_back(invoer);
}

// Reads the texts back from the widget, in row order.
QStringList TFExporteren::rijen() const
{
    QStringList l;
    for (int i = 0; i < CatLijst->count(); ++i)
        l << CatLijst->item(i)->text();
    return l;
}

} // namespace kw
