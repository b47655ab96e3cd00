#pragma once
// Spoken clips: a text spoken by the speech synthesiser and saved as a wave file, a clip like any
// recorded one. The synthesiser is the module spraak.so, loaded by the first call here; without it, or
// without its voices, every call fails with a Dutch message and the rest of the program is untouched.
#include "spraakmaker.h"

#include <QList>
#include <QString>

namespace kw {

// A voice as the windows show it: the synthesiser's voice with its Dutch name.
struct Stem {
    QString id;
    QString taal;
    QString naam;
};

// The synthesiser's voices, sorted by their Dutch names; empty, with the reason in `fout`, when there
// are none (no module, no voices).
QList<Stem> spraakStemmen(QString *fout);

// `tekst` spoken by the voice `stemId` at `woordenPerMinuut` (80 to 450), as the bytes of a 16-bit PCM
// wave file; empty, with the reason in `fout`, on failure.
QByteArray spreek(const QString &tekst, const QString &stemId, int woordenPerMinuut, QString *fout);

// Writes `wave` to `pad` as a whole or not at all (an existing file is replaced only by a complete
// new one, every byte on the disk); false, with the reason in `fout`, when that fails ("Disk full." on a
// full disk, "Kan file niet openen" when the file cannot be made).
bool schrijfClip(const QString &pad, const QByteArray &wave, QString *fout);

// The Dutch name of the language of a voice (its language code `taal`, as "fr-be"), or the
// synthesiser's own name `naam` when the language has no Dutch name here.
QString nederlandseStemNaam(const QString &taal, const QString &naam);

inline constexpr int spraakSnelheidMin = 80;
inline constexpr int spraakSnelheidMax = 450;
inline constexpr int spraakSnelheidStandaard = 140;

// The voice and speed chosen last, for a question or a category, proposed again for the rest of the run.
struct SpraakKeuze {
    QString stemId;
    int snelheid = spraakSnelheidStandaard;
};
SpraakKeuze &laatsteSpraakKeuze();

// Test seam: where the synthesiser looks for its data (the folder that holds espeak-ng-data); empty
// for the system's own place. Counts only until the synthesiser has started in this process: a test
// of missing voices runs in a process of its own.
void setSpraakDataMap(const QString &map);

} // namespace kw
