#include "tfresalg.h"

#include "codec.h"
#include "datum.h"
#include "errorhandler.h"
#include "herhaalschema.h"
#include "klok.h"
#include "intconv.h"
#include "messagebox.h"
#include "resalgmodel.h"
#include "richting.h"
#include "vormgeving.h"
#include "vragenbank.h"

#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace kw {

VensterPlek<TFResAlg> FResAlg;

namespace {

constexpr std::array<int, ResAlgModel::alleKolommen> kolomBreedte = {83, 88, 36, 35, 79, 37, 64, 64, 60, 60, 48};
constexpr int rijHoogte = 18;

// The widest text a column is made for, beside its title: a ten-digit count, a date with a four-digit
// year in the system's short format or in the Dutch one.
QStringList breedsteInhoud(int kolom)
{
    switch (kolom) {
    case ResAlgModel::Goed:
    case ResAlgModel::Fout:
        return {QStringLiteral("2147483647")};
    case ResAlgModel::Laatst:
    case ResAlgModel::Volgende:
        return {QLocale::system().toString(QDate(2026, 12, 28), QLocale::ShortFormat), QStringLiteral("28-12-2026")};
    case ResAlgModel::Kans:
        return {QStringLiteral("100%")};
    default:
        return {};
    }
}

// The number of questions of c that the bank holds rows for (0 for no category).
int32_t vragenInBank(const TVragenbank &b, int32_t c)
{
    return b.aantal(c);
}

// The text of one cell: field `kolom` of question q of category c as the grid shows it.
QString celTekst(const TVragenbank &b, int32_t c, int32_t q, int kolom)
{
    switch (kolom) {
    case ResAlgModel::Probleem: return naarQt(b.opgave(c, q)->Vraag);
    case ResAlgModel::Oplossing: return naarQt(b.opgave(c, q)->Antwoord);
    case ResAlgModel::Goed: return QString::number(b.opgave(c, q)->Goed);
    case ResAlgModel::Fout: return QString::number(b.opgave(c, q)->Fout);
    case ResAlgModel::Wave: return naarQt(b.opgave(c, q)->Wave);
    case ResAlgModel::Gehad: {
        static const QString x = QStringLiteral("x"), o = QStringLiteral("o");
        return b.opgave(c, q)->Gehad ? x : o;
    }
    default: return naarQt(b.opgave(c, q)->Laatst);
    }
}

// Cells stand in the direction of their text and are edited in a plain line edit that drops control
// characters.
class TekstDelegate : public RichtingDelegate {
public:
    using RichtingDelegate::RichtingDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("ResAlgEditor"));
        edit->setFrame(false);
        tekstInvoer(edit);
        return edit;
    }
};

// Enter belongs to the grid: it ends an edit (or starts one) instead of pressing the window's
// default button.
class Raster : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (state() != EditingState && currentIndex().isValid())
                edit(currentIndex());
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    }
};

} // namespace

