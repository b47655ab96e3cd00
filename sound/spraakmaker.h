#pragma once
// Speech synthesis: a clip made from a text by a synthetic voice, as a 16-bit PCM wave file at the
// synthesiser's own rate. The synthesiser (eSpeak NG and its voices) is the module spraak.so, loaded
// the first time anything asks for the voices or a clip (see spraak.h for the program's side).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtPlugin>

#include "programmaversie.h"

namespace kw {

// One voice of the synthesiser: `id` names it to the synthesiser ("gmw/nl"), `taal` is its language
// code ("nl", "fr-be") and `naam` the synthesiser's own, English name ("Dutch").
struct SpraakStem {
    QString id;
    QString taal;
    QString naam;
};

class SpraakMaker {
public:
    virtual ~SpraakMaker() = default;
    // The voices the synthesiser has; empty, with the reason in `fout`, when there are none.
    virtual QList<SpraakStem> stemmen(QString *fout) = 0;
    // `tekst` (UTF-16, any script the voice speaks) spoken by the voice `stemId` at `woordenPerMinuut`,
    // as the bytes of a mono 16-bit PCM WAV file; empty, with the reason in `fout`, on failure.
    virtual QByteArray spreek(const QString &tekst, const QString &stemId, int woordenPerMinuut,
                              QString *fout) = 0;
    // Test seam: where the synthesiser looks for its data (the folder that holds espeak-ng-data);
    // empty for the system's own place. Counts only until the synthesiser has started in this process.
    virtual void setDataMap(const QString &map) = 0;
};

} // namespace kw

#define KW_SPRAAKMAKER_IID "nl.kwistelen.Kwistelen.SpraakMaker/" KW_PROGRAMMAVERSIE
Q_DECLARE_INTERFACE(kw::SpraakMaker, KW_SPRAAKMAKER_IID)
