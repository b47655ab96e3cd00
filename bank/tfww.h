#pragma once
// The name and password dialog: sets the identity of the user, which loading, merging and saving use.
#include "vensterplek.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kw {

struct TVragenbank;

class TFWW : public QDialog {
    Q_OBJECT
public:
    // The window reads and changes `bank`.
    explicit TFWW(TVragenbank &bank, QWidget *parent = nullptr);

    QLabel *Label3, *Label1, *Label2;
    QLineEdit *NaamEdit, *WWEdit;
    QPushButton *CancelBtn, *OKBtn;

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

    // Fills the dialog from the identity, shows it modally and returns when it is closed.
    void toonModaal();

    // Closing the dialog in any way empties the password box: FormShow fills it again from the identity.
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TVragenbank &m_bank;
};

// Built when first needed (see vensterplek.h).
extern VensterPlek<TFWW> FWW;

} // namespace kw
