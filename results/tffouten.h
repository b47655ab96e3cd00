#pragma once
// The mistake review "Gemaakte fouten": every wrong answer of the last quiz, with its question and, when
// the quiz settings ask for it, the expected answer. Releasing the mouse over a question plays its clip.
#include "mediaplayer.h"

#include "vensterplek.h"

#include <QWidget>
#include <cstdint>

class QTableWidget;

namespace kw {

struct TAfvraagInstellingen;
struct TBeurt;
struct TVragenbank;

class TFFouten : public QWidget {
    Q_OBJECT
public:
    // The window reads and changes `bank`; it lists the mistakes of `beurt`, with the expected answers
    // when `instellingen` asks for them.
    TFFouten(TVragenbank &bank, const TBeurt &beurt, const TAfvraagInstellingen &instellingen,
             QWidget *parent = nullptr);

    QTableWidget *FoutGrid;
    MediaPlayer MPlayer;

    void FormShow();
    // A mouse button released at a point of the grid's cell area.
    void FoutGridMouseUp(const QPoint &punt);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The generation of the lesson the rows were read from.
    uint64_t m_generatie = 0;
    // The width of a column: as designed, or its title's when that is wider.
    int breedte(int kolom) const;

private:
    TVragenbank &m_bank;
    const TBeurt &m_beurt;
    const TAfvraagInstellingen &m_instellingen;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFFouten> FFouten;

} // namespace kw
