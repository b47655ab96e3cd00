#pragma once
// The quiz settings dialog "Kwisteling instellen": category, how many questions, from which date, which
// questions, in which order and direction, and how results are shown. "Beginnen" stores the choices in
// the quiz settings (the AfvraagInstellingen) and starts the quiz.
#include "vensterplek.h"

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

struct TAfvraagInstellingen;
struct TVragenbank;

class RadioGroep;

class TFKwistInstel : public QDialog {
    Q_OBJECT
public:
    // The window reads and changes `bank`; it shows the settings of `instellingen` and stores the
    // choices there.
    TFKwistInstel(TVragenbank &bank, TAfvraagInstellingen &instellingen, QWidget *parent = nullptr);

    QLabel *Label1, *Hoev, *Edit4, *Label2, *NieuwPerDagLabel, *VandaagLabel;
    QComboBox *CatCBox;
    QLineEdit *HoeveelEdit, *VanafEdit, *WatProcEdit, *NieuwPerDagEdit;
    RadioGroep *ShowRadio, *DenkRadio, *ResRadio, *WatRadio, *HoeRadio, *AndersomRadio;
    QPushButton *LaatMaarBtn, *BeginBtn;

    void FormShow();
    void CatCBoxChange(int positie);
    void BeginBtnClick();
    void LaatMaarBtnClick();

    // Shows the dialog modally and returns when it is closed.
    void toonModaal();

    // The date field's mask for the system's date order and separator (two-digit year).
    static QString datumMasker();

protected:
    void showEvent(QShowEvent *e) override;

private:
    int gekozenCategorie() const;
    // What today holds for the chosen category in the chosen direction, beside the category.
    void toonVandaag();
    QString m_vanafGetoond;  // the date field's text as FormShow filled it
    bool m_catGetypt = false;

private:
    TVragenbank &m_bank;
    TAfvraagInstellingen &m_instellingen;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFKwistInstel> FKwistInstel;

} // namespace kw
