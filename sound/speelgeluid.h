#pragma once
// Playing a clip to its end with a media player, and handing a file to the system's associated
// program when the player cannot handle it.
#include <string>

namespace kw {

class MediaPlayer;

// Plays the clip at `pad` (Windows-1252 bytes, as the bank holds it) with the player, waiting for its
// end; a device error hands the file to StartFile(pad, "play"); any other failure shows
// " Kan geluidsbestand niet afspelen ".
void SpeelGeluid(MediaPlayer &speler, const std::string &pad);

// What became of a file given to StartFile.
enum class StartUitkomst {
    Gestart,      // handed to the system's program (for "rec": as a fresh, empty file)
    Geannuleerd,  // "rec" on an existing file, and the user chose not to overwrite it
    Mislukt,      // not handed over; a message said why
};

// Hands `pad` to the system's associated program in mode "play", "rec" or "open" (exact letter case).
// "rec" first asks before overwriting an existing file, then creates the file empty.
StartUitkomst StartFile(const std::string &pad, const std::string &modus);

} // namespace kw
