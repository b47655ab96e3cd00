#pragma once
// Window "Resultaten" (the overall overview): every question of one category with its statistics
// in a grid that can be edited in place and written back into the bank.
#include <QWidget>
#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kw {

class ResAlgModel;

class TFResAlg : public QWidget {
    Q_OBJECT
public:
    explicit TFResAlg(QWidget *parent = nullptr);

    QTableView *ResAlgGrid;
    QLabel *Label1, *Label2;
    QComboBox *CatCBox;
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
    // What Init put in the grid: the number of question rows and the name of their category, so
    // that a bank changed meanwhile is never written into the wrong place.
    int32_t m_getoond = 0;
    std::string m_getoondeNaam;
};

extern TFResAlg *FResAlg;

} // namespace kw
