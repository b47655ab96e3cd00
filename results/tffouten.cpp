#include "tffouten.h"

#include "codec.h"
#include "errorhandler.h"
#include "quizstaat.h"
#include "richting.h"
#include "speelgeluid.h"
#include "vragenbank.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace kw {

VensterPlek<TFFouten> FFouten;

namespace {

constexpr int kolomBreedte = 120;
constexpr int rijHoogte = 18;
constexpr int zichtbareRijen = 15;

// The question that mistake entry i names, or nothing for a number the bank no longer has or a mistake
// of a lesson that is gone.
struct Vraagplek {
    int32_t c = 0, q = 0;
    bool geldig = false;
};

Vraagplek vraagVan(const TVragenbank &bank, const TBeurt &beurt, int64_t i)
{
    const FoutRegel *r = beurt.fout(i);
    if (!r || !vanDezeLes(beurt, bank) || !bank.isVraag(r->CatNr, r->VraagNr))
        return {};
    return {r->CatNr, r->VraagNr, true};
}

const Opgave *opgaveVan(const TVragenbank &bank, const Vraagplek &v)
{
    return v.geldig ? bank.opgave(v.c, v.q) : nullptr;
}

} // namespace

int TFFouten::breedte(int kolom) const
{
    return std::max(kolomBreedte, FoutGrid->horizontalHeader()->sectionSizeHint(kolom));
}

TFFouten::TFFouten(TVragenbank &bank, const TBeurt &beurt, const TAfvraagInstellingen &instellingen, QWidget *parent)
    : QWidget(parent), m_bank(bank), m_beurt(beurt), m_instellingen(instellingen)
{
    setObjectName(QStringLiteral("FFouten"));
    setWindowTitle(QStringLiteral("Gemaakte fouten"));
    setWindowFlag(Qt::Window);
    MPlayer.setObjectName(QStringLiteral("MPlayer"));

    FoutGrid = new QTableWidget(0, 3, this);
    FoutGrid->setObjectName(QStringLiteral("FoutGrid"));
    MPlayer.StopKnop = FoutGrid;
    FoutGrid->setAccessibleName(QStringLiteral("Gemaakte fouten"));
    FoutGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FoutGrid->setItemDelegate(new RichtingDelegate(FoutGrid));
    FoutGrid->setShowGrid(true);
    FoutGrid->verticalHeader()->hide();
    FoutGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The designed row height, or more when the desktop's font needs it.
    FoutGrid->verticalHeader()->setDefaultSectionSize(std::max(rijHoogte, FoutGrid->fontMetrics().height() + 4));
    FoutGrid->horizontalHeader()->setDefaultSectionSize(kolomBreedte);
    FoutGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FoutGrid->horizontalHeader()->setStretchLastSection(false);
    FoutGrid->setWordWrap(false);
    // FormCreate: the titles of the three columns.
    FoutGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Vraag"), QStringLiteral("Foute antwoord"), QStringLiteral("Goede antwoord")});
    // A column is as wide as designed, or as its title when that is wider.
    for (int k = 0; k < 3; ++k)
        FoutGrid->setColumnWidth(k, breedte(k));
    FoutGrid->viewport()->installEventFilter(this);

    auto *laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->addWidget(FoutGrid);
}

void TFFouten::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        bewaakt([this] { FormShow(); });
}

void TFFouten::FormShow()
{
    const TBeurt &beurt = m_beurt;
    m_generatie = m_bank.Generatie;
    if (m_instellingen.GoedeTonen) {
        FoutGrid->setColumnHidden(2, false);
        FoutGrid->setColumnWidth(2, breedte(2));
    } else {
        FoutGrid->setColumnHidden(2, true);
    }

    // The mistakes of a quiz on a lesson that has since been replaced or added to are not shown: their
    // numbers may name other questions now.
    const int rijen = vanDezeLes(beurt, m_bank) ? std::max(beurt.AantFout, 0) : 0;
    FoutGrid->clearContents();
    FoutGrid->setRowCount(rijen);
    for (int i = 1; i <= rijen; ++i) {
        const FoutRegel *r = beurt.fout(i);
        // The question as the quiz asked it and the answer it expected, in the quiz's direction.
        const Opgave *o = opgaveVan(m_bank, vraagVan(m_bank, m_beurt, i));
        const QString cellen[3] = {o ? naarQt(gesteldeVraag(*o, m_beurt.Andersom)) : QString(),
                                   r ? naarQt(r->GegevenAntwoord) : QString(),
                                   o ? naarQt(verwachtAntwoord(*o, beurt.Andersom)) : QString()};
        for (int k = 0; k < 3; ++k)
            FoutGrid->setItem(i - 1, k, new QTableWidgetItem(cellen[k]));
    }

    // The window takes the size of the grid: as wide as its columns, as high as its rows up to a
    // screenful, the scroll bars only when there are more rows than that.
    int totaal = 0;
    for (int k = 0; k < 3; ++k)
        totaal += FoutGrid->isColumnHidden(k) ? 0 : FoutGrid->columnWidth(k);
    const int rand = 2 * FoutGrid->frameWidth();
    const int zichtbaar = std::clamp(rijen, 1, zichtbareRijen);
    FoutGrid->setVerticalScrollBarPolicy(rijen > zichtbareRijen ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FoutGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (rijen > zichtbareRijen)
        totaal += FoutGrid->verticalScrollBar()->sizeHint().width();
    const int hoogte = FoutGrid->horizontalHeader()->sizeHint().height() +
                       zichtbaar * FoutGrid->verticalHeader()->defaultSectionSize();
    resize(totaal + rand, hoogte + rand);
}

bool TFFouten::eventFilter(QObject *o, QEvent *e)
{
    if (o == FoutGrid->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const QPoint punt = static_cast<QMouseEvent *>(e)->position().toPoint();
        bewaakt([&] { FoutGridMouseUp(punt); });
    }
    return QWidget::eventFilter(o, e);
}

void TFFouten::FoutGridMouseUp(const QPoint &punt)
{
    const QModelIndex cel = FoutGrid->indexAt(punt);
    if (!cel.isValid() || cel.column() != 0)
        return;
    const int64_t i = cel.row() + 1;
    if (i > m_beurt.AantFout)
        return;
    // Another lesson was loaded, merged or imported since the rows were filled: the row would name a
    // question of the new lesson. The rows are read afresh instead (none of the old quiz), and nothing
    // is played.
    if (m_bank.Generatie != m_generatie || !vanDezeLes(m_beurt, m_bank)) {
        FormShow();
        return;
    }
    const Opgave *o = opgaveVan(m_bank, vraagVan(m_bank, m_beurt, i));
    const std::string f = o ? o->Wave : std::string();
    if (f.empty())
        return;
    SpeelGeluid(MPlayer, f);
}

} // namespace kw
