#pragma once
// Sound clips for the tests: a sine tone written by libsndfile.
#include <QString>
#include <sndfile.h>

namespace kwtest {

// Writes `seconden` of a sine tone of `hertz` at `amplitude` (1.0 = full scale) in the given format, rate
// and number of channels (every channel the same); returns the path.
QString maakToon(const QString &pad, double seconden, int formaat = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                 int rate = 44100, int kanalen = 1, double amplitude = 0.5, double hertz = 1000.0);

} // namespace kwtest
