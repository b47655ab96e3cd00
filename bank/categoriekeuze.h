#pragma once
// The list of categories that the export and print dialogs choose from: the label "&Categorie"
// ("Label1") above the list ("CatLijst"), and the dialog's OK button, which takes effect only with a
// row chosen (a double click on a row chooses it too).
#include "vragenbank.h"

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

namespace kw {

struct Categoriekeuze {
    QLabel *label = nullptr;
    QListWidget *lijst = nullptr;
    QPushButton *ok = nullptr;

    // Makes the label and the list on `dialoog`.
    explicit Categoriekeuze(QDialog *dialoog);
    // Joins the dialog's buttons, once they are made.
    void verbind(QPushButton *okKnop, QPushButton *annuleren);
    // Fills the list from the bank with the category `eerst` chosen and runs the dialog modally;
    // returns the number of the category chosen, or 0 when the dialog was closed in another way.
    int32_t kies(const TVragenbank &bank, int32_t eerst);

private:
    QDialog *m_dialoog;
};

} // namespace kw
