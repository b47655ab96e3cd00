#pragma once
// The dialog runner of the benchmarks: nothing is shown and nothing waits for a click. Every box counts
// as closed (its closing button), every file dialog and input box as cancelled, every dialog as closed
// with its close box; the texts of the boxes are kept.
#include "dialoogloper.h"
#include "messagebox.h"

#include <QDialog>

namespace kwbench {

class StilleLoper : public kw::Dialoogloper {
public:
    QStringList teksten;

    int bericht(const Bericht &b) override
    {
        teksten << b.tekst;
        return b.sluiten;
    }
    std::optional<QString> bestand(QWidget *, kw::FileDialog &, const QString &) override { return std::nullopt; }
    std::optional<QString> invoer(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    int toonModaal(QDialog &) override { return QDialog::Rejected; }

    // Installs a runner for the rest of the program.
    static StilleLoper &installeer()
    {
        static StilleLoper loper;
        kw::installeerDialoogloper(&loper);
        return loper;
    }
};

} // namespace kwbench
