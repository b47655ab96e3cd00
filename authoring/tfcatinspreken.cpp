#include "tfcatinspreken.h"

#include "codec.h"
#include "tfinspreken.h"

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

    CatCBox = new QComboBox(this);
    CatCBox->setObjectName(QStringLiteral("CatCBox"));
    CatCBox->setMaxVisibleItems(10);
    StemCBox = new QComboBox(this);
    StemCBox->setObjectName(QStringLiteral("StemCBox"));
    StemCBox->setMaxVisibleItems(15);
    SnelheidEdit = new QSpinBox(this);
    SnelheidEdit->setObjectName(QStringLiteral("SnelheidEdit"));
    SnelheidEdit->setRange(spraakSnelheidMin, spraakSnelheidMax);
    SnelheidEdit->setSingleStep(10);
    SnelheidEdit->setSuffix(QStringLiteral(" woorden per minuut"));

    auto label = [this](const char *naam, const QString &tekst, QWidget *buddy) {
        auto *l = new QLabel(tekst, this);
        l->setObjectName(QLatin1String(naam));
        l->setBuddy(buddy);
        return l;
    };
    auto *velden = new QFormLayout;
    velden->addRow(label("CatLabel", QStringLiteral("&Categorie"), CatCBox), CatCBox);
    velden->addRow(label("StemLabel", QStringLiteral("&Stem"), StemCBox), StemCBox);
    velden->addRow(label("SnelheidLabel", QStringLiteral("S&nelheid"), SnelheidEdit), SnelheidEdit);

    auto *wat = new QGroupBox(QStringLiteral("Wat inspreken"), this);
    wat->setObjectName(QStringLiteral("WatGroep"));
    VragenRadio = new QRadioButton(QStringLiteral("De &vragen (luisteroefening: de antwoorden blijven getypt)"), wat);
    VragenRadio->setObjectName(QStringLiteral("VragenRadio"));
    AntwoordenRadio = new QRadioButton(QStringLiteral("De &antwoorden (dictee: het antwoord is het gesproken woord)"), wat);
    AntwoordenRadio->setObjectName(QStringLiteral("AntwoordenRadio"));
    VragenRadio->setChecked(true);
    auto *watOpbouw = new QVBoxLayout(wat);
    watOpbouw->addWidget(VragenRadio);
    watOpbouw->addWidget(AntwoordenRadio);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    AnnulerenBtn = new QPushButton(QStringLiteral("Annuleren"), this);
    AnnulerenBtn->setObjectName(QStringLiteral("AnnulerenBtn"));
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
