#include "tfcatinspreken.h"

#include "codec.h"
#include "tfinspreken.h"
#include "vormgeving.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kw {

TFCatInspreken::TFCatInspreken(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCatInspreken"));
    setWindowTitle(QStringLiteral("Categorie inspreken"));

    CatCBox = metNaam<QComboBox>(this, "CatCBox");
    CatCBox->setMaxVisibleItems(10);
    const StemVelden stem = maakStemVelden(this);
    StemCBox = stem.stem;
    SnelheidEdit = stem.snelheid;

    auto *velden = new QFormLayout;
    velden->addRow(labelVoor(this, "CatLabel", QStringLiteral("&Categorie"), CatCBox), CatCBox);
    stemRijen(velden, stem);

    auto *wat = metNaam<QGroupBox>(this, "WatGroep", QStringLiteral("Wat inspreken"));
    VragenRadio = metNaam<QRadioButton>(wat, "VragenRadio",
                                        QStringLiteral("De &vragen (luisteroefening: de antwoorden blijven getypt)"));
    AntwoordenRadio = metNaam<QRadioButton>(
        wat, "AntwoordenRadio", QStringLiteral("De &antwoorden (dictee: het antwoord is het gesproken woord)"));
    VragenRadio->setChecked(true);
    auto *watOpbouw = new QVBoxLayout(wat);
    watOpbouw->addWidget(VragenRadio);
    watOpbouw->addWidget(AntwoordenRadio);

    OKBtn = metNaam<QPushButton>(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    AnnulerenBtn = metNaam<QPushButton>(this, "AnnulerenBtn", QStringLiteral("Annuleren"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(OKBtn);
    knoppen->addWidget(AnnulerenBtn);

    auto *opbouw = new QVBoxLayout(this);
    opbouw->addLayout(velden);
    opbouw->addWidget(wat);
    opbouw->addSpacing(6);
    opbouw->addLayout(knoppen);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AnnulerenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CatCBox, &QComboBox::currentIndexChanged, this, [this] { knoppenBijwerken(); });
}

void TFCatInspreken::vulIn(const TVragenbank &bank, const QList<Stem> &stemmen, const QString &stemId, int snelheid)
{
    CatCBox->clear();
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        CatCBox->addItem(naarQt(bank.CatNaam(c)), c);
    const int32_t huidig = bank.isCategorie(bank.HuidigeCat) ? bank.HuidigeCat : 1;
    CatCBox->setCurrentIndex(CatCBox->findData(huidig));
    vulStemKeuze(StemCBox, stemmen, stemId);
    SnelheidEdit->setValue(snelheid);
    CatCBox->setFocus();
    knoppenBijwerken();
}

CategorieInspreekKeuze TFCatInspreken::keuze() const
{
    return {CatCBox->currentData().toInt(), StemCBox->currentData().toString(), SnelheidEdit->value(),
            AntwoordenRadio->isChecked()};
}

void TFCatInspreken::knoppenBijwerken()
{
    OKBtn->setEnabled(CatCBox->currentIndex() >= 0 && StemCBox->count() > 0);
}

} // namespace kw
