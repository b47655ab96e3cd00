#pragma once
// The results window "Resultaten": who was quizzed, on which category, and how the last quiz went.
#include "vensterplek.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

struct TBeurt;
struct TVragenbank;

class TFResultaten : public QWidget {
    Q_OBJECT
public:
    // The window reads and changes `bank`; it shows how the quiz `beurt` went.
    TFResultaten(TVragenbank &bank, const TBeurt &beurt, QWidget *parent = nullptr);

    QLabel *NaamLBL, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *AantEdit, *CatEdit, *GoedEdit, *FoutEdit, *PercEdit;
    QPushButton *BekijkBtn, *AfdrukBtn, *StpBtn;

    void FormShow();
    void StpBtnClick();
    void BekijkBtnClick();
    // The results and the mistakes on paper, through the print preview.
    void AfdrukBtnClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    TVragenbank &m_bank;
    const TBeurt &m_beurt;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFResultaten> FResultaten;

} // namespace kw
