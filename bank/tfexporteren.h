#pragma once
// The small dialog of "Categorie exporteren": lists the categories of a bank and returns the one
// chosen.
#include "categoriekeuze.h"
#include "vragenbank.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace kw {

class TFExporteren : public QDialog {
    Q_OBJECT
public:
    explicit TFExporteren(QWidget *parent = nullptr);

    QLabel *Label1;
    QListWidget *CatLijst;
    QPushButton *CancelBtn, *OKBtn;

    // Fills the list from the bank (the quiz category selected when there is one, else the first)
    // and shows the dialog modally. Returns the chosen category's number, or 0 after "Laat maar".
    int32_t kies(const TVragenbank &bank);
    // The rows the list held the last time it was filled.
    QStringList rijen() const;

private:
    Categoriekeuze m_keuze{this};
};

} // namespace kw
