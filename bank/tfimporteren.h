#pragma once
// The preview of "Woordenlijst importeren": before anything is added it shows how the list will be
// read (the separator, the first questions with their answers and categories, how many in all), lets
// the separator be changed, and adds the list only after OK.
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kw {

class Woordenlijst;

class TFImporteren : public QDialog {
    Q_OBJECT
public:
    explicit TFImporteren(QWidget *parent = nullptr);

    QLabel *BestandLabel;
    QGroupBox *ScheidingGroep;
    QRadioButton *TabRadio, *PuntkommaRadio, *KommaRadio;
    QLabel *VoorbeeldLabel;
    QTableWidget *VoorbeeldGrid;
    QLabel *TotaalLabel, *FoutLabel;
    QPushButton *AnnulerenBtn, *OKBtn;

    // Shows the list modally; a change of separator reads it again. Returns true after OK, when the
    // list as last shown is to be added; false after Annuleren or the close box.
    bool kies(Woordenlijst &lijst);

private:
    void vul();
    void scheidingGekozen(char s);

    Woordenlijst *m_lijst = nullptr;
};

} // namespace kw