TFResAlg::TFResAlg(TVragenbank &bank, QWidget *parent) : QWidget(parent), m_bank(bank)
{
    setObjectName(QStringLiteral("FResAlg"));
    setWindowTitle(QStringLiteral("Resultaten"));
    setWindowFlag(Qt::Window);

    m_model = new ResAlgModel(this);
    ResAlgGrid = new Raster(this);
    ResAlgGrid->setObjectName(QStringLiteral("ResAlgGrid"));
    ResAlgGrid->setAccessibleName(QStringLiteral("Overzicht"));
    ResAlgGrid->setModel(m_model);
    ResAlgGrid->setItemDelegate(new TekstDelegate(ResAlgGrid));
    ResAlgGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    ResAlgGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ResAlgGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    ResAlgGrid->setTabKeyNavigation(false);
    ResAlgGrid->setWordWrap(false);
    ResAlgGrid->setShowGrid(true);
    ResAlgGrid->setCornerButtonEnabled(false);
    // Every row has the same fixed height and no column is measured: a category of any size opens at once.
    QHeaderView *rijen = ResAlgGrid->verticalHeader();
    rijen->hide();
    rijen->setMinimumSectionSize(1);
    rijen->setSectionResizeMode(QHeaderView::Fixed);
    // The designed row height, or more when the desktop's font needs it.
    rijen->setDefaultSectionSize(std::max(rijHoogte, ResAlgGrid->fontMetrics().height() + 4));
    QHeaderView *titels = ResAlgGrid->horizontalHeader();
    titels->setMinimumSectionSize(8);
    titels->setSectionResizeMode(QHeaderView::Interactive);
    titels->setStretchLastSection(false);
    titels->setHighlightSections(false);
    // Each column as wide as designed, or wider when its title or its widest content needs it.
    const int celRand = 2 * (ResAlgGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ResAlgGrid) + 1) + 2;
    for (int k = 0; k < ResAlgModel::alleKolommen; ++k) {
        int breedte = std::max(kolomBreedte[k], titels->sectionSizeHint(k));
        for (const QString &inhoud : breedsteInhoud(k))
            breedte = std::max(breedte, ResAlgGrid->fontMetrics().horizontalAdvance(inhoud) + celRand);
        ResAlgGrid->setColumnWidth(k, breedte);
    }

    Label1 = new QLabel(QStringLiteral("Categorie"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    CatCBox = new QComboBox(this);
    CatCBox->setObjectName(QStringLiteral("CatCBox"));
    CatCBox->setEditable(false);
    CatCBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CatCBox->setMinimumContentsLength(16);
    Label1->setBuddy(CatCBox);

    Label2 = new QLabel(QStringLiteral("Aantal vragen"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    AantalEdit = new QLineEdit(this);
    AantalEdit->setObjectName(QStringLiteral("AantalEdit"));
    AantalEdit->setReadOnly(true);
    AantalEdit->setMaximumWidth(80);
    Label2->setBuddy(AantalEdit);

    OKBtn = new QPushButton(QStringLiteral("Wijzigen"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setAutoDefault(true);
    SluitBtn = new QPushButton(QStringLiteral("Niet wijzigen"), this);
    SluitBtn->setObjectName(QStringLiteral("SluitBtn"));
    SluitBtn->setDefault(true);
    SluitBtn->setAutoDefault(true);

    RichtingCBox = metNaam<QComboBox>(this, "RichtingCBox");
    RichtingCBox->addItems({QStringLiteral("Zoals gemaakt"), QStringLiteral("Andersom")});
    RichtingLabel = labelVoor(this, "RichtingLabel", QStringLiteral("Schema van de vragen"), RichtingCBox);

    auto *hoofd = new QVBoxLayout(this);
    auto *richting = new QHBoxLayout;
    richting->addWidget(RichtingLabel);
    richting->addWidget(RichtingCBox);
    richting->addStretch();
    hoofd->addLayout(richting);
    hoofd->addWidget(ResAlgGrid, 1);
    auto *keuze = new QHBoxLayout;
    keuze->addWidget(Label1);
    keuze->addWidget(CatCBox);
    keuze->addSpacing(16);
    keuze->addWidget(Label2);
    keuze->addWidget(AantalEdit);
    keuze->addStretch();
    hoofd->addLayout(keuze);
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(OKBtn);
    knoppen->addStretch();
    knoppen->addWidget(SluitBtn);
    hoofd->addLayout(knoppen);
    setTabOrder(RichtingCBox, ResAlgGrid);
    setTabOrder(ResAlgGrid, CatCBox);
    setTabOrder(CatCBox, AantalEdit);
    setTabOrder(AantalEdit, OKBtn);
    setTabOrder(OKBtn, SluitBtn);

    // Wide enough for every column beside a vertical scroll bar, so nothing scrolls sideways at first.
    int breedte = 2 * ResAlgGrid->frameWidth() + ResAlgGrid->verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < ResAlgModel::alleKolommen; ++k)
        breedte += ResAlgGrid->columnWidth(k);
    const QMargins marge = hoofd->contentsMargins();
    resize(std::max(breedte, hoofd->minimumSize().width() - marge.left() - marge.right()) + marge.left() + marge.right(),
           std::max(360, 16 * rijen->defaultSectionSize()));

    verbind(CatCBox, &QComboBox::activated, this, [this] { CatCBoxChange(); });
    verbind(RichtingCBox, &QComboBox::activated, this, [this] { toonPlanning(); });
    verbind(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    verbind(SluitBtn, &QPushButton::clicked, this, [this] { SluitBtnClick(); });

    // FormCreate: the title row and one empty row.
    Init();
}

void TFResAlg::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        bewaakt([this] { FormShow(); });
}

void TFResAlg::keyPressEvent(QKeyEvent *e)
{
    // Enter that no control took presses the default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        SluitBtn->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFResAlg::FormShow()
{
    const TVragenbank &b = m_bank;
    // A quiz category that no longer exists (a smaller lesson was loaded since) selects nothing.
    OverzichtCat = b.isCategorie(b.HuidigeCat) ? b.HuidigeCat : 0;
    vulKeuzes();
    Init();
}

void TFResAlg::vulKeuzes()
{
    const TVragenbank &b = m_bank;
    QStringList namen;
    namen.reserve(b.AantCat());
    for (int32_t c = 1; c <= b.AantCat(); ++c)
        namen.append(naarQt(b.CatNaam(c)));
    {
        const QSignalBlocker stil(CatCBox);
        CatCBox->clear();
        CatCBox->addItems(namen);
        CatCBox->setCurrentIndex(OverzichtCat - 1);
    }
}

void TFResAlg::CatCBoxChange()
{
    OverzichtCat = CatCBox->currentIndex() + 1;
    Init();
}

void TFResAlg::Init()
{
    const TVragenbank &b = m_bank;
    const int32_t c = OverzichtCat;
    const int32_t n = vragenInBank(b, c);
    QList<QString> cellen;
    cellen.reserve(qsizetype(std::max(n, 1)) * ResAlgModel::aantalKolommen);
    for (int32_t q = 1; q <= n; ++q)
        for (int k = 0; k < ResAlgModel::aantalKolommen; ++k)
            cellen.append(celTekst(b, c, q, k));
    if (n == 0)
        cellen.resize(ResAlgModel::aantalKolommen);

    m_model->vul(std::max(n, 1), std::move(cellen));

    m_getoond = n;
    m_stand = b.stand(c);
    AantalEdit->setText(QString::number(n));
    toonPlanning();
}

void TFResAlg::toonPlanning()
{
    // What a row needs, made once: the lesson's model and retention, today's learning day, and the
    // learning days and the buffer of reviews that every row reuses.
    struct Stand {
        const TVragenbank *bank;
        int32_t c, rijen;
        bool andersom;
        int64_t vandaag;
        Gewichten g;
        Model model;
        double retentie;
        Leerdagen dagen;
        std::vector<Herhaling> buffer;
        QLocale taal;
    };
    const TVragenbank &b = m_bank;
    const Gewichten g = gewichtenVan(b.Schema);
    auto st = std::make_shared<Stand>(Stand{&b, OverzichtCat, m_getoond, RichtingCBox->currentIndex() == 1,
                                            leerdag(klokNu()), g, Model(g), b.Schema.retentie, {}, {}, QLocale()});
    m_model->zetPlanning([st](int rij) {
        std::array<QString, ResAlgModel::schemaKolommen> uit;
        const int32_t q = rij + 1;
        if (q > st->rijen || q > st->bank->aantal(st->c))
            return uit;
        const Schema s = schemaVan(*st->bank->opgave(st->c, q), st->andersom, st->model, st->retentie, st->dagen,
                                   st->buffer);
        if (s.aantal == 0)
            return uit;
        uit[0] = naarQt(DateToStr(double(s.vervaldag), datumPatroon()));
        uit[1] = st->taal.toString(s.geheugen.S, 'f', 2);
        uit[2] = st->taal.toString(s.geheugen.D, 'f', 2);
        uit[3] = QString::number(std::lround(herinneringOp(s, st->vandaag, st->g) * 100)) + QLatin1Char('%');
        return uit;
    });
}

void TFResAlg::OKBtnClick()
{
    TVragenbank &b = m_bank;
    const int32_t c = OverzichtCat;
    if (c == 0)
        return;
    // The grid is written only into the questions it was filled from: after a load or a merge, or a
    // change to the category (a question made), its rows may stand for other questions.
    if (!b.isCategorie(c) || b.stand(c) != m_stand) {
        weigeren();
        return;
    }
    // Only what the user changed is written, row by row and left to right; every other field keeps
    // what the bank holds now, which may be newer than the grid (a quiz taken meanwhile).
    const int32_t n = std::min(vragenInBank(b, c), m_getoond);
    if (!m_model->wijzigingen().isEmpty())
        b.markeerGewijzigd();
    for (const ResAlgModel::Wijziging &w : m_model->wijzigingen()) {
        const int32_t q = w.rij + 1;
        if (q > n)
            break;
        switch (w.kolom) {
        case ResAlgModel::Probleem: b.opgave(c, q)->Vraag = vanQt(w.tekst); break;
        case ResAlgModel::Oplossing: b.opgave(c, q)->Antwoord = vanQt(w.tekst); break;
        case ResAlgModel::Goed: b.opgave(c, q)->Goed = StrToInt(vanQt(w.tekst)); break;
        case ResAlgModel::Fout: b.opgave(c, q)->Fout = StrToInt(vanQt(w.tekst)); break;
        case ResAlgModel::Wave: b.opgave(c, q)->Wave = vanQt(w.tekst); break;
        case ResAlgModel::Gehad: b.opgave(c, q)->Gehad = w.tekst == QLatin1String("x") ? 1 : 0; break;
        default: continue;
        }
        m_model->geschreven(w.rij, w.kolom, celTekst(b, c, q, w.kolom));
    }
    // The cells the user left alone show what the bank holds now.
    for (int32_t q = 1; q <= n; ++q)
        for (int k = 0; k < ResAlgModel::aantalKolommen; ++k)
            m_model->bijwerken(q - 1, k, celTekst(b, c, q, k));
    // A question's texts seed its schedule.
    toonPlanning();
}

void TFResAlg::weigeren()
{
    const TVragenbank &b = m_bank;
    // What the user typed, with the question its row showed.
    struct Getypt {
        ResAlgModel::Wijziging wijziging;
        QString vraag, antwoord;
    };
    QList<Getypt> getypt;
    for (const ResAlgModel::Wijziging &w : m_model->wijzigingen())
        getypt.append({w, m_model->oorspronkelijk(w.rij, ResAlgModel::Probleem),
                       m_model->oorspronkelijk(w.rij, ResAlgModel::Oplossing)});

    MessageBox::bericht(QStringLiteral("De vragen zijn veranderd sinds het overzicht werd gevuld (een andere les "
                                       "geladen of bijgeladen, of de categorie aangepast). Er is niets gewijzigd. "
                                       "Het overzicht toont nu de vragen zoals ze nu zijn, met wat je had getypt bij "
                                       "de vragen die er nog zijn: kijk het na en kies opnieuw Wijzigen."));
    if (!b.isCategorie(OverzichtCat))
        OverzichtCat = 0;
    vulKeuzes();
    Init();
    // The typed text goes back into the row of the same question; a question that is no longer there
    // takes nothing. The rows are compared as filled, before anything typed is put back.
    QList<ResAlgModel::Wijziging> terug;
    for (const Getypt &g : std::as_const(getypt)) {
        const ResAlgModel::Wijziging &w = g.wijziging;
        if (w.rij >= m_getoond)
            continue;
        const QString &vraag = m_model->tekst(w.rij, ResAlgModel::Probleem);
        const QString &antwoord = m_model->tekst(w.rij, ResAlgModel::Oplossing);
        if (vraag == g.vraag && antwoord == g.antwoord)
            terug.append(w);
    }
    for (const ResAlgModel::Wijziging &w : std::as_const(terug))
        m_model->zetGewijzigd(w.rij, w.kolom, w.tekst);
}

void TFResAlg::SluitBtnClick()
{
    close();
}

} // namespace kw
