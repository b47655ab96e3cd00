#pragma once
// Word lists from files into a bank, and a category of a bank out to a CSV file.
#include "vragenbank.h"
#include "woordenlijst.h"

#include <QString>
#include <vector>

namespace kw {

// The dialog filter of the word lists the program reads.
inline const QString woordenlijstFilter =
    QStringLiteral("Woordenlijsten *.csv;*.tsv;*.txt;*.kvtml|*.csv;*.tsv;*.txt;*.kvtml|Alle bestanden *.*|*.*");

// A word list read from its file, before it is added: what the import preview shows and changes.
// The file is read once; a delimited list can be read again with another separator.
class Woordenlijst {
public:
    // How many questions of the list are kept in the order of the file, for the preview.
    static constexpr size_t voorbeeldRijen = 20;

    // Reads the word list at `pad` (by its extension: .csv, .tsv, .txt delimited text with the
    // separator raadScheiding finds, .kvtml KDE vocabulary), the file's name without extension as the
    // category of words that name none. A list refused for its contents throws EWoordenlijst whose
    // text names the file and the line or entry; file errors are thrown as EInOutError.
    explicit Woordenlijst(const QString &pad);

    // The file's name without folder, as the messages name it.
    const QString &bestandsnaam() const { return m_naam; }
    // A delimited list (a separator can be chosen); false for a KVTML document.
    bool heeftScheiding() const { return m_scheiding != 0; }
    char scheiding() const { return m_scheiding; }
    // Reads the list again with separator s (one of `scheidingen`). When the list is refused so,
    // bank() is empty and fout() says why (Windows-1252 bytes, without the file's name).
    void zetScheiding(char s);

    const std::string &fout() const { return m_fout; }
    const TVragenbank &bank() const { return m_bank; }
    // The first questions in the order of the file (of a KVTML document: in the order of its lessons).
    const std::vector<LijstRij> &eersteRijen() const { return m_rijen; }
    int64_t aantalVragen() const;

    // Merges the list into `bank` by the merge rule of lesson files; the list is empty afterwards.
    // Nothing happens when the list was refused.
    void voegToe(TVragenbank &bank);

private:
    void lees();

    QString m_naam;
    std::string m_data;
    LijstInstellingen m_in;
    char m_scheiding = 0;
    TVragenbank m_bank;
    std::vector<LijstRij> m_rijen;
    std::string m_fout;
};

// Writes category c of `bank` as CSV to `pad` with the safe save of lessons.
void exporteerCategorie(const QString &pad, const TVragenbank &bank, int32_t c);

} // namespace kw
