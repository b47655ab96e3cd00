#pragma once
// Word lists from files into a bank, and a category of a bank out to a CSV file.
#include "vragenbank.h"

#include <QString>

namespace kw {

// The dialog filter of the word lists the program reads.
inline const QString woordenlijstFilter =
    QStringLiteral("Woordenlijsten *.csv;*.tsv;*.txt;*.kvtml|*.csv;*.tsv;*.txt;*.kvtml|Alle bestanden *.*|*.*");

// Reads the word list at `pad` (by its extension: .csv, .tsv, .txt delimited text, .kvtml KDE
// vocabulary) into a new bank, the file's name without extension as the category of words that
// name none. A list refused for its contents throws EWoordenlijst whose text names the file and the
// line or entry; file errors are thrown as EInOutError.
TVragenbank leesWoordenlijst(const QString &pad);

// Reads the word list at `pad` and merges it into `bank` by the merge rule of lesson files. The bank
// is changed only when the whole list was read.
void importeerWoordenlijst(const QString &pad, TVragenbank &bank);

// Writes category c of `bank` as CSV to `pad` with the safe save of lessons.
void exporteerCategorie(const QString &pad, const TVragenbank &bank, int32_t c);

} // namespace kw
