#include "tfafdrukken.h"

#include "codec.h"
#include "messagebox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <deque>

namespace kw {

namespace {

std::deque<TFAfdrukken::Invoer> s_invoer;

QRadioButton *radio(const char *naam, const QString &tekst, QButtonGroup *groep, int id, QGroupBox *vak)
{
    auto *r = new QRadioButton(tekst, vak);
    r->setObjectName(QLatin1String(naam));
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

    Label1 = new QLabel(QStringLiteral("&Categorie"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    CatLijst = new QListWidget(this);
    CatLijst->setObjectName(QStringLiteral("CatLijst"));
    CatLijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(CatLijst);

    RichtingGroep = new QGroupBox(QStringLiteral("Richting"), this);
    RichtingGroep->setObjectName(QStringLiteral("RichtingGroep"));
    new QVBoxLayout(RichtingGroep);
    m_richting = new QButtonGroup(this);
    ZoalsgemaaktRadio = radio("ZoalsgemaaktRadio", QStringLiteral("&Zoals gemaakt"), m_richting, 0, RichtingGroep);
    AndersomRadio = radio("AndersomRadio", QStringLiteral("A&ndersom"), m_richting, 1, RichtingGroep);
    RichtingGroep->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ZoalsgemaaktRadio->setChecked(true);

    SoortGroep = new QGroupBox(QStringLiteral("Soort"), this);
    SoortGroep->setObjectName(QStringLiteral("SoortGroep"));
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

    CancelBtn = new QPushButton(QStringLiteral("Laat maar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    OKBtn = new QPushButton(QStringLiteral("Voorbeeld"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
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

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (CatLijst->currentRow() >= 0)
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CatLijst, &QListWidget::itemDoubleClicked, this, [this] { OKBtn->click(); });
    connect(CatLijst, &QListWidget::currentRowChanged, this, [this](int rij) { OKBtn->setEnabled(rij >= 0); });
}

std::optional<TFAfdrukken::Keuze> TFAfdrukken::kies(const TVragenbank &bank)
{
    CatLijst->clear();
    for (int32_t c = 1; c <= bank.AantCat(); ++c)
        CatLijst->addItem(naarQt(bank.CatNaam(c)));
    const int32_t eerst = bank.isCategorie(m_laatste) ? m_laatste : bank.isCategorie(bank.HuidigeCat) ? bank.HuidigeCat : 1;
    CatLijst->setCurrentRow(eerst - 1);
    OKBtn->setEnabled(CatLijst->currentRow() >= 0);
    CatLijst->setFocus();

    int uitkomst = Rejected;
    if (MessageBox::testModus()) {
        if (!s_invoer.empty()) {
            const Invoer in = s_invoer.front();
            s_invoer.pop_front();
            CatLijst->setCurrentRow(in.rij);
            (in.andersom ? AndersomRadio : ZoalsgemaaktRadio)->click();
            if (QAbstractButton *soort = m_soort->button(int(in.soort)))
                soort->click();
            setResult(Rejected);
            (in.ok ? OKBtn : CancelBtn)->click();
            uitkomst = result();
        }
    } else {
        uitkomst = exec();
    }
    if (uitkomst != Accepted)
        return std::nullopt;
    const int32_t c = CatLijst->currentRow() + 1;
    if (!bank.isCategorie(c))
        return std::nullopt;
    m_laatste = c;
    return Keuze{c, AndersomRadio->isChecked(), static_cast<AfdrukSoort>(m_soort->checkedId())};
}

void TFAfdrukken::setNextAnswer(const Invoer &invoer)
{
    s_invoer.push_back(invoer);
}

} // namespace kw
