/*
 * Previews how a word list file will be read before it is imported. kies points m_lijst at the
 * list, vul copies the list's file name, separator, first rows, totals and error into the widgets,
 * and a newly checked separator button sets the list's separator and calls vul again. m_lijst is
 * set only while kies runs. OK accepts only while the list reports no error.
 */
#include "tfimporteren.h"

#include "codec.h"
#include "richting.h"
#include "dialoogloper.h"
#include "vormgeving.h"
#include "woordenlijstopslag.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kw {

namespace {

// Picks the singular only for exactly 1: aantal(1, "vraag", "vragen") gives "1 vraag", and 5 gives
// "5 vragen".
QString aantal(int64_t n, const char *een, const char *meer)
{
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? een : meer));
}

} // namespace

TFImporteren::TFImporteren(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FImporteren"));
    setWindowTitle(QStringLiteral("Woordenlijst importeren"));
    setModal(true);
    resize(560, 440);

    BestandLabel = metNaam<QLabel>(this, "BestandLabel");
    BestandLabel->setTextFormat(Qt::PlainText);

    ScheidingGroep = metNaam<QGroupBox>(this, "ScheidingGroep", QStringLiteral("Scheidingsteken"));
    auto *knoppen = new QButtonGroup(ScheidingGroep);
    auto radio = [&](const char *naam, const QString &tekst, char s) {
        auto *r = metNaam<QRadioButton>(ScheidingGroep, naam, tekst);
        // The button id is the separator byte itself (tab 9, ';' 59, ',' 44), so idToggled hands
        // scheidingGekozen the separator with no lookup.
        knoppen->addButton(r, static_cast<unsigned char>(s));
        return r;
    };
    TabRadio = radio("TabRadio", QStringLiteral("&Tab"), '\t');
    PuntkommaRadio = radio("PuntkommaRadio", QStringLiteral("&Puntkomma ( ; )"), ';');
    KommaRadio = radio("KommaRadio", QStringLiteral("&Komma ( , )"), ',');
    auto *rij = new QHBoxLayout(ScheidingGroep);
    rij->addWidget(TabRadio);
    rij->addWidget(PuntkommaRadio);
    rij->addWidget(KommaRadio);
    rij->addStretch();
    // A click, a mnemonic or an arrow key: whatever checks a separator reads the list with it.
    connect(knoppen, &QButtonGroup::idToggled, this, [this](int id, bool aan) {
        // idToggled fires both for the button that goes off and for the one that comes on. Only
        // the checked one reads the list, so each change reads it once.
        if (aan)
            scheidingGekozen(static_cast<char>(id));
    });

    VoorbeeldLabel = metNaam<QLabel>(this, "VoorbeeldLabel", QStringLiteral("&Zo wordt de lijst ingelezen:"));
    VoorbeeldGrid = metNaam<QTableWidget>(this, "VoorbeeldGrid", 0, 3);
    VoorbeeldGrid->setHorizontalHeaderLabels({QStringLiteral("Vraag"), QStringLiteral("Antwoord"), QStringLiteral("Categorie")});
    VoorbeeldGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VoorbeeldGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    VoorbeeldGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    VoorbeeldGrid->setWordWrap(false);
    VoorbeeldGrid->setItemDelegate(new RichtingDelegate(VoorbeeldGrid));  // Arabic and Hebrew at the right
    VoorbeeldGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    VoorbeeldGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    VoorbeeldLabel->setBuddy(VoorbeeldGrid);

    TotaalLabel = metNaam<QLabel>(this, "TotaalLabel");
    FoutLabel = metNaam<QLabel>(this, "FoutLabel");
    FoutLabel->setTextFormat(Qt::PlainText);
    FoutLabel->setWordWrap(true);
    FoutLabel->setStyleSheet(QStringLiteral("color: #a01010;"));

    AnnulerenBtn = metNaam<QPushButton>(this, "AnnulerenBtn", QStringLiteral("Annuleren"));
    AnnulerenBtn->setAutoDefault(false);
    OKBtn = metNaam<QPushButton>(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);

    auto *kolom = new QVBoxLayout(this);
    kolom->addWidget(BestandLabel);
    kolom->addWidget(ScheidingGroep);
    kolom->addWidget(VoorbeeldLabel);
    kolom->addWidget(VoorbeeldGrid, 1);
    kolom->addWidget(TotaalLabel);
    kolom->addWidget(FoutLabel);
    auto *onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(AnnulerenBtn);
    onder->addWidget(OKBtn);
    kolom->addLayout(onder);
    setTabOrder(TabRadio, PuntkommaRadio);
    setTabOrder(PuntkommaRadio, KommaRadio);
    setTabOrder(KommaRadio, VoorbeeldGrid);
    setTabOrder(VoorbeeldGrid, AnnulerenBtn);
    setTabOrder(AnnulerenBtn, OKBtn);

    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (m_lijst && m_lijst->fout().empty())
            accept();
    });
    connect(AnnulerenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFImporteren::scheidingGekozen(char s)
{
    // The setChecked calls in vul fire idToggled with the separator the list already has. This
    // equality check stops that from reading the list again. It also does nothing outside kies,
    // where m_lijst is null.
    if (!m_lijst || s == m_lijst->scheiding())
        return;
    m_lijst->zetScheiding(s);
    vul();
}

void TFImporteren::vul()
{
    // Requires m_lijst to be set: only kies and scheidingGekozen call vul, and both do so with a
    // list in place.
    const Woordenlijst &l = *m_lijst;
    BestandLabel->setText(QStringLiteral("Bestand: ") + l.bestandsnaam());
    // A list without a separator hides the choice of separator altogether.
    ScheidingGroep->setVisible(l.heeftScheiding());
    // Any other separator leaves the buttons as they were.
    switch (l.scheiding()) {
    case '\t': TabRadio->setChecked(true); break;
    case ';': PuntkommaRadio->setChecked(true); break;
    case ',': KommaRadio->setChecked(true); break;
    default: break;
    }

    const std::vector<LijstRij> &rijen = l.eersteRijen();
    // Setting the row count drops rows left over from a longer earlier reading before the new
    // items are placed.
    VoorbeeldGrid->setRowCount(static_cast<int>(rijen.size()));
    QStringList regels;
    // The vertical header labels are gathered in the same pass and set once after the loop.
    for (int i = 0; i < static_cast<int>(rijen.size()); ++i) {
        const LijstRij &r = rijen[static_cast<size_t>(i)];
        int k = 0;
        // k runs 0, 1, 2 across the columns in the order of the headers: Vraag, Antwoord,
        // Categorie.
        for (const std::string *t : {&r.vraag, &r.antwoord, &r.categorie})
            VoorbeeldGrid->setItem(i, k++, new QTableWidgetItem(naarQt(*t)));
        // The line of the file the question comes from, where the file has lines.
        regels << (r.regel ? QString::number(r.regel) : QString::number(i + 1));
    }
    VoorbeeldGrid->setVerticalHeaderLabels(regels);
    VoorbeeldGrid->verticalHeader()->setToolTip(l.heeftScheiding() ? QStringLiteral("Regel in het bestand") : QString());

    // With an error, the totals line gives way to an introduction, the error text shows and OK is
    // disabled. Without an error, the error label is emptied and hidden.
    const bool goed = l.fout().empty();
    if (goed) {
        TotaalLabel->setText(QStringLiteral("In totaal: %1 in %2")
                                 .arg(aantal(l.aantalVragen(), "vraag", "vragen"),
                                      aantal(l.bank().AantCat(), "categorie", "categorie\u00ebn")));
    } else {
        TotaalLabel->setText(QStringLiteral("Zo kan de lijst niet worden ingelezen:"));
    }
    FoutLabel->setText(naarQt(l.fout()));
    FoutLabel->setVisible(!goed);
    OKBtn->setEnabled(goed);
}

bool TFImporteren::kies(Woordenlijst &lijst)
{
    m_lijst = &lijst;
    vul();
    // A new list starts at its first rows, even if the dialog was scrolled the last time it was
    // shown.
    VoorbeeldGrid->scrollToTop();
    // The focus on the chosen separator, so that the arrow keys try the others.
    QWidget *focus = OKBtn;
    // When the list has no separator, the hidden buttons are passed over and the focus stays on
    // OK.
    for (QRadioButton *r : {TabRadio, PuntkommaRadio, KommaRadio})
        if (lijst.heeftScheiding() && r->isChecked())
            focus = r;
    focus->setFocus();

    const int uitkomst = dialoogloper().toonModaal(*this);
    // Cleared once the dialog has closed, so that a late separator signal or an OK click finds no
    // list and does nothing.
    m_lijst = nullptr;
    // The error is checked again, so that true means the list as last read has none.
    return uitkomst == Accepted && lijst.fout().empty();
}

} // namespace kw
