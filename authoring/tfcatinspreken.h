#pragma once
// Dialog "Categorie inspreken": which category, which voice and speed, and what is spoken (the
// questions or the answers). OK makes the new category (see categorieinspreken.h).
#include "categorieinspreken.h"
#include "spraak.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kw {

class TFCatInspreken : public QDialog {
    Q_OBJECT
public:
    explicit TFCatInspreken(QWidget *parent = nullptr);

    QComboBox *CatCBox, *StemCBox;
    QSpinBox *SnelheidEdit;
    QRadioButton *VragenRadio, *AntwoordenRadio;
    QPushButton *OKBtn, *AnnulerenBtn;

    // Fills the dialog from the bank's categories, with the voices and the voice and speed chosen before.
    void vulIn(const TVragenbank &bank, const QList<Stem> &stemmen, const QString &stemId, int snelheid);
    CategorieInspreekKeuze keuze() const;

private:
    void knoppenBijwerken();
};

} // namespace kw
