#pragma once
// The sound device behind MediaPlayer. Its code (Qt Multimedia on the desktop sound server, and
// libsndfile for the files) is the module geluid.so, a Qt plugin loaded the first time a player is
// opened, so that starting the program, and every window that only owns a player, loads none of it.
//
// The module is built from this header with the program: its plugin object implements GeluidModule,
// whose interface id carries the program's version, so that a module of another version is refused.
#include "programmaversie.h"

#include <QString>
#include <QtGlobal>
#include <QtPlugin>
#include <functional>
#include <memory>

class QWidget;

namespace kw {

inline constexpr char geluidModule[] = "geluid";

// What an operation came to. A device error is thrown as EMCIDeviceError by the player, another
// failure (a recording that could not all be written, a clip that never ends) as Fout.
struct GeluidUitkomst {
    enum Soort { Gelukt, ApparaatFout, AndereFout };
    Soort soort = Gelukt;
    QString tekst;
};

// One player's device: the operations of MediaPlayer (see mediaplayer.h for how they behave).
class GeluidSpeler {
public:
    virtual ~GeluidSpeler() = default;
    virtual GeluidUitkomst open(const QString &pad) = 0;
    // `stopKnop`: the control whose click ends a clip that is waited for; may be null.
    virtual GeluidUitkomst play(bool wacht, QWidget *stopKnop) = 0;
    virtual GeluidUitkomst startRecording() = 0;
    virtual GeluidUitkomst stop() = 0;
    virtual GeluidUitkomst close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool isRecording() const = 0;
    virtual qint64 lengteMs() const = 0;
};

// Told the time recorded so far, about ten times a second while recording.
using OpnameTijd = std::function<void(qint64 ms)>;

// What the module offers.
class GeluidModule {
public:
    virtual ~GeluidModule() = default;
    // A player of its own for one MediaPlayer.
    virtual std::unique_ptr<GeluidSpeler> maakSpeler(OpnameTijd opnameTijd) = 0;
};

} // namespace kw

#define KW_GELUIDMODULE_IID "nl.kwistelen.Kwistelen.GeluidModule/" KW_PROGRAMMAVERSIE
Q_DECLARE_INTERFACE(kw::GeluidModule, KW_GELUIDMODULE_IID)
