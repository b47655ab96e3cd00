#pragma once
// The sound device behind MediaPlayer. Its code (Qt Multimedia on the desktop sound server, and
// libsndfile for the files) is the module geluid.so, loaded the first time a player is opened, so
// that starting the program, and every window that only owns a player, loads none of it.
//
// The module is built from this header with the program; its one entry point makes a player:
//   extern "C" GeluidSpeler *kw_maak_geluidspeler(int versie, OpnameTijd opnameTijd);
// It returns nullptr when `versie` is not the version of this header it was built with.
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace kw {

inline constexpr int geluidModuleVersie = 1;
inline constexpr char geluidModule[] = "geluid";
inline constexpr char geluidIngang[] = "kw_maak_geluidspeler";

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
using MaakGeluidSpeler = GeluidSpeler *(*)(int versie, OpnameTijd opnameTijd);

} // namespace kw
