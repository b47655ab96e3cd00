#pragma once
// What goes on paper: a category of the bank as a word list, a test, its answers or cards to cut out,
// or the results of a quiz. An Afdruk holds the texts as they are printed, already turned into Qt's
// strings by the program's codec; bladen.h lays them out on pages.
#include "vragenbank.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kw {

enum class AfdrukSoort {
    Woordenlijst,  // question and answer side by side
    Overhoring,    // the questions numbered, with room to write the answer
    Antwoorden,    // the same numbering, with the answers: to mark the test
    Kaartjes,      // cards to cut out: the question on the front, the answer behind it
    Resultaten,    // the results of a quiz and its mistakes
};

// The kind's name as the dialog and the pages show it ("Woordenlijst", ...).
QString soortNaam(AfdrukSoort soort);

struct Afdruk {
    AfdrukSoort soort = AfdrukSoort::Woordenlijst;
    QString kop;    // heading, first line: the lesson's file name and the kind
    QString datum;  // heading, first line on the right
    QString titel;  // heading, in large type: the category, or the name of the one quizzed
    // Lines under the heading of the first sheet (the counts of a quiz).
    QStringList samenvatting;
    // Column titles and the rows, each with one text per column. A category has two columns, question
    // and answer; the results three: question, the answer given and the right one.
    QStringList koppen;
    std::vector<QStringList> rijen;
    // Said in place of the table when it has no rows.
    QString leeg;
};

// A text of the bank as it is printed: a sound question's marker becomes "(geluid)" with the file
// name of its clip.
QString afdrukTekst(const std::string &tekst, const std::string &wave);

// Category c of the bank as it was made (the question first) or the other way round, whichever way
// the bank holds it at the moment: the bank is not changed. `bestand` is the lesson's file name for
// the heading (empty for a lesson not saved yet), `datum` the date printed on it. A number that names
// no category gives an Afdruk without rows.
Afdruk categorieAfdruk(const TVragenbank &bank, int32_t c, bool andersom, AfdrukSoort soort, const QString &bestand,
                       const QString &datum);

// One wrong answer of a quiz, as printed.
struct FoutAfdruk {
    QString vraag, gegeven, goed;
};

// The results of a quiz on paper: who, which category, the counts, the percentage right and the
// mistakes.
Afdruk resultatenAfdruk(const QString &naam, const QString &categorie, const QString &datum, int64_t goed,
                        int64_t fout, int64_t procent, const std::vector<FoutAfdruk> &fouten);

} // namespace kw
