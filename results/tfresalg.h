#pragma once
// Window "Resultaten" (the overall overview): every question of one category with its statistics
// in a grid that can be edited in place and written back into the bank.
#include "vensterplek.h"
#include "vragenbank.h"

#include <QWidget>
#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kw {

struct TVragenbank;

class ResAlgModel;

class TFResAlg : public QWidget {
    Q_OBJECT
public:
    // The window reads and changes `bank`.
    explicit TFResAlg(TVragenbank &bank, QWidget *parent = nullptr);

    QTableView *ResAlgGrid;
    QLabel *Label1, *Label2;
    QComboBox *CatCBox;
    // The direction whose schedule the grid shows: "Zoals gemaakt" (0) or "Andersom" (1).
    QLabel *RichtingLabel;
    QComboBox *RichtingCBox;
    QLineEdit *AantalEdit;
    QPushButton *OKBtn, *SluitBtn;

    // The category shown in the grid (0: none). Independent of the quiz category.
    int32_t OverzichtCat = 0;

    void FormShow();
    void Init();
    void CatCBoxChange();
    void OKBtnClick();
    void SluitBtnClick();

    ResAlgModel *model() const { return m_model; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    ResAlgModel *m_model;
    // The drop-down's items: the bank's category names, OverzichtCat selected.
    void vulKeuzes();
    // "Wijzigen" on a grid whose questions changed underneath: nothing is written; the grid is filled
    // again, with what the user typed put back where its question still is.
    void weigeren();
    // Points the schedule's columns at the category shown, in the chosen direction, as of today.
    void toonPlanning();
    // What Init put in the grid: the number of question rows and the state of the lesson and the
    // category they were read from, so that a bank changed meanwhile is never written into.
    int32_t m_getoond = 0;
    TVragenbank::Stand m_stand;

private:
    TVragenbank &m_bank;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFResAlg> FResAlg;

} // namespace kw
