#pragma once
// The feedback window "Resultaat": after each judged answer, whether it was right, the question and
// the answer given, and the running totals of the quiz.
#include "vensterplek.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

struct TBeurt;
struct TVragenbank;

class TFResult : public QWidget {
    Q_OBJECT
public:
    // The window reads and changes `bank`; it shows the last answer and the totals of `beurt`.
    TFResult(TVragenbank &bank, const TBeurt &beurt, QWidget *parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLabel *GoedLbl, *FoutLbl;
    QLineEdit *VraagEdit, *AntwEdit, *ResGEdit, *ResFEdit, *ResPEdit;
    QPushButton *StpBtn, *OpnBtn;

    void FormShow();
    void StpBtnClick();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    TVragenbank &m_bank;
    const TBeurt &m_beurt;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFResult> FResult;

} // namespace kw
