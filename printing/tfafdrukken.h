#pragma once
// The dialog of "Afdrukken…": which category goes on paper, in which direction and as what.
#include "afdruk.h"
#include "categoriekeuze.h"

#include <QDialog>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kw {

class TFAfdrukken : public QDialog {
    Q_OBJECT
public:
    explicit TFAfdrukken(QWidget *parent = nullptr);

    QLabel *Label1;
    QListWidget *CatLijst;
    QGroupBox *RichtingGroep, *SoortGroep;
    QRadioButton *ZoalsgemaaktRadio, *AndersomRadio;
    QRadioButton *WoordenlijstRadio, *OverhoringRadio, *AntwoordenRadio, *KaartjesRadio;
    QPushButton *CancelBtn, *OKBtn;

    struct Keuze {
        int32_t categorie = 0;
        bool andersom = false;
        AfdrukSoort soort = AfdrukSoort::Woordenlijst;
    };

    // Fills the list from the bank (the category chosen last time when the bank still has it, else the
    // quiz category, else the first) and shows the dialog modally; direction and kind stay as they were
    // chosen last. Returns the choice, or nothing after "Laat maar" or the close box.
    std::optional<Keuze> kies(const TVragenbank &bank);

    // The kind's radio button.
    QAbstractButton *soortKnop(AfdrukSoort soort) const;

private:
    Categoriekeuze m_keuze{this};
    QButtonGroup *m_richting, *m_soort;
    int m_laatste = 0;  // the category chosen last
};

} // namespace kw
