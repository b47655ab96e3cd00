#pragma once
// Playing a clip to its end with a media player, and handing a file to the system's associated
// program when the player cannot handle it.
#include <QString>
#include <string>

namespace kw {

class MediaPlayer;

// The message for a clip that is not there, or is not a regular file (see clipbestand.h).
inline const QString clipNietGevonden = QStringLiteral(" Kan geluidsbestand niet vinden ");

// Plays the clip at `pad` (UTF-8, as the bank holds it) with the player, waiting for its
// end; a device error hands the file to StartFile(pad, "play"); any other failure shows
// " Kan geluidsbestand niet afspelen ". A path that holds something other than a regular file (a FIFO,
// a device, a folder, a link to one or to nothing) is not opened: clipNietGevonden says so at once.
void SpeelGeluid(MediaPlayer &speler, const std::string &pad);

// What became of a file given to StartFile.
enum class StartUitkomst {
    Gestart,      // handed to the system's program (for "rec": as a fresh, empty file)
    Geannuleerd,  // "rec" on an existing file, and the user chose not to overwrite it
    Mislukt,      // not handed over; a message said why
};

// Hands `pad` to the system's associated program in mode "play", "rec" or "open" (exact letter case).
// "rec" first asks before overwriting an existing file, then creates the file empty; a path that holds
// something other than a regular file gives "Kan file niet openen", without asking.
StartUitkomst StartFile(const std::string &pad, const std::string &modus);

} // namespace kw
