#pragma once
// Queued answers for the bank's dialogs, given as a user fills them: the texts typed into the name
// dialog, the row chosen in the export dialog, and the button pressed.
#include "tfexporteren.h"
#include "tfww.h"
#include "wachtrij.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kwtest {

struct NaamEnWachtwoord {
    QString naam, wachtwoord;
    bool ok = true;  // OK, or "Laat maar"
};

// The next name dialog gets these texts and its OK (or "Laat maar") pressed.
inline void naamEnWachtwoord(const NaamEnWachtwoord &in)
{
    Wachtrij::dialoog<kw::TFWW>([in](kw::TFWW &d) {
        d.NaamEdit->setText(in.naam);
        d.WWEdit->setText(in.wachtwoord);
        (in.ok ? d.OKBtn : d.CancelBtn)->click();
    });
}

struct ExporteerKeuze {
    int rij = 0;  // row of the list, from 0
    bool ok = true;
};

// The next export dialog gets this row chosen and its OK (or "Laat maar") pressed.
inline void exporteerKeuze(const ExporteerKeuze &in)
{
    Wachtrij::dialoog<kw::TFExporteren>([in](kw::TFExporteren &d) {
        d.CatLijst->setCurrentRow(in.rij);
        (in.ok ? d.OKBtn : d.CancelBtn)->click();
    });
}

} // namespace kwtest
