#include "tfafdrukken.h"

#include "vormgeving.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kw {

namespace {

QRadioButton *radio(const char *naam, const QString &tekst, QButtonGroup *groep, int id, QGroupBox *vak)
{
    auto *r = metNaam<QRadioButton>(vak, naam, tekst);
    groep->addButton(r, id);
    vak->layout()->addWidget(r);
    return r;
}

} // namespace

TFAfdrukken::TFAfdrukken(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAfdrukken"));
    setWindowTitle(QStringLiteral("Afdrukken"));
    setModal(true);
    resize(420, 360);

    Label1 = m_keuze.label;
    CatLijst = m_keuze.lijst;

    RichtingGroep = metNaam<QGroupBox>(this, "RichtingGroep", QStringLiteral("Richting"));
    new QVBoxLayout(RichtingGroep);
    m_richting = new QButtonGroup(this);
    ZoalsgemaaktRadio = radio("ZoalsgemaaktRadio", QStringLiteral("&Zoals gemaakt"), m_richting, 0, RichtingGroep);
    AndersomRadio = radio("AndersomRadio", QStringLiteral("A&ndersom"), m_richting, 1, RichtingGroep);
    RichtingGroep->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ZoalsgemaaktRadio->setChecked(true);

    SoortGroep = metNaam<QGroupBox>(this, "SoortGroep", QStringLiteral("Soort"));
    new QVBoxLayout(SoortGroep);
    m_soort = new QButtonGroup(this);
    WoordenlijstRadio = radio("WoordenlijstRadio", QStringLiteral("&Woordenlijst"), m_soort,
                              int(AfdrukSoort::Woordenlijst), SoortGroep);
    OverhoringRadio = radio("OverhoringRadio", QStringLiteral("&Overhoring"), m_soort, int(AfdrukSoort::Overhoring),
                            SoortGroep);
    AntwoordenRadio = radio("AntwoordenRadio", QStringLiteral("An&twoorden"), m_soort, int(AfdrukSoort::Antwoorden),
                            SoortGroep);
    KaartjesRadio = radio("KaartjesRadio", QStringLiteral("&Kaartjes"), m_soort, int(AfdrukSoort::Kaartjes), SoortGroep);
    WoordenlijstRadio->setChecked(true);

    CancelBtn = metNaam<QPushButton>(this, "CancelBtn", QStringLiteral("Laat maar"));
    CancelBtn->setAutoDefault(false);
    OKBtn = metNaam<QPushButton>(this, "OKBtn", QStringLiteral("Voorbeeld"));
    OKBtn->setDefault(true);

    auto *kolom = new QVBoxLayout(this);
    kolom->addWidget(Label1);
    auto *midden = new QHBoxLayout;
    midden->addWidget(CatLijst, 1);
    auto *keuzes = new QVBoxLayout;
    keuzes->addWidget(RichtingGroep);
    keuzes->addWidget(SoortGroep);
    keuzes->addStretch();
    midden->addLayout(keuzes);
    kolom->addLayout(midden, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(CancelBtn);
    knoppen->addWidget(OKBtn);
    kolom->addLayout(knoppen);
    setTabOrder(CatLijst, ZoalsgemaaktRadio);
    setTabOrder(ZoalsgemaaktRadio, AndersomRadio);
    setTabOrder(AndersomRadio, WoordenlijstRadio);
    setTabOrder(WoordenlijstRadio, OverhoringRadio);
    setTabOrder(OverhoringRadio, AntwoordenRadio);
    setTabOrder(AntwoordenRadio, KaartjesRadio);
    setTabOrder(KaartjesRadio, CancelBtn);
    setTabOrder(CancelBtn, OKBtn);

    m_keuze.verbind(OKBtn, CancelBtn);
}

std::optional<TFAfdrukken::Keuze> TFAfdrukken::kies(const TVragenbank &bank)
{
    const int32_t eerst = bank.isCategorie(m_laatste) ? m_laatste : bank.isCategorie(bank.HuidigeCat) ? bank.HuidigeCat : 1;
    const int32_t c = m_keuze.kies(bank, eerst);
    if (c == 0)
        return std::nullopt;
    m_laatste = c;
    return Keuze{c, AndersomRadio->isChecked(), static_cast<AfdrukSoort>(m_soort->checkedId())};
}

QAbstractButton *TFAfdrukken::soortKnop(AfdrukSoort soort) const
{
    return m_soort->button(int(soort));
}

} // namespace kw
